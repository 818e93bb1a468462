/*
 * Binds the time interfaces to their clocks and timers. None is a single instance, so each
 * resolution gives a fresh object, and two users of IDurationTimer do not disturb each other's
 * timer.
 */
#include "Vistrel/IoCBuilder.h"

#include "Korvel/Time/Chronometer.h"
#include "Korvel/Time/Qt/DeadlineTimer.h"
#include "Korvel/Time/Qt/DurationTimer.h"
#include "Korvel/Time/SteadyClock.h"
#include "Korvel/Time/SystemClock.h"

namespace Korvel::Rv
{
void ConfigureCoreTime(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder.registerType<Time::SteadyClock>().as<Time::IClock>();
    builder.registerType<Time::SystemClock>().as<Time::ISystemClock>();
    builder.registerType<Time::Qt::DeadlineTimer>().as<Time::IDeadlineTimer>();
    builder.registerType<Time::Qt::DurationTimer>().as<Time::IDurationTimer>();
    builder.registerType<Time::Chronometer>().as<Time::IChronometer>();
}
}
