#include "Vistrel/IoCBuilder.h"

#include "DurationLimiter/CaptureLimitMonitor.h"
#include "Korvel/Time/IDurationTimer.h"

#include "IoC/IoCUtils.h"
#include "Korvel/Rv/Scheduler/SchedulerSettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
// The scheduler settings and the duration limiter; the scheduler and its notification helper join
// here with the library that builds them.
void ConfigureScheduler(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder
        .registerInstanceFactory(
            WeakSingletonAutowireableFactory<AutowireableTypeWrapper<SchedulerSettings>, SchedulerSettings>())
        .as<ICaptureSchedulerSettings>()
        .as<ICaptureDurationLimitSettings>()
        .as<SchedulerSettings>();
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<CaptureLimitMonitor, IDurationLimiter>())
        .as<IDurationLimiter>();
    LOG(INFO) << __PRETTY_FUNCTION__ << ": no scheduler library yet; the scheduler and notification helper are absent";
}
}
