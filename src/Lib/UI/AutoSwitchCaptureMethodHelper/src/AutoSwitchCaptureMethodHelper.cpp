/*
 * Decides whether the notice is due and runs it in a nested event loop, so other calls can reach
 * this object before ShowInfoMessage returns. The arming flag and the block count are independent:
 * blocking does not disarm.
 */
#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodHelper.h"

#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodDialog.h"
#include "ParentProvider/ParentProvider.h"

#include <QPointer>

namespace Korvel::Rv::UI
{
AutoSwitchCaptureMethodHelper::AutoSwitchCaptureMethodHelper(
    const std::shared_ptr<App::ILinksOpener>& linksOpener,
    const std::shared_ptr<App::ICustomizationManager>& customization,
    const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
    const std::shared_ptr<UI::ParentProvider>& parentProvider)
    : m_linksOpener(linksOpener)
    , m_customization(customization)
    , m_lookAndFeel(lookAndFeel)
    , m_parentProvider(parentProvider)
{
}

AutoSwitchCaptureMethodHelper::~AutoSwitchCaptureMethodHelper() = default;

void AutoSwitchCaptureMethodHelper::SetAutoSwitchEnabled(bool enabled)
{
    m_enabled = enabled;
}

void AutoSwitchCaptureMethodHelper::BlockDisplayMessage()
{
    if (m_blockCount == 0)
        m_blocked = true;
    ++m_blockCount;
}

void AutoSwitchCaptureMethodHelper::UnblockDisplayMessage()
{
    // The count is unsigned, so going below zero would wrap to a huge value and leave later blocks
    // stuck.
    if (m_blockCount == 0)
        return;
    if (--m_blockCount == 0)
        m_blocked = false;
}

void AutoSwitchCaptureMethodHelper::ShowInfoMessage()
{
    // A blocked call returns with the arming intact, so the notice is still due after the last
    // unblock.
    if (m_blocked || !m_enabled)
        return;
    // Disarmed before the dialog runs: a notice asked for while this one is open finds none due.
    m_enabled = false;
    // The parent may go while the dialog runs, and takes the dialog with it.
    QPointer<AutoSwitchCaptureMethodDialog> dialog = new AutoSwitchCaptureMethodDialog(
        m_linksOpener, m_customization, m_lookAndFeel, m_parentProvider->GetParent());
    // Forwarded signal to signal while exec is running, hence before ShowInfoMessage returns.
    connect(dialog, &AutoSwitchCaptureMethodDialog::OpenSettingsGeneralTab, this,
            &AutoSwitchCaptureMethodHelper::OpenSettingsGeneralTab);
    dialog->exec();
    // Null when the parent has already deleted the dialog.
    if (dialog)
        dialog->deleteLater();
}
}
