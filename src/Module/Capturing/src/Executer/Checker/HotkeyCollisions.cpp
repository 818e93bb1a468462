/*
 * Warns before a recording when a custom hotkey is already taken by the system. Without a
 * collision the check passes silently; otherwise the user either goes on with the shortcut
 * inactive or leaves for the shortcut settings, which cancels the start.
 */
#include "Korvel/Rv/Module/Capturing/HotkeyCollisions.h"

#include "Korvel/App/ILinksManager.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Util/AlertBox.h"
#include "ParentProvider/ParentProvider.h"

#include <QCoreApplication>
#include <QPushButton>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
const char SHORTCUTS_LINK[] = "rvm://ShowSettingsDialog/Shortcuts";
}

HotkeyCollisions::HotkeyCollisions(const std::shared_ptr<GlobalHotkeyManager>& hotkeys,
                                   const std::shared_ptr<App::ILinksManager>& links,
                                   const std::shared_ptr<UI::ParentProvider>& parents)
    : m_hotkeys(hotkeys), m_links(links), m_parents(parents)
{
}

HotkeyCollisions::~HotkeyCollisions() = default;

bool HotkeyCollisions::Check()
{
    if (m_hotkeys->CheckCollision().empty())
        return true;
    LOG(INFO) << __PRETTY_FUNCTION__ << ": found hotkey collisions";

    Util::AlertBox alert(
        Util::AlertBox::Warning, QString(),
        QCoreApplication::translate(
            "CaptureControllerWrapper",
            "You have set a custom keyboard shortcut that is already registered as a system shortcut and cannot be "
            "used. Click Change Shortcuts to set a different shortcut. If you click Continue, the custom shortcut "
            "will be inactive."),
        QMessageBox::NoButton, m_parents->GetParent());
    alert.addButton(QCoreApplication::translate("Korvel::Util::AlertBox", "Continue"), QMessageBox::AcceptRole);
    // The pointer is kept to recognise the answer below; the alert owns the button, so it must not
    // be used after the alert is gone.
    const QPushButton* change = alert.addButton(
        QCoreApplication::translate("Korvel::Util::AlertBox", "Change Shortcuts"), QMessageBox::ActionRole);
    alert.Exec();
    // Only Change Shortcuts refuses the start. Continue, or an alert that ends without that
    // button, lets the recording go on.
    if (alert.clickedButton() != change)
        return true;
    LOG(INFO) << __PRETTY_FUNCTION__ << ": show settings dialog and cancel start capture";
    // Opened after Exec has returned, so the settings do not come up underneath a modal alert.
    m_links->OpenUrl(QString::fromLatin1(SHORTCUTS_LINK));
    return false;
}
}
