#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/UI/SettingDialogPage.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksManager;
class ILookAndFeelManager;
class ISettingsManager;
}

namespace Korvel::Rv
{
class GlobalHotkeyGuard;
class GlobalHotkeyManager;
class ICaptureLimitHelper;
class ICaptureSettingsController;
class IDeviceMonitor;
class ISettingsWatcher;
class IUserSettingsController;
class PrivacyMonitor;
class SchedulerSettings;
class SocialSettings;
}

namespace Korvel::Rv::UI
{
class ISettingsTab;

// The modal, fixed-size settings dialog: eight pages in a tab widget with the tabs down the
// left edge, OK and Cancel over the bottom right corner. It locks the global hotkeys while it
// shows and reloads every page each time it is shown. OK asks the pages in order to validate
// and accepts when all agree; Cancel and the close button reject. It commits nothing itself:
// the pages report edits to the settings watcher, which its owner commits or drops.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsDialog(const std::shared_ptr<GlobalHotkeyManager>& hotkeyManager,
                   const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard,
                   const std::shared_ptr<IUserSettingsController>& userSettings,
                   const std::shared_ptr<ICaptureSettingsController>& captureSettings,
                   const std::shared_ptr<App::ICustomizationManager>& customization,
                   const std::shared_ptr<App::ISettingsManager>& settingsManager,
                   const std::shared_ptr<App::ILinksManager>& linksManager,
                   const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                   const std::shared_ptr<ICaptureLimitHelper>& captureLimitHelper,
                   const std::shared_ptr<IDeviceMonitor>& deviceMonitor,
                   const std::shared_ptr<PrivacyMonitor>& privacyMonitor,
                   const std::shared_ptr<SchedulerSettings>& schedulerSettings,
                   const std::shared_ptr<ISettingsWatcher>& settingsWatcher,
                   const std::shared_ptr<SocialSettings>& socialSettings, QWidget* parent);
    // Gives back the hotkey lock when destroyed while shown.
    ~SettingsDialog() override;

    // Shows the page of the value (0 to 7); any other value changes nothing.
    void SetSelectedPage(SettingDialogPage page);
    void UpdateTitle();

    class UI;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnOk();
    void LockHotkeys();
    void UnlockHotkeys();

    std::unique_ptr<UI> m_ui;
    std::vector<ISettingsTab*> m_pages;
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> m_customization;
    Korvel::NotNull<std::shared_ptr<GlobalHotkeyGuard>> m_hotkeyGuard;
    // Held for the whole run, so that every edit of the run lands in the same pending buffer.
    std::shared_ptr<ISettingsWatcher> m_settingsWatcher;
    bool m_hotkeysLocked = false;
};
}
