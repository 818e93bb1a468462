/*
 * Runs one update check from request to answer. CheckForUpdates refuses or creates a manager,
 * whose constructor announces the start and sends the feed request. OnReplyFinished turns the
 * reply into a found version, "no update" or a failure, ShowThenEnd puts up the window, and End
 * reports the outcome and schedules deletion. The manager is a child of the caller's context and
 * may die with it at any moment, so steps that can run late hold a QPointer to it. A global
 * pointer to the running check keeps a second one from starting beside it.
 */
#include "Korvel/App/UpdateManager.h"

#include "UpdateDialog.h"
#include "UpdateFeed.h"

#include "Korvel/App/Application.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/Core/Version.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/Util/AlertBox.h"
#include "Korvel/Util/ModalResponder.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <glog/logging.h>

#include <optional>

namespace Korvel::App
{
namespace
{
// The running check. The constructor sets it, and End or the destructor clears it.
UpdateManager* g_current = nullptr;
std::optional<UpdateManager::Services> g_testServices;

// Returns a copy that the check keeps in its Impl, so services changed by SetServicesForTests
// reach later checks, not one already running. Without an Application both members stay empty, and
// CheckForUpdates then refuses to start.
UpdateManager::Services CurrentServices()
{
    if (g_testServices)
        return *g_testServices;
    UpdateManager::Services services;
    if (Application* application = Application::Instance())
    {
        services.customization = application->GetCustomizationManager();
        services.links = application->GetLinksManager();
    }
    return services;
}
}

struct UpdateManager::Impl
{
    std::shared_ptr<ExternalStimulus::IGateway> gateway;
    bool automatic = false;
    std::function<QWidget*()> parent;
    // Raw pointers that the check does not own: they must stay valid until OnCheckFinished or
    // until the context is destroyed.
    QList<IUpdateManagerObserver*> observers;
    Services services;
    QNetworkAccessManager network;
    // Turns null by itself once the reply is deleted, so the destructor aborts just a reply that
    // still exists.
    QPointer<QNetworkReply> reply;
    QPointer<QWidget> window;
    bool finished = false;

    template <class Method, class... Arguments>
    void Notify(Method method, const Arguments&... arguments)
    {
        for (IUpdateManagerObserver* observer : observers)
            if (observer)
                (observer->*method)(arguments...);
    }

    QWidget* Parent() const { return parent ? parent() : nullptr; }

    // Needs a customization; CheckForUpdates creates no manager without one.
    QString InstalledVersion() const
    {
        return QString::fromStdString(Core::Util::VersionToString(services.customization->GetProductVersion(), 0, "."));
    }

    // An invalid QUrl means there is nothing to ask, and the constructor turns it into a failure.
    // The two items are added to whatever query the link already has: .../feed becomes
    // .../feed?product=lumetra&version=2.0.0.0.
    QUrl FeedAddress() const
    {
        const QString address = services.links ? services.links->GetLink(Korvel::URLKeys::CHECK_FOR_UPDATES_URL) : QString();
        if (!IsWebAddress(address))
            return QUrl();
        QUrl url(address, QUrl::StrictMode);
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("product"), QString::fromStdString(services.customization->GetProductId()));
        query.addQueryItem(QStringLiteral("version"), InstalledVersion());
        url.setQuery(query);
        return url;
    }
};

void UpdateManager::SetServicesForTests(const Services& services)
{
    // Services with neither member set end the override, which is how a test restores the normal
    // lookup.
    if (services.customization || services.links)
        g_testServices = services;
    else
        g_testServices.reset();
}

IUpdateManager* UpdateManager::GetCurrentUpdateManager()
{
    return g_current;
}

void UpdateManager::CheckForUpdates(std::shared_ptr<ExternalStimulus::IGateway> gateway, QObject* context,
                                    bool automatic, std::function<QWidget*()> parent,
                                    QList<IUpdateManagerObserver*> observers)
{
    if (g_current)
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": an update check is already running";
        // A second scheduled request is simply dropped. A user's request is handed to the running
        // check, but its observers are not added to that check.
        if (!automatic)
            g_current->AnswerTheUser(std::move(parent));
        return;
    }
    auto impl = std::make_unique<Impl>();
    impl->services = CurrentServices();
    // This refusal and the next come before a manager exists, so the observers hear nothing at
    // all, not even OnCheckStarted.
    if (!impl->services.customization)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": no customization, no update check";
        return;
    }
    if (impl->services.customization->IsUpdatesDisabled())
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": updates are switched off";
        return;
    }
    impl->gateway = std::move(gateway);
    impl->automatic = automatic;
    impl->parent = std::move(parent);
    impl->observers = std::move(observers);
    // Not a leak: the context owns the manager as its QObject parent, and End deletes it earlier
    // when the check completes.
    new UpdateManager(std::move(impl), context);
}

UpdateManager::UpdateManager(std::unique_ptr<Impl> impl, QObject* context)
    : QObject(context)
    , m_impl(std::move(impl))
{
    // Set before the observers are told, so a check requested from OnCheckStarted finds this one
    // running.
    g_current = this;
    m_impl->Notify(&IUpdateManagerObserver::OnCheckStarted);

    const QUrl address = m_impl->FeedAddress();
    if (!address.isValid())
    {
        // Decided on the next turn of the loop, never inside the caller's call.
        QMetaObject::invokeMethod(this, [this] { Fail(tr("There is no address to check for updates.")); },
                                  Qt::QueuedConnection);
        return;
    }
    VLOG(1) << __PRETTY_FUNCTION__ << ": " << address.toString().toStdString();
    QNetworkRequest request(address);
    // Redirects may go from http to https but not back, and a fourth redirect fails the request.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    request.setTransferTimeout(FEED_TIMEOUT_MS);
    m_impl->reply = m_impl->network.get(request);
    QNetworkReply* reply = m_impl->reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // The total is -1 while the server has not announced a length, so the bytes received are
        // tested as well.
        if (received > FEED_SIZE_LIMIT || total > FEED_SIZE_LIMIT)
        {
            // Must precede abort(), which emits finished at once: OnReplyFinished reads the mark
            // to report the size instead of a cancelled request.
            reply->setProperty("oversized", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnReplyFinished(reply); });
}

UpdateManager::~UpdateManager()
{
    // End may have cleared the pointer already and a newer check may have taken it before this
    // deferred deletion runs; that one must stay registered.
    if (g_current == this)
        g_current = nullptr;
    if (m_impl->reply)
    {
        // abort() emits finished at once; the observers may already be gone with the context.
        m_impl->reply->disconnect(this);
        m_impl->reply->abort();
    }
}

void UpdateManager::AnswerTheUser(std::function<QWidget*()> parent)
{
    // An open window is already the answer, so it is brought to the front, whoever asked first.
    if (m_impl->window)
    {
        m_impl->window->raise();
        m_impl->window->activateWindow();
        return;
    }
    if (!m_impl->automatic || m_impl->finished)
        return;
    // The running scheduled check now answers as one the user asked for: it also says when the
    // version is the latest and shows failures.
    m_impl->automatic = false;
    if (parent)
        m_impl->parent = std::move(parent);
}

void UpdateManager::HideWindows()
{
    if (m_impl->window)
        m_impl->window->hide();
}

void UpdateManager::OnReplyFinished(QNetworkReply* reply)
{
    // Deferred because this runs inside the reply's own finished signal; the reply stays readable
    // for the rest of the method.
    reply->deleteLater();
    if (reply->property("oversized").toBool())
    {
        Fail(tr("The update information is too large."));
        return;
    }
    if (reply->error() != QNetworkReply::NoError)
    {
        Fail(reply->errorString());
        return;
    }
    // Reading one byte past the limit tells a body of exactly the limit, which is accepted, from a
    // longer one.
    const QByteArray body = reply->read(FEED_SIZE_LIMIT + 1);
    if (body.size() > FEED_SIZE_LIMIT)
    {
        Fail(tr("The update information is too large."));
        return;
    }
    QString reason;
    const std::optional<UpdateFeed> feed = ParseUpdateFeed(body, &reason);
    if (!feed)
    {
        Fail(tr("The update information could not be read (%1).").arg(reason));
        return;
    }
    const Core::Version installed = m_impl->services.customization->GetProductVersion();
    if (!IsNewerVersion(feed->version, installed))
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": the latest version " << feed->versionText.toStdString() << " is installed";
        m_impl->Notify(&IUpdateManagerObserver::OnNoUpdate);
        if (m_impl->automatic)
        {
            // Having the latest version counts as a successful check; false is kept for failures.
            End(true);
            return;
        }
        ShowThenEnd(
            [this](QWidget* parent) {
                Util::AlertBox box(Util::AlertBox::Warning, tr("Check for Updates"), tr("You have the latest version"),
                                   QMessageBox::Ok, parent);
                box.setObjectName(QStringLiteral("UpdateLatestVersionAlertBox"));
                m_impl->window = &box;
                box.Exec();
            },
            true);
        return;
    }

    LOG(INFO) << __PRETTY_FUNCTION__ << ": version " << feed->versionText.toStdString() << " is available";
    m_impl->Notify(&IUpdateManagerObserver::OnUpdateFound, feed->versionText);
    // Copied into the closure, because with a gateway the window may open after this method and
    // its local feed are gone.
    const UpdateFeed offered = *feed;
    ShowThenEnd(
        [this, offered](QWidget* parent) {
            UpdateDialog dialog(offered.versionText, m_impl->InstalledVersion(), offered.notes, parent);
            m_impl->window = &dialog;
            // Anything but Accepted ends here, including a dialog closed through HideWindows.
            if (Util::ExecModalDialog(&dialog, QStringLiteral("UpdateDialog")) != QDialog::Accepted)
                return;
            if (IsWebAddress(offered.url))
            {
                QDesktopServices::openUrl(QUrl(offered.url, QUrl::StrictMode));
                return;
            }
            // A feed may leave the address out, so an empty one goes to the download page without
            // a warning.
            if (!offered.url.isEmpty())
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": the feed's download address is not a web address; the download page opens instead";
            if (m_impl->services.links)
                m_impl->services.links->OpenLink(Korvel::URLKeys::DOWNLOAD_URL_checkupdatest);
        },
        true);
}

// Each failure path ends here. It is logged in both modes, but a scheduled check finishes without
// a window.
void UpdateManager::Fail(const QString& reason)
{
    LOG(WARNING) << "Update check failed: " << reason.toStdString();
    if (m_impl->automatic)
    {
        End(false);
        return;
    }
    ShowThenEnd(
        [this, reason](QWidget* parent) {
            Util::AlertBox box(Util::AlertBox::Error, tr("Check for Updates"),
                               tr("Could not check for updates: %1").arg(reason), QMessageBox::Ok, parent);
            box.setObjectName(QStringLiteral("UpdateFailedAlertBox"));
            m_impl->window = &box;
            box.Exec();
        },
        false);
}

// Notifies, shows the window, then ends the check, either at once or as an action posted to the
// gateway. The observers hear BeforeShowEvent, AfterShowEvent and OnCheckFinished in that order.
void UpdateManager::ShowThenEnd(std::function<void(QWidget* parent)> show, bool ok)
{
    // `show` captures a plain this, so perform tests this pointer before calling it: a posted
    // action may run after the manager has gone.
    const QPointer<UpdateManager> self(this);
    auto perform = [self, show, ok] {
        if (!self)
            return;
        self->m_impl->Notify(&IUpdateManagerObserver::BeforeShowEvent);
        // The observers hear AfterShowEvent even when the window's run throws.
        struct AfterShow
        {
            QPointer<UpdateManager> manager;
            ~AfterShow()
            {
                if (manager)
                    manager->m_impl->Notify(&IUpdateManagerObserver::AfterShowEvent);
            }
        } afterShow{self};
        show(self->m_impl->Parent());
        // The window ran its own event loop, in which the context may have been destroyed, hence
        // the second test. The pointer is cleared before AfterShowEvent goes out, as afterShow is
        // destroyed on leaving perform.
        if (self)
            self->m_impl->window = nullptr;
    };
    auto end = [self, ok] {
        if (self)
            self->End(ok);
    };
    if (!m_impl->gateway)
    {
        perform();
        end();
        return;
    }
    ExternalStimulus::Action action;
    action.name = "UPDATE_CHECK_RESULT";
    action.perform = [perform, end] {
        perform();
        end();
    };
    m_impl->gateway->Post(action);
}

// The finished flag lets the outcome be reported once. The check is still the current one during
// OnCheckFinished, so a new check requested from that callback does not start.
void UpdateManager::End(bool ok)
{
    if (m_impl->finished)
        return;
    m_impl->finished = true;
    m_impl->Notify(&IUpdateManagerObserver::OnCheckFinished, ok);
    if (g_current == this)
        g_current = nullptr;
    // Deferred since callers up the stack, such as the reply's handler, still run inside this
    // object.
    deleteLater();
}
}
