#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/IShowActiveWindow.h"
#include "Korvel/Rv/Module/AbstractModule.h"
#include "Korvel/Rv/Module/Editing/IHandler.h"
#include "Korvel/Rv/Module/Editing/IModule.h"
#include "Korvel/Rv/Module/SpecificHandler.h"

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksOpener;
class ISettingsManager;
}

namespace Korvel::Rv
{
class ConvertationSettings;
class GlobalHotkeyGuard;
class GlobalHotkeyManager;
class HotkeySettings;
class IConverterFactory;
class IExternalStimulusHandler;
class IFileManager;
class IProjectManager;
class ISimpleAudioPlayer;
class IUiSettings;
class PathsSettings;
namespace Tracking
{
class IStatisticsManager;
}
namespace Service::Sharing
{
class SharingManager;
}
namespace UI
{
class AudioComponentInstallHelper;
class AutoSwitchCaptureMethodHelper;
class CaptureDockMenu;
class CaptureTrayIcon;
class CaptureTrayIconBlocker;
class MainMenuBar;
class ParentProvider;
class WindowPositionHelper;
}
}

namespace Korvel::Rv::Module::Editing
{
class Factory;
namespace UI
{
class EditorWindow;
}

// The editing module: owns the editor window and its menus, shows them while active, and
// carries out the window's requests: export the current recording with a converter of its own,
// share it, delete it, or leave for a recording, a screenshot or the launcher through the
// runner's editing handler. While an export dialog, an export or a share runs it refuses to be
// deactivated, blocks the tray icon and ignores the global hotkeys; while one of its boxes waits
// for an answer the global hotkeys are locked. GUI thread only.
class Editing : public IModule, public AbstractModule, public SpecificHandler<IHandler>, public IShowActiveWindow
{
public:
    // A null collaborator throws std::logic_error.
    Editing(const std::shared_ptr<Factory>& factory,
            const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
            const std::shared_ptr<IProjectManager>& projectManager,
            const std::shared_ptr<Korvel::App::ISettingsManager>& settingsManager,
            const std::shared_ptr<PathsSettings>& pathsSettings,
            const std::shared_ptr<ConvertationSettings>& convertationSettings,
            const std::shared_ptr<IConverterFactory>& converterFactory, const std::shared_ptr<IUiSettings>& uiSettings,
            const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer, const std::shared_ptr<IFileManager>& fileManager,
            const std::shared_ptr<Korvel::App::ILinksOpener>& linksOpener,
            const std::shared_ptr<Service::Sharing::SharingManager>& sharingManager,
            const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
            const std::shared_ptr<Rv::UI::WindowPositionHelper>& windowPositionHelper,
            const std::shared_ptr<IExternalStimulusHandler>& externalStimulusHandler,
            const std::shared_ptr<Rv::UI::MainMenuBar>& mainMenuBar,
            const std::shared_ptr<Rv::UI::CaptureTrayIcon>& trayIcon,
            const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker,
            const std::shared_ptr<Rv::UI::CaptureDockMenu>& dockMenu,
            const std::shared_ptr<HotkeySettings>& hotkeySettings,
            const std::shared_ptr<GlobalHotkeyManager>& globalHotkeyManager,
            const std::shared_ptr<Rv::UI::AutoSwitchCaptureMethodHelper>& autoSwitchCaptureMethodHelper,
            const std::shared_ptr<Rv::UI::AudioComponentInstallHelper>& audioComponentInstallHelper,
            const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
            const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard);
    ~Editing() override;

    bool CanBeDeactivated() const override;
    void PublishPresetStorage(const CapturePreset::IStorage& storage) override;
    void ActivateAndOpenProject(const Korvel::ioPath& path) override;
    bool CanBeReleased() const override;
    void SetSpecificHandler(IHandler* handler) override;
    void ShowActiveWindow() override;

    // The editor window (null once it was destroyed), for tests and diagnostics.
    UI::EditorWindow* GetEditorWindow() const;

protected:
    void DoActivate() override;
    void DoDeactivate() override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
