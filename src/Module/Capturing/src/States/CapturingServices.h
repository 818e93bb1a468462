#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/Module/Capturing/IChecker.h"
#include "Korvel/Rv/Module/Capturing/IPreparer.h"

#include <functional>
#include <memory>

namespace Korvel::App
{
class ILinksManager;
class IPowerManager;
class ISettingsManager;
}
namespace Korvel::Time
{
class IDurationTimer;
}
namespace Korvel::Rv
{
class AudioController;
class GlobalHotkeyGuard;
class GlobalHotkeyManager;
class HotkeySettings;
class ICaptureControllerEx;
class ICaptureDurationLimitSettings;
class ICounterSettings;
class IDeviceMonitor;
class IDurationLimiter;
class IExternalStimulusHandler;
class IProjectManager;
class IUiSettings;
class PathsSettings;
}
namespace Korvel::Rv::UI
{
class CaptureTrayIconBlocker;
class ParentProvider;
}
namespace Korvel::Rv::UI::ActionsController
{
class ActionsController;
}

namespace Korvel::Rv::Module::Capturing
{
// What a capturing state works with: the module's actions, the capture engine and the services
// around a recording, and the two pre-start chains. The factory fills it from the container.
struct CapturingServices
{
    NotNull<std::shared_ptr<Rv::UI::ParentProvider>> parentProvider;
    NotNull<std::shared_ptr<IExternalStimulusHandler>> externalStimulus;
    NotNull<std::shared_ptr<IUiSettings>> uiSettings;
    NotNull<std::shared_ptr<PathsSettings>> pathsSettings;
    NotNull<std::shared_ptr<HotkeySettings>> hotkeySettings;
    NotNull<std::shared_ptr<GlobalHotkeyManager>> hotkeyManager;
    NotNull<std::shared_ptr<GlobalHotkeyGuard>> hotkeyGuard;
    NotNull<std::shared_ptr<AudioController>> audioController;
    NotNull<std::shared_ptr<IDeviceMonitor>> deviceMonitor;
    NotNull<std::shared_ptr<App::IPowerManager>> powerManager;
    NotNull<std::shared_ptr<IDurationLimiter>> durationLimiter;
    NotNull<std::shared_ptr<ICaptureControllerEx>> captureController;
    NotNull<std::shared_ptr<IProjectManager>> projectManager;
    NotNull<std::shared_ptr<Time::IDurationTimer>> durationTimer;
    NotNull<std::shared_ptr<ICounterSettings>> counterSettings;
    NotNull<std::shared_ptr<ICaptureDurationLimitSettings>> durationLimitSettings;
    NotNull<std::shared_ptr<App::ILinksManager>> linksManager;
    NotNull<std::shared_ptr<App::ISettingsManager>> settingsManager;
    NotNull<std::shared_ptr<Rv::UI::ActionsController::ActionsController>> actionsController;
    NotNull<std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>> trayIconBlocker;
    std::function<std::unique_ptr<IChecker>()> checkerFactory;
    std::function<std::unique_ptr<IPreparer>()> preparerFactory;
};
}
