/*
 * Assembles the two chains that stand before a recording, with their parts resolved from the
 * container. The checker chain questions the user and can refuse; the preparer chain is activated
 * and can be rolled back. The order of the Add calls is the order in which the user meets the
 * alerts.
 */
#include "Korvel/Rv/Module/Capturing/PreStartChains.h"

#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Module/Capturing/CompositionChecker.h"
#include "Korvel/Rv/Module/Capturing/CompositionPreparer.h"
#include "Korvel/Rv/Module/Capturing/DesktopCompositon.h"
#include "Korvel/Rv/Module/Capturing/DiskSpace.h"
#include "Korvel/Rv/Module/Capturing/HotkeyCollisions.h"
#include "Korvel/Rv/Module/Capturing/ScheduledCapture.h"
#include "Korvel/Rv/Scheduler/IScheduler.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Time/ISystemClock.h"
#include "ParentProvider/ParentProvider.h"
#include "Korvel/App/ICustomizationManager.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

#include <Hypodermic/Container.h>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
// Each call makes a new object, so the two chains share no DiskSpace instance, only what the
// container hands out.
std::shared_ptr<DiskSpace> CreateDiskSpace(Hypodermic::Container& container)
{
    return std::make_shared<DiskSpace>(container.resolve<PathsSettings>(), container.resolve<App::ILinksManager>(),
                                       container.resolve<UI::ParentProvider>());
}

std::shared_ptr<DesktopCompositon> CreateDesktopComposition(Hypodermic::Container& container)
{
    return std::make_shared<DesktopCompositon>(container.resolve<ICaptureSettingsController>(),
                                               container.resolve<App::ILinksManager>(),
                                               container.resolve<App::ISettingsManager>());
}
}

std::unique_ptr<IChecker> CreatePrepareCaptureChecker(Hypodermic::Container& container)
{
    auto chain = std::make_unique<CompositionChecker>();
    // With a hotkey collision and a full disk, the hotkey alert comes first. Change Shortcuts ends
    // the chain there; Continue leads on to the disk alert, which refuses, and the question about
    // scheduled recordings is not reached.
    chain->Add(std::make_shared<HotkeyCollisions>(container.resolve<GlobalHotkeyManager>(),
                                                  container.resolve<App::ILinksManager>(),
                                                  container.resolve<UI::ParentProvider>()));
    chain->Add(CreateDiskSpace(container));
    chain->Add(std::make_shared<ScheduledCapture>(
        container.resolve<IScheduler>(), container.resolve<Time::ISystemClock>(),
        container.resolve<App::ILookAndFeelManager>(),
        Korvel::NotNull<std::shared_ptr<UI::ParentProvider>>(container.resolve<UI::ParentProvider>())));
    // This part accepts unconditionally, so the three before it decide the result.
    chain->Add(CreateDesktopComposition(container));
    return chain;
}

std::unique_ptr<IPreparer> CreateCapturePreparer(Hypodermic::Container& container)
{
    auto chain = std::make_unique<CompositionPreparer>();
    chain->Add(CreateDesktopComposition(container));
    // Measures the free space again at activation. A refusal here makes the chain deactivate both
    // parts.
    chain->Add(CreateDiskSpace(container));
    return chain;
}
}
