#pragma once

#include "Common/PrivacyMonitor.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/UI/ISettingsTab.h"

#include "KorvelWidget/KFrame.h"

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksManager;
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class CaptureGeneralSettings;
class CaptureVideoSettings;
class ISettingsWatcher;
class IUiSettings;
class ProductSettings;
}

namespace Korvel::Rv::UI
{
// The General page: interface language, countdown, capture panel and frame blinking, window
// panes (which need the accessibility permission), separate stream files, sound notifications,
// launch at login, software OpenGL, extended logs, update checks and usage statistics, in a
// basic and an advanced section.
class GeneralTabWidget : public MFrame, public ISettingsTab, public IPrivacyObserver
{
    Q_OBJECT
public:
    class UI;

    explicit GeneralTabWidget(QWidget* parent);
    ~GeneralTabWidget() override;

    void SetProductSettings(const NotNull<std::shared_ptr<ProductSettings>>& settings);
    void SetVideoSettings(const NotNull<std::shared_ptr<CaptureVideoSettings>>& settings);
    // Also fills the language list.
    void SetLookAndFeelManager(const NotNull<std::shared_ptr<App::ILookAndFeelManager>>& lookAndFeel);
    // Also retranslates the page.
    void SetCustomizationManager(const NotNull<std::shared_ptr<App::ICustomizationManager>>& customization);
    void SetLinksManager(const NotNull<std::shared_ptr<App::ILinksManager>>& links);
    void SetUISettings(const NotNull<std::shared_ptr<IUiSettings>>& settings);
    void SetCaptureGeneralSettings(const NotNull<std::shared_ptr<CaptureGeneralSettings>>& settings);
    // Observes the accessibility permission through the monitor.
    void SetPrivacyMonitor(const NotNull<std::shared_ptr<PrivacyMonitor>>& monitor);
    void SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher);

    bool ValidateSettings() override;
    void RestoreSettings() override;
    void OnPrivacyAccessChanged(Korvel::Util::PrivacyType type, Korvel::Util::AccessStatus status) override;

    void Retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    void ConnectEdits();
    void SelectSection(int section);
    void OnWindowPanesClicked();
    void OpenPrivacyPolicy();
    bool AccessibilityGranted() const;

    std::unique_ptr<UI> m_ui;
    std::shared_ptr<App::ILookAndFeelManager> m_lookAndFeel;
    std::shared_ptr<ProductSettings> m_productSettings;
    std::shared_ptr<App::ICustomizationManager> m_customization;
    std::shared_ptr<App::ILinksManager> m_links;
    std::shared_ptr<IUiSettings> m_uiSettings;
    std::shared_ptr<CaptureGeneralSettings> m_captureGeneral;
    std::shared_ptr<CaptureVideoSettings> m_videoSettings;
    std::shared_ptr<ISettingsWatcher> m_watcher;
    std::shared_ptr<PrivacyMonitor> m_privacyMonitor;
    bool m_windowPanesWish = false;
};
}
