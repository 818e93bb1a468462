#include "Korvel/Rv/Scheduler/SchedulerSettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/App/SettingsProblemLog.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
const std::string SchedulerEnabledKey = "Settings/Scheduler/SchedulerEnabled";
const std::string ScheduleKey = "Settings/Scheduler/Schedule";
const std::string DurationLimitEnabledKey = "Settings/Scheduler/DurationLimitEnabled";
const std::string DurationLimitKey = "Settings/Scheduler/DurationLimit";

constexpr std::chrono::microseconds DefaultDurationLimit = std::chrono::hours(1);
}

struct SchedulerSettings::Impl
{
    explicit Impl(const std::shared_ptr<App::ISettingsManager>& store) : scheduler(store), durationLimit(store) {}

    std::vector<RecordTime> ReadSchedule() const
    {
        App::ISettingsManager& store = scheduler.Store();
        try
        {
            if (!store.Contains(ScheduleKey))
                return {};
            std::vector<RecordTime> schedule;
            if (ScheduleFromJson(store.GetString(ScheduleKey, std::string()), schedule))
                return schedule;
            App::ReportSettingProblemOnce(__PRETTY_FUNCTION__, ScheduleKey,
                                          "the stored schedule cannot be read; an empty schedule is used");
        }
        catch (const std::exception& error)
        {
            App::ReportSettingProblemOnce(__PRETTY_FUNCTION__, ScheduleKey,
                                          std::string("the store failed: ") + error.what());
        }
        return {};
    }

    App::SettingsClassCore<ICaptureSchedulerSettingsObserver> scheduler;
    App::SettingsClassCore<ICaptureDurationLimitSettingsObserver> durationLimit;
};

SchedulerSettings::SchedulerSettings(const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(NotNull<std::shared_ptr<IApplicationSettingsManager>>(store).get()))
{
}

SchedulerSettings::~SchedulerSettings() = default;

void SchedulerSettings::RegisterEventHandler(ICaptureSchedulerSettingsObserver* observer)
{
    m_impl->scheduler.Observers().RegisterEventHandler(observer);
}

void SchedulerSettings::UnregisterEventHandler(ICaptureSchedulerSettingsObserver* observer)
{
    m_impl->scheduler.Observers().UnregisterEventHandler(observer);
}

void SchedulerSettings::RegisterEventHandler(ICaptureDurationLimitSettingsObserver* observer)
{
    m_impl->durationLimit.Observers().RegisterEventHandler(observer);
}

void SchedulerSettings::UnregisterEventHandler(ICaptureDurationLimitSettingsObserver* observer)
{
    m_impl->durationLimit.Observers().UnregisterEventHandler(observer);
}

bool SchedulerSettings::IsSchedulerEnabled() const
{
    return m_impl->scheduler.Read(SchedulerEnabledKey, false);
}

void SchedulerSettings::SetSchedulerEnabled(bool enabled)
{
    m_impl->scheduler.Write(SchedulerEnabledKey, enabled, false,
                            &ICaptureSchedulerSettingsObserver::OnSchedulerEnabledChanged);
}

std::vector<RecordTime> SchedulerSettings::GetSchedule() const
{
    return m_impl->ReadSchedule();
}

void SchedulerSettings::SetSchedule(const std::vector<RecordTime>& schedule)
{
    const std::vector<RecordTime> before = m_impl->ReadSchedule();
    m_impl->scheduler.Store().SetString(ScheduleKey, ScheduleToJson(schedule));
    const std::vector<RecordTime> after = m_impl->ReadSchedule();
    if (after != before)
        m_impl->scheduler.Observers().PerformAll(&ICaptureSchedulerSettingsObserver::OnScheduleTimeChanged, after);
}

bool SchedulerSettings::IsDurationLimitEnabled() const
{
    return m_impl->durationLimit.Read(DurationLimitEnabledKey, false);
}

void SchedulerSettings::SetDurationLimitEnabled(bool enabled)
{
    m_impl->durationLimit.Write(DurationLimitEnabledKey, enabled, false,
                                &ICaptureDurationLimitSettingsObserver::OnDurationLimitEnabledChanged);
}

std::chrono::microseconds SchedulerSettings::GetDurationLimit() const
{
    return m_impl->durationLimit.Read(DurationLimitKey, DefaultDurationLimit);
}

void SchedulerSettings::SetDurationLimit(const std::chrono::microseconds& limit)
{
    m_impl->durationLimit.Write(DurationLimitKey, limit, DefaultDurationLimit,
                                &ICaptureDurationLimitSettingsObserver::OnDurationLimitChanged);
}
}
