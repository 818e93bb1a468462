#include "Vistrel/IoCBuilder.h"

#include "DurationLimiter/CaptureLimitMonitor.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/IPowerManager.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/Rv/Scheduler/CaptureLimitHelper.h"
#include "Korvel/Rv/Scheduler/NotificationHelper.h"
#include "Korvel/Rv/Scheduler/Scheduler.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Time/IDurationTimer.h"
#include "Korvel/Time/ISystemClock.h"

#include "IoC/IoCUtils.h"
#include "Korvel/Rv/Scheduler/SchedulerSettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
// The scheduler settings, the scheduler, the duration limiter and the announcement of coming
// scheduled recordings; then the capture-limit helper that the settings dialog's timer page
// receives.
void ConfigureScheduler(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder
        .registerInstanceFactory(
            WeakSingletonAutowireableFactory<AutowireableTypeWrapper<SchedulerSettings>, SchedulerSettings>())
        .as<ICaptureSchedulerSettings>()
        .as<ICaptureDurationLimitSettings>()
        .as<SchedulerSettings>();
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<Scheduler, IScheduler>()).as<IScheduler>();
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<CaptureLimitMonitor, IDurationLimiter>())
        .as<IDurationLimiter>();
    builder.registerType<NotificationHelper>().singleInstance();
    builder.registerType<CaptureLimitHelper>().as<ICaptureLimitHelper>();
}
}
