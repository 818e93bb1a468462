/*
 * Shows whether the user is signed in, as a strip with a logo button and one of two pages: sign
 * in, or sign out with the account's name. SetAuthorizer leads to UpdatePage, which picks the page
 * from the authorizer's state and requests the name and the profile; their callbacks fill the
 * status label through UpdateStatusText. A finished sign-in or a confirmed sign-out comes back to
 * UpdatePage too, so the page follows IsAuthenticated and not the result of a request. Callbacks
 * and nested event loops can outlast the strip, so a lifetime token is checked before any member
 * is touched again.
 */
#include "Korvel/Rv/Sharing/AuthWidget.h"

#include "WidgetBuilding.h"

#include <Korvel/Rv/Sharing/LifetimeGuard.h>
#include <Korvel/Rv/Sharing/SharingUtil.h>
#include <Korvel/Rv/Sharing/SignInNotSetUpAlert.h>
#include <Korvel/Social/Ability/Auth.h>
#include <Korvel/Util/AlertBox.h>
#include <Korvel/Util/HoverGroup.h>
#include <UtilUI/SignalFilters.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QToolButton>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Rv::UI
{
namespace
{
using Service::Sharing::LifetimeGuard;
using Service::Sharing::UI::Building::Named;
using Service::Sharing::UI::Building::TightLayout;
using Social::RequestResult;
using RequestId = Social::Ability::Auth::RequestId;

QString AuthText(const char* text)
{
    return QCoreApplication::translate("AuthWidget", text);
}

// Only marked for translation here and translated at each use, so a change of language takes
// effect. %1 takes the link address and %2 the name, both already made fit for HTML.
const char* const SIGNED_IN_PATTERN = QT_TRANSLATE_NOOP("AuthWidget", "You are signed in as <a href=\"%1\">%2</a>");
}

class AuthWidget::Impl
{
public:
    explicit Impl(AuthWidget& widget) : widget(widget)
    {
        networkLogoButton = Named<QToolButton>(&widget, "networkLogoButton");
        networkLogo = Named<QLabel>(networkLogoButton, "networkLogo");
        TightLayout<QHBoxLayout>(networkLogoButton)->addWidget(networkLogo, 0, Qt::AlignCenter);
        // The label lies on top of the button and would otherwise take the clicks meant for it.
        networkLogo->setAttribute(Qt::WA_TransparentForMouseEvents);

        stackedWidget = Named<QStackedWidget>(&widget, "stackedWidget");
        loginPage = Named<KFrame>(stackedWidget, "loginPage");
        loginButton = Named<QToolButton>(loginPage, "loginButton");
        auto* loginLayout = TightLayout<QHBoxLayout>(loginPage);
        loginLayout->addWidget(loginButton, 0, Qt::AlignVCenter);
        loginLayout->addStretch();
        logoutPage = Named<KFrame>(stackedWidget, "logoutPage");
        logoutButton = Named<QToolButton>(logoutPage, "logoutButton");
        statusLabel = Named<QLabel>(logoutPage, "statusLabel");
        statusLabel->setTextFormat(Qt::RichText);
        // The label opens a clicked link by itself, without asking this class. UpdateStatusText,
        // which alone sets the label's text, therefore decides which address can be opened.
        statusLabel->setOpenExternalLinks(true);
        TightLayout<QHBoxLayout>(statusLabel)->addStretch();
        auto* logoutLayout = TightLayout<QHBoxLayout>(logoutPage);
        logoutLayout->addWidget(logoutButton, 0, Qt::AlignVCenter);
        logoutLayout->addWidget(statusLabel, 0, Qt::AlignVCenter);
        // The first page added becomes the current one, so the strip offers sign-in until
        // UpdatePage has run.
        stackedWidget->addWidget(loginPage);
        stackedWidget->addWidget(logoutPage);

        auto* layout = TightLayout<QHBoxLayout>(&widget);
        layout->addWidget(networkLogoButton, 0, Qt::AlignVCenter);
        layout->addWidget(stackedWidget, 0, Qt::AlignVCenter);

        auto* hover = new Korvel::Util::HoverGroup(&widget);
        for (QWidget* member : {static_cast<QWidget*>(loginButton), static_cast<QWidget*>(logoutButton),
                                static_cast<QWidget*>(networkLogo), static_cast<QWidget*>(networkLogoButton)})
            hover->addWidget(member);

        QObject::connect(networkLogoButton, &QToolButton::clicked, &widget, [this] {
            // The logo clicks the button of the current state on the user's behalf, so both ways
            // run the same SignIn or SignOut. Without an authorizer the click does nothing.
            if (authorizer)
                (authorizer->IsAuthenticated() ? logoutButton : loginButton)->animateClick(100);
        });
        QObject::connect(loginButton, &QToolButton::clicked, &widget, [this] { SignIn(); });
        QObject::connect(logoutButton, &QToolButton::clicked, &widget, [this] { SignOut(); });
        geometry = new GeometryChangeSignalsFilter(statusLabel);
        QObject::connect(geometry, &GeometryChangeSignalsFilter::Resized, &widget, [this] { UpdateStatusText(); });
        Translate();
    }

    // The children outlive this object by a moment: none of them may reach it any more.
    ~Impl()
    {
        QObject::disconnect(geometry, nullptr, &widget, nullptr);
        if (authorizer)
            CancelAll();
        else
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Authorizer is NULL";
    }

    void Translate()
    {
        loginButton->setText(AuthText("Sign In..."));
        logoutButton->setText(AuthText("Sign Out..."));
    }

    void SignIn()
    {
        if (!authorizer)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Authorizer is NULL";
            return;
        }
        if (!authorizer->IsSignInConfigured())
        {
            // The sign-in would fail before anything is sent: the user learns why.
            LOG(WARNING) << "AuthWidget/Login: sign-in is not set up (no client id or no service address)";
            // The alert runs its own event loop, in which the strip may be destroyed; no member
            // may be used after this call.
            ShowSignInNotSetUp(&widget);
            return;
        }
        const LifetimeGuard::Token alive = guard.Watch();
        pendingRequests.insert(authorizer->SignIn({}, [this, alive](RequestId id, RequestResult result) {
            if (alive.expired())
                return;
            if (result != RequestResult::Done)
                LOG(ERROR) << "AuthWidget/Login/FinishCallBack: auth failed with result="
                           << Service::Sharing::RequestResultToString(result);
            else
                LOG(INFO) << "AuthWidget/Login/FinishCallBack: auth completed";
            // Refreshed after a failure as well. This may start new name and profile requests,
            // which have ids of their own in the set.
            UpdatePage();
            pendingRequests.remove(id);
        }));
    }

    // The question runs a nested event loop: the strip may be gone when it returns.
    void SignOut()
    {
        if (!authorizer)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Authorizer is NULL";
            return;
        }
        // Taken before the question opens: afterwards it is the only thing here that can tell
        // whether this object still exists.
        const LifetimeGuard::Token alive = guard.Watch();
        QPointer<Korvel::Util::AlertBox> question = new Korvel::Util::AlertBox(
            Korvel::Util::AlertBox::Question, QString(),
            AuthText("Sign out from this account?<br><br>You will need to sign in again to share files."),
            QMessageBox::Yes | QMessageBox::No, &widget);
        question->setObjectName(QStringLiteral("logoutConfirmDialog"));
        question->button(QMessageBox::Yes)->setText(AuthText("Sign Out"));
        question->button(QMessageBox::No)->setText(AuthText("Cancel"));
        // Pressing Enter without choosing keeps the user signed in.
        question->setDefaultButton(QMessageBox::No);
        const QMessageBox::StandardButton answer = question->Exec();
        // The question is a child of the strip and was deleted with it, so there is nothing left
        // to clean up.
        if (alive.expired())
            return;
        delete question.data();
        // The authorizer is checked a second time because SetAuthorizer may have replaced it while
        // the question was open.
        if (answer != QMessageBox::Yes || !authorizer)
            return;
        // Requests made for the account are cancelled before it is signed out, and UpdatePage
        // comes last so that it sees the new state.
        CancelAll();
        authorizer->SignOut();
        UpdatePage();
    }

    // The set empties as the cancelled requests answer.
    void CancelAll()
    {
        // Iterates over a copy, because a callback that runs during CancelRequest removes its id
        // from pendingRequests. The caller makes sure that the authorizer is not null.
        const QSet<RequestId> pending = pendingRequests;
        for (const RequestId id : pending)
            authorizer->CancelRequest(id);
    }

    void UpdatePage()
    {
        if (!authorizer)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Authorizer is NULL";
            return;
        }
        const bool signedIn = authorizer->IsAuthenticated();
        stackedWidget->setCurrentWidget(signedIn ? logoutPage : loginPage);
        // In this mode the whole strip disappears while nobody is signed in, instead of offering
        // the sign-in page.
        if (signOutOnly)
            widget.setVisible(signedIn);
        statusLabel->setVisible(signedIn);
        // The old name and link go first, so that one account's data never shows under another.
        // The label stays empty until a new name arrives.
        userName.clear();
        profile.clear();
        UpdateStatusText();
        // The two answers may come in either order and each redraws the label. If only the profile
        // fails, the name still shows; if the name fails, the label stays empty even with a
        // profile.
        if (signedIn)
        {
            const LifetimeGuard::Token alive = guard.Watch();
            pendingRequests.insert(
                authorizer->RequestUserName([this, alive](RequestId id, RequestResult result, const QString& name) {
                    if (alive.expired())
                        return;
                    pendingRequests.remove(id);
                    if (result != RequestResult::Done)
                    {
                        VLOG(30) << "AuthWidget/FinishCallBack:" << "Get user name failed, status =" << int(result);
                        return;
                    }
                    userName = name;
                    UpdateStatusText();
                }));
            pendingRequests.insert(
                authorizer->RequestUserProfile([this, alive](RequestId id, RequestResult result, const QUrl& link) {
                    if (alive.expired())
                        return;
                    pendingRequests.remove(id);
                    if (result != RequestResult::Done)
                    {
                        VLOG(30) << "AuthWidget/FinishCallBack:" << "Get user profile failed, status =" << int(result);
                        return;
                    }
                    profile = link;
                    UpdateStatusText();
                }));
        }
        widget.update();
    }

    // The name is elided as plain text and escaped afterwards, so that it always shows as
    // typed; the link leads only to a web page.
    void UpdateStatusText()
    {
        // A link without a name shows nothing, so a profile that arrives first waits in its field
        // for the name.
        if (userName.isEmpty())
        {
            statusLabel->clear();
            statusLabel->setToolTip(QString());
            return;
        }
        const QString pattern = AuthText(SIGNED_IN_PATTERN);
        const QString link = overrideLink.isEmpty() ? profile.toString() : overrideLink;
        const QFontMetrics metrics(statusLabel->font());
        // The sentence without name and tags, used only to measure what the fixed words take up.
        // In English this leaves "You are signed in as ".
        const QString frame = pattern.arg(QString(), QString()).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        // If the label offers 200 pixels, has no margin and the fixed words take 120, the name
        // gets 80. In a very narrow label the result is negative and is raised to 0 below.
        const int room = statusLabel->contentsRect().width() - 2 * statusLabel->margin()
                         - metrics.horizontalAdvance(frame);
        const QString elided = metrics.elidedText(userName, Qt::ElideRight, std::max(room, 0));
        // Both values go in with one arg call, so a percent sequence inside the link is not taken
        // for a place marker.
        statusLabel->setText(pattern.arg(Service::Sharing::LinkAddressForHtml(link), elided.toHtmlEscaped()));
        // Holds the full name, also when the label shows it shortened; the pre style keeps
        // repeated spaces.
        statusLabel->setToolTip(QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(userName.toHtmlEscaped()));
    }

    AuthWidget& widget;
    QToolButton* networkLogoButton = nullptr;
    QLabel* networkLogo = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    KFrame* loginPage = nullptr;
    KFrame* logoutPage = nullptr;
    QToolButton* loginButton = nullptr;
    QToolButton* logoutButton = nullptr;
    QLabel* statusLabel = nullptr;
    GeometryChangeSignalsFilter* geometry = nullptr;

    // Null until SetAuthorizer is called; the methods that use it check for that, except
    // CancelAll.
    std::shared_ptr<Social::Ability::Auth> authorizer;
    QString userName;
    QUrl profile;
    // Takes the place of the profile link when not empty.
    QString overrideLink;
    bool signOutOnly = false;
    // Ids of the requests that have not answered yet, kept so that they can be cancelled on
    // sign-out and destruction.
    QSet<RequestId> pendingRequests;
    // Declared last and so destroyed first: tokens expire before the members that the callbacks
    // use are gone.
    LifetimeGuard guard;
};

AuthWidget::AuthWidget(QWidget* parent) : KFrame(parent), m_impl(new Impl(*this))
{
}

AuthWidget::~AuthWidget() = default;

// Refreshes the page at once. With a null authorizer UpdatePage only logs an error and leaves the
// page as it was.
void AuthWidget::SetAuthorizer(const std::shared_ptr<Social::Ability::Auth>& authorizer)
{
    m_impl->authorizer = authorizer;
    m_impl->UpdatePage();
}

// An empty link brings the account's own profile link back. The label is redrawn without a new
// request.
void AuthWidget::SetOverrideLink(const QString& link)
{
    m_impl->overrideLink = link;
    m_impl->UpdateStatusText();
}

// Before an authorizer is set only the flag is stored; the UpdatePage call in SetAuthorizer then
// applies it.
void AuthWidget::SetSignOutOnly(bool signOutOnly)
{
    m_impl->signOutOnly = signOutOnly;
    if (m_impl->authorizer)
        m_impl->UpdatePage();
}

void AuthWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
    {
        // Builds the sentence again from the stored name, so a new language needs no request to
        // the service.
        m_impl->UpdateStatusText();
        m_impl->Translate();
    }
    KFrame::changeEvent(event);
}
}
