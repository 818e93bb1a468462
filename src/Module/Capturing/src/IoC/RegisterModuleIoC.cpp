/*
 * Tells the container how to build the capturing module, its factory and its scheduling extension.
 * Nothing is created at registration; the functions run when an object is resolved, and their
 * dependencies must be resolvable by then.
 */
#include "Korvel/Rv/Module/Capturing/RegisterModuleIoC.h"

#include "Capture/ICaptureController.h"
#include "DurationLimiter/IDurationLimiter.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Capturing/SchedulingExtension.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Module/Module.h"
#include "ModuleFactory/Factory.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettings.h"
#include "Korvel/Rv/Scheduler/IScheduler.h"
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"
#include "Korvel/Time/IDurationTimer.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

#include <Hypodermic/Container.h>
#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
// The arguments must follow the constructor's order. Constructing the extension already subscribes
// it to its event sources and loads the stored schedule, so resolving it has effects beyond making
// an object.
std::shared_ptr<SchedulingExtension> CreateSchedulingExtension(Hypodermic::ComponentContext& context)
{
    return std::make_shared<SchedulingExtension>(
        context.resolve<IDurationLimiter>(), context.resolve<IScheduler>(),
        context.resolve<ICaptureSchedulerSettings>(), context.resolve<CaptureFinishActionSettings>(),
        context.resolve<App::ILookAndFeelManager>(), context.resolve<UI::ParentProvider>(),
        context.resolve<ICaptureInfo>(), context.resolve<Time::IDurationTimer>());
}
}

void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder)
{
    // The module's factory and the module itself come ahead of the extension; every module
    // object gets a factory of its own.
    builder.registerInstanceFactory([](Hypodermic::ComponentContext& context) {
        // The factory receives the container itself, so the container must be resolvable from its
        // own context.
        return std::make_shared<Factory>(context.resolve<Hypodermic::Container>());
    });
    builder
        .registerInstanceFactory([](Hypodermic::ComponentContext& context) {
            // Resolving the factory here runs the registration above, which gives this module its
            // own one.
            return std::make_shared<Module>(context.resolve<Factory>(), context.resolve<IExternalStimulusHandler>(),
                                            context.resolve<Tracking::IStatisticsManager>());
        })
        .named<Rv::Module::IModule>(Rv::Module::ModuleKey<IModule>());
    // Registered under the general extension interface, so it is found by asking for IExtension
    // and not by its own type. It gets its module later, through AttchToModule.
    builder.registerInstanceFactory(&CreateSchedulingExtension).as<Extension::IExtension>();
}
}
