/*
 * Offers two ways on when sharing cannot proceed: one button for the account and one for saving to
 * disk, each running a caller's action. The state selects the set of texts, and Translate writes
 * the whole set on construction, on a change of state and on a change of language. Actions and
 * state are independent: the state can change while the actions stay, and the actions while the
 * texts stay. A click looks up the current action and runs a copy of it, so the action itself may
 * switch or delete the dialog.
 */
#include "Korvel/Rv/Sharing/SharingAuthorizationDialog.h"

#include <Korvel/Util/WidgetStyle.h>
#include <KorvelWidget/KFrame.h>

#include "WidgetBuilding.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <glog/logging.h>

namespace Korvel::Rv::Service::Sharing::UI
{
namespace
{
using Building::Named;
using Building::TightLayout;

QString AuthorizationText(const char* text)
{
    return QCoreApplication::translate("SharingAuthorizationDialog", text);
}
}

class SharingAuthorizationDialog::Impl
{
public:
    Impl(SharingAuthorizationDialog& dialog, Action first, Action second, State state)
        : dialog(dialog), first(std::move(first)), second(std::move(second)), state(state)
    {
        auto* mainFrame = Named<KFrame>(&dialog, "mainFrame");
        TightLayout<QHBoxLayout>(&dialog)->addWidget(mainFrame);
        auto* textFrame = Named<KFrame>(mainFrame, "textFrame");
        headerLabel = Named<QLabel>(textFrame, "headerLabel");
        textLabel = Named<QLabel>(textFrame, "textLabel");
        auto* textLayout = TightLayout<QVBoxLayout>(textFrame);
        textLayout->addWidget(headerLabel);
        textLayout->addWidget(textLabel);
        auto* buttonBox = Named<QDialogButtonBox>(mainFrame, "buttonBox");
        okButton = Named<QPushButton>(buttonBox, "okButton");
        noButton = Named<QPushButton>(buttonBox, "noButton");
        // The roles only affect how the box arranges the buttons. Its accepted signal is connected
        // to nothing here, so a click runs an action and leaves the dialog open.
        buttonBox->addButton(okButton, QDialogButtonBox::AcceptRole);
        buttonBox->addButton(noButton, QDialogButtonBox::ActionRole);
        Korvel::Util::ApplyWidgetStyle(okButton, QStringLiteral("Ok"));
        auto* mainLayout = TightLayout<QVBoxLayout>(mainFrame);
        mainLayout->addWidget(textFrame);
        mainLayout->addStretch();
        mainLayout->addWidget(buttonBox);

        // Keeps the dialog above other windows. Qt::CustomizeWindowHint drops the default
        // decorations, so the title and the close button are listed explicitly.
        dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
        // The size follows the texts of the state, also after a change of state or language.
        dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
        dialog.ensurePolished();
        dialog.adjustSize();
        // Reads the member at the time of the click, so an action set later by SwitchDialogState
        // is the one that runs. The parameter of the same name has been moved from and is not
        // captured.
        QObject::connect(okButton, &QPushButton::clicked, &dialog, [this] { Run(this->first); });
        QObject::connect(noButton, &QPushButton::clicked, &dialog, [this] { Run(this->second); });
        Translate();
    }

    void Translate()
    {
        // There is no default case: a new State value needs its own case, or the texts of the
        // previous state remain.
        switch (state)
        {
        case NotAuthorized:
            dialog.setWindowTitle(AuthorizationText("Authorization"));
            headerLabel->setText(AuthorizationText("You are not authorized"));
            textLabel->setText(AuthorizationText("But you can save file to hard drive"));
            okButton->setText(AuthorizationText("Authorize"));
            noButton->setText(AuthorizationText("Save file to hard drive"));
            break;
        case AccountLimited:
            // Also removes the title "Authorization" that the other state may have left.
            dialog.setWindowTitle(QString());
            headerLabel->setText(AuthorizationText("Your account is limited"));
            textLabel->setText(AuthorizationText("Chouse another account or save file to hard drive"));
            okButton->setText(AuthorizationText("Ok"));
            noButton->setText(AuthorizationText("Save file to hard drive"));
            break;
        }
    }

    SharingAuthorizationDialog& dialog;
    // Run by okButton; the second action belongs to noButton. This pairing is the same in both
    // states.
    Action first;
    Action second;
    State state;

private:
    // A button without action does nothing: an exception must not leave a slot. The action is a
    // copy, as it may replace the dialog's actions or delete the dialog while it runs.
    static void Run(Action action)
    {
        // Calling an empty std::function would throw std::bad_function_call. The method is static
        // and uses no member, so nothing of the dialog is needed once the action returns.
        if (action)
            action();
        else
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": no action for the button";
    }

    QLabel* headerLabel = nullptr;
    QLabel* textLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* noButton = nullptr;
};

// Starts with actions that do nothing rather than empty ones, so a click before SwitchDialogState
// is silent and logs no error.
SharingAuthorizationDialog::SharingAuthorizationDialog(QWidget* parent)
    : SharingAuthorizationDialog([] {}, [] {}, NotAuthorized, parent)
{
}

SharingAuthorizationDialog::SharingAuthorizationDialog(Action first, Action second, State state, QWidget* parent)
    : QDialog(parent), m_impl(new Impl(*this, std::move(first), std::move(second), state))
{
}

SharingAuthorizationDialog::~SharingAuthorizationDialog() = default;

SharingAuthorizationDialog::State SharingAuthorizationDialog::GetState() const
{
    return m_impl->state;
}

// Keeps the current actions. An unchanged state returns early, as its texts are already in place.
void SharingAuthorizationDialog::SwitchDialogState(State state)
{
    if (state == m_impl->state)
        return;
    m_impl->state = state;
    m_impl->Translate();
}

// Stores the actions before the state is compared. Going from AccountLimited to AccountLimited
// with new actions leaves the texts alone, yet the buttons run the new actions.
void SharingAuthorizationDialog::SwitchDialogState(Action first, Action second, State state)
{
    m_impl->first = std::move(first);
    m_impl->second = std::move(second);
    SwitchDialogState(state);
}

void SharingAuthorizationDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_impl->Translate();
    QDialog::changeEvent(event);
}
}
