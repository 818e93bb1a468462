#pragma once

// The collaborators are complete here, so that a container can build the helper wherever it is
// resolved.
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/NotNull.h"
#include "ParentProvider/ParentProvider.h"

#include <QObject>

#include <memory>

namespace Korvel::Rv::UI
{
// Shows the notice about the automatic switch to the alternative capture mode once per
// arming, unless a block is active. Blocks nest. GUI thread only.
class AutoSwitchCaptureMethodHelper : public QObject
{
    Q_OBJECT

public:
    AutoSwitchCaptureMethodHelper(const std::shared_ptr<App::ILinksOpener>& linksOpener,
                                  const std::shared_ptr<App::ICustomizationManager>& customization,
                                  const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                                  const std::shared_ptr<UI::ParentProvider>& parentProvider);
    ~AutoSwitchCaptureMethodHelper() override;

    // Arms (true) or disarms (false) the notice.
    void SetAutoSwitchEnabled(bool enabled);
    void BlockDisplayMessage();
    // Surplus calls are ignored.
    void UnblockDisplayMessage();
    // Shows the notice modally when it is armed and not blocked, then disarms it.
    void ShowInfoMessage();

signals:
    // The user asked for the general settings page from the notice.
    void OpenSettingsGeneralTab();

private:
    bool m_enabled = false;
    bool m_blocked = false;
    unsigned int m_blockCount = 0;
    Korvel::NotNull<std::shared_ptr<App::ILinksOpener>> m_linksOpener;
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> m_customization;
    Korvel::NotNull<std::shared_ptr<App::ILookAndFeelManager>> m_lookAndFeel;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> m_parentProvider;
};
}
