#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodHelper.h"

#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodDialog.h"
#include "ParentProvider/ParentProvider.h"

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
    if (m_blockCount == 0)
        return;
    if (--m_blockCount == 0)
        m_blocked = false;
}

void AutoSwitchCaptureMethodHelper::ShowInfoMessage()
{
    if (m_blocked || !m_enabled)
        return;
    auto* dialog = new AutoSwitchCaptureMethodDialog(m_linksOpener, m_customization, m_lookAndFeel,
                                                     m_parentProvider->GetParent());
    connect(dialog, &AutoSwitchCaptureMethodDialog::OpenSettingsGeneralTab, this,
            &AutoSwitchCaptureMethodHelper::OpenSettingsGeneralTab);
    dialog->exec();
    dialog->deleteLater();
    m_enabled = false;
}
}
