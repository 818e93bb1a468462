#include "Korvel/Rv/Scheduler/Scheduler.h"

#include "RecordSchedulePost.h"

#include "Korvel/App/IPowerManager.h"
#include "Korvel/App/ModalState.h"
#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Time/IDurationTimer.h"
#include "Korvel/Time/ISystemClock.h"

#include <glog/logging.h>

#include <algorithm>
#include <exception>

namespace Korvel::Rv
{
namespace
{
constexpr std::chrono::microseconds TICK{std::chrono::seconds(1)};
// How long before a start the outside request goes out, and how late a start may still run.
constexpr std::chrono::microseconds WARNING_AHEAD{std::chrono::seconds(60)};
constexpr std::chrono::microseconds START_GRACE = SCHEDULED_START_GRACE;

struct Entry
{
    RecordTime record;
    bool warned = false;
    // Due, but waiting for a dialog or menu to close.
    bool held = false;
};

// Takes from `stored` every record equal to one of `gone`; true when one was taken.
bool RemoveRecords(std::vector<RecordTime>& stored, const std::vector<RecordTime>& gone)
{
    const auto end = std::remove_if(stored.begin(), stored.end(), [&gone](const RecordTime& record) {
        return std::find(gone.begin(), gone.end(), record) != gone.end();
    });
    const bool removed = end != stored.end();
    stored.erase(end, stored.end());
    return removed;
}
}

struct Scheduler::Impl
{
    Korvel::NotNull<std::shared_ptr<ICaptureSchedulerSettings>> settings;
    // Kept for the settings of the user interface; the scheduler reads none of them.
    Korvel::NotNull<std::shared_ptr<IUiSettings>> uiSettings;
    Korvel::NotNull<std::shared_ptr<ExternalStimulus::IGateway>> gateway;
    Korvel::NotNull<std::shared_ptr<App::IPowerManager>> powerManager;
    Korvel::NotNull<std::shared_ptr<Time::ISystemClock>> clock;
    Korvel::NotNull<std::shared_ptr<Time::IDurationTimer>> timer;
    Core::EventHandlerList<ISchedulerObserver, Core::SyncExecutePolicy> observers;
    bool enabled = false;
    // Earliest start first.
    std::vector<Entry> schedule;
    bool sleepPrevented = false;
    // A recording of the program is running (as the recording module reports it).
    bool recordingUnderWay = false;

    Impl(const std::shared_ptr<ICaptureSchedulerSettings>& schedulerSettings,
         const std::shared_ptr<IUiSettings>& userInterfaceSettings,
         const std::shared_ptr<ExternalStimulus::IGateway>& stimulusGateway,
         const std::shared_ptr<App::IPowerManager>& power, const std::shared_ptr<Time::ISystemClock>& systemClock,
         const std::shared_ptr<Time::IDurationTimer>& durationTimer)
        : settings(schedulerSettings)
        , uiSettings(userInterfaceSettings)
        , gateway(stimulusGateway)
        , powerManager(power)
        , clock(systemClock)
        , timer(durationTimer)
    {
    }

    ~Impl()
    {
        timer->Stop();
        if (sleepPrevented)
            powerManager->AllowSleep();
    }

    std::vector<RecordTime> Records() const
    {
        std::vector<RecordTime> records;
        records.reserve(schedule.size());
        for (const Entry& entry : schedule)
            records.push_back(entry.record);
        return records;
    }

    // A record that stays keeps its warning, so handing the same schedule again warns nobody twice.
    void ReplaceSchedule(const std::vector<RecordTime>& records)
    {
        std::vector<Entry> entries;
        entries.reserve(records.size());
        for (const RecordTime& record : records)
        {
            const auto previous = std::find_if(schedule.begin(), schedule.end(), [&record](const Entry& entry) {
                return entry.warned && entry.record == record;
            });
            entries.push_back({record, previous != schedule.end()});
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& left, const Entry& right) { return left.record.start < right.record.start; });
        schedule = std::move(entries);
        UpdateSleepHold();
        UpdateTimer();
    }

    void SetEnabled(bool on)
    {
        enabled = on;
        UpdateSleepHold();
        UpdateTimer();
    }

    // The computer stays awake while an announced record waits for its start.
    void UpdateSleepHold()
    {
        const bool wanted =
            enabled && std::any_of(schedule.begin(), schedule.end(), [](const Entry& entry) { return entry.warned; });
        if (wanted && !sleepPrevented)
            powerManager->PreventSleep();
        else if (!wanted && sleepPrevented)
            powerManager->AllowSleep();
        sleepPrevented = wanted;
    }

    void UpdateTimer()
    {
        const bool wanted = enabled && !schedule.empty();
        if (wanted && !timer->IsActive())
            timer->Start(TICK, [this](Time::ITimer::FinishReason reason) { OnTimer(reason); });
        else if (!wanted && timer->IsActive())
            timer->Stop();
    }

    void OnTimer(Time::ITimer::FinishReason reason)
    {
        if (reason == Time::ITimer::Stopped)
            return;
        // The tick runs from the event loop, which must not see an observer's exception.
        try
        {
            Tick();
        }
        catch (const std::exception& error)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << error.what();
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": unknown exception";
        }
        UpdateTimer();
    }

    void Tick()
    {
        if (!enabled)
            return;
        const Time::IClock::time_point now = clock->Now();
        // A start due while the user answers a dialog or uses a menu waits for its end (within
        // the grace time, else it is missed): starting beneath the box would change the program
        // under the code that waits for the answer.
        const bool held = App::IsInModalState();
        std::vector<RecordTime> dropped;
        std::vector<RecordTime> due;
        std::vector<RecordTime> announced;
        std::vector<Entry> kept;
        for (Entry& entry : schedule)
        {
            if (entry.record.start + START_GRACE < now)
                dropped.push_back(entry.record);
            else if (entry.record.start <= now && !held)
                due.push_back(entry.record);
            else if (entry.record.start <= now)
            {
                if (!entry.held)
                    LOG(INFO) << __PRETTY_FUNCTION__ << ": scheduled recording \"" << entry.record.title.toStdString()
                              << "\" waits until the open dialog or menu is closed";
                entry.held = true;
                kept.push_back(entry);
            }
            else
            {
                if (!entry.warned && entry.record.start - WARNING_AHEAD <= now)
                {
                    entry.warned = true;
                    announced.push_back(entry.record);
                }
                kept.push_back(entry);
            }
        }
        if (dropped.empty() && due.empty() && announced.empty())
            return;

        // The state is final before anybody hears of it: the stored schedule's observers hand
        // the schedule back to this scheduler, and observers of a start may ask for it.
        schedule = std::move(kept);
        for (const RecordTime& record : dropped)
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": scheduled recording \"" << record.title.toStdString()
                         << "\" was missed and is dropped";
        if (!dropped.empty() || !due.empty())
        {
            std::vector<RecordTime> gone = dropped;
            gone.insert(gone.end(), due.begin(), due.end());
            std::vector<RecordTime> stored = settings->GetSchedule();
            if (RemoveRecords(stored, gone))
                settings->SetSchedule(stored);
        }
        for (const RecordTime& record : announced)
        {
            LOG(INFO) << __PRETTY_FUNCTION__ << ": scheduled recording \"" << record.title.toStdString()
                      << "\" starts in a minute";
            PostRecordSchedule(*gateway, record);
        }
        if (!announced.empty())
            UpdateSleepHold();
        for (const RecordTime& record : due)
        {
            if (recordingUnderWay)
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": scheduled recording \"" << record.title.toStdString()
                             << "\" falls due while another recording is under way";
            else
                LOG(INFO) << __PRETTY_FUNCTION__ << ": scheduled recording \"" << record.title.toStdString()
                          << "\" starts";
            observers.PerformAll(&ISchedulerObserver::OnCaptureStartByScheduler, record);
        }
        // Released only after the observers have started the recording.
        UpdateSleepHold();
    }
};

Scheduler::Scheduler(const std::shared_ptr<ICaptureSchedulerSettings>& settings,
                     const std::shared_ptr<IUiSettings>& uiSettings,
                     const std::shared_ptr<ExternalStimulus::IGateway>& gateway,
                     const std::shared_ptr<App::IPowerManager>& powerManager,
                     const std::shared_ptr<Time::ISystemClock>& clock,
                     const std::shared_ptr<Time::IDurationTimer>& timer)
    : m_impl(new Impl(settings, uiSettings, gateway, powerManager, clock, timer))
{
    m_impl->enabled = m_impl->settings->IsSchedulerEnabled();
    m_impl->ReplaceSchedule(m_impl->settings->GetSchedule());
}

Scheduler::~Scheduler() = default;

void Scheduler::RegisterEventHandler(ISchedulerObserver* observer)
{
    m_impl->observers.RegisterEventHandler(observer);
}

void Scheduler::UnregisterEventHandler(ISchedulerObserver* observer)
{
    m_impl->observers.UnregisterEventHandler(observer);
}

bool Scheduler::IsEnabled() const
{
    return m_impl->enabled;
}

void Scheduler::SetEnabled(bool enabled)
{
    m_impl->SetEnabled(enabled);
}

std::vector<RecordTime> Scheduler::GetSchedule() const
{
    return m_impl->Records();
}

void Scheduler::SetSchedule(const std::vector<RecordTime>& schedule)
{
    m_impl->ReplaceSchedule(schedule);
}

void Scheduler::OnRecordingStarted()
{
    m_impl->recordingUnderWay = true;
}

void Scheduler::OnRecordingEnded()
{
    m_impl->recordingUnderWay = false;
}

bool Scheduler::IsRecordingUnderWay() const
{
    return m_impl->recordingUnderWay;
}
}
