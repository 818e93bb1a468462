#include "Vistrel/IoCBuilder.h"

#include "IoC/IoCUtils.h"
#include "Korvel/Rv/Scheduler/SchedulerSettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
// The scheduler, the duration limiter and the notification helper join here with the issues that
// build the scheduler and the limiter.
void ConfigureScheduler(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder
        .registerInstanceFactory(
            WeakSingletonAutowireableFactory<AutowireableTypeWrapper<SchedulerSettings>, SchedulerSettings>())
        .as<ICaptureSchedulerSettings>()
        .as<ICaptureDurationLimitSettings>()
        .as<SchedulerSettings>();
    LOG(INFO) << __PRETTY_FUNCTION__
              << ": no scheduler or duration-limiter library yet, only the scheduler settings are registered";
}
}
