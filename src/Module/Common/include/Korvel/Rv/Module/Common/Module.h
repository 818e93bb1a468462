#pragma once

#include "Korvel/Rv/Module/AbstractModule.h"
#include "Korvel/Rv/Module/Common/IModule.h"

#include <memory>

namespace Korvel::App
{
class ILinksOpener;
}

namespace Korvel::ExternalStimulus
{
class IGateway;
}

namespace Korvel::Rv
{
class GlobalHotkeyGuard;
}

namespace Korvel::Rv::Service::Feedback
{
class IFeedbackController;
}

namespace Korvel::Rv::Tracking
{
class IStatisticsManager;
}

namespace Korvel::Rv::UI
{
class CaptureTrayIconBlocker;
class ParentProvider;
}

namespace Korvel::Rv::Module::Common
{
class Factory;

// The application-wide part of the user interface: the settings dialog, the about box, the
// update check, the application actions, the "rvm" links and the system's request to end the
// program. It is never the visible module. GUI thread only.
class Module : public IModule, public AbstractModule
{
public:
    Module(const std::shared_ptr<Factory>& factory, const std::shared_ptr<ExternalStimulus::IGateway>& gateway,
           const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard,
           const std::shared_ptr<App::ILinksOpener>& linksOpener,
           const std::shared_ptr<UI::ParentProvider>& parentProvider,
           const std::shared_ptr<Tracking::IStatisticsManager>& statisticsManager,
           const std::shared_ptr<UI::CaptureTrayIconBlocker>& trayIconBlocker,
           const std::shared_ptr<Service::Feedback::IFeedbackController>& feedbackController);
    ~Module() override;

    void SetHandler(IHandler* handler) override;
    bool CanBeDeactivated() const override;
    void RegisterCapturePresets(CapturePreset::IStorage& storage) override;
    void PublishPresetStorage(const CapturePreset::IStorage& storage) override;
    bool CanQuit() const override;

    // One settings dialog at a time: while one runs, a later call raises it on the page asked for.
    void ShowSettingsDialog(UI::SettingDialogPage page) override;
    void ShowAboutDialog() override;
    void ShowUpdatesDialog() override;
    void HideAllActiveWindows() override;
    bool ProcessAction(const std::string& actionId) override;

    struct Impl;

protected:
    void DoActivate() override;
    void DoDeactivate() override;

private:
    std::unique_ptr<Impl> m_impl;
};
}
