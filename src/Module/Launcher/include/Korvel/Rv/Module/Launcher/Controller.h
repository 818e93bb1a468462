#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/IShowActiveWindow.h"
#include "Korvel/Rv/Module/AbstractModule.h"
#include "Korvel/Rv/Module/Launcher/IHandler.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/SpecificHandler.h"

#include <memory>

namespace Korvel::Rv
{
class GlobalHotkeyManager;
class HotkeySettings;
class IExternalStimulusHandler;
}

namespace Korvel::Rv::Service::Feedback
{
class IFeedbackController;
}

namespace Korvel::Rv::Service::Tutorial
{
class ITutorialManager;
}

namespace Korvel::Rv::UI
{
class AudioComponentInstallHelper;
class CaptureDockMenu;
class CaptureTrayIcon;
class CaptureTrayIconBlocker;
class MainMenuBar;
class ParentProvider;
class Sidebar;
class WindowPositionHelper;
}

namespace Korvel::Rv::Module::Launcher
{
class Factory;

// The launcher module: owns the sidebar and the launcher's menus; while active it installs the
// menus, links the global hotkeys and shows the sidebar, and it turns every sidebar button,
// menu action, global hotkey and tray preset into a request to the module runner's launcher
// handler or into the activation of a capture preset. Logs nothing and shows no alert.
class Controller : public IModule,
                   public AbstractModule,
                   public SpecificHandler<IHandler>,
                   public IShowActiveWindow
{
public:
    Controller(const std::shared_ptr<Factory>& factory, const std::shared_ptr<HotkeySettings>& hotkeySettings,
               const std::shared_ptr<GlobalHotkeyManager>& globalHotkeyManager,
               const std::shared_ptr<UI::ParentProvider>& parentProvider,
               const std::shared_ptr<UI::WindowPositionHelper>& windowPositionHelper,
               const std::shared_ptr<IExternalStimulusHandler>& externalStimulusHandler,
               const std::shared_ptr<UI::MainMenuBar>& mainMenuBar,
               const std::shared_ptr<UI::CaptureTrayIcon>& trayIcon,
               const std::shared_ptr<UI::CaptureTrayIconBlocker>& trayIconBlocker,
               const std::shared_ptr<UI::CaptureDockMenu>& dockMenu,
               const std::shared_ptr<UI::AudioComponentInstallHelper>& audioComponentInstallHelper,
               const std::shared_ptr<Service::Tutorial::ITutorialManager>& tutorialManager,
               const std::shared_ptr<Service::Feedback::IFeedbackController>& feedbackController);
    ~Controller() override;

    bool CanBeDeactivated() const override;
    void RegisterCapturePresets(CapturePreset::IStorage& storage) override;
    void PublishPresetStorage(const CapturePreset::IStorage& storage) override;
    bool CanQuit() const override;
    void SetSpecificHandler(IHandler* handler) override;
    void ShowActiveWindow() override;

    // The sidebar, for tests and diagnostics.
    UI::Sidebar* GetSidebar() const;

protected:
    void DoActivate() override;
    void DoActivate(const ActivationContext& context) override;
    void DoDeactivate() override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
