/*
 * Watches the stored schedule and shows a desktop notification for each record that comes within a
 * minute of its start. The settings' callbacks refresh local copies of the flag and the schedule,
 * and UpdateTimer then starts or stops a one-second timer to match. Each tick compares the records
 * with the clock and shows those not announced yet. The list of announced keys links the ticks: it
 * prevents repeats and is pruned whenever the schedule changes.
 */
#include "Korvel/Rv/Scheduler/NotificationHelper.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/DesktopNotification/Notification.h"
#include "Korvel/DesktopNotification/Presenter.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettings.h"
#include "Korvel/Time/IDurationTimer.h"
#include "Korvel/Time/Qt/DurationTimer.h"
#include "Korvel/Time/SystemClock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <glog/logging.h>

#include <algorithm>
#include <utility>

namespace Korvel::Rv
{
namespace
{
constexpr std::chrono::microseconds TICK{std::chrono::seconds(1)};
constexpr std::chrono::microseconds ANNOUNCE_AHEAD{std::chrono::seconds(60)};
constexpr int NOTIFICATION_TIMEOUT_MS = 10000;
constexpr int NOTIFICATIONS_SHOWN = 1;
const char* const PRESENTER_NAME = "SchedulerNotifications";

// A record is known by its title and start; an edited record is a new one.
using RecordKey = std::pair<QString, Time::IClock::time_point>;

// A change to any other field of a record leaves its key the same, so it is not announced again.
RecordKey KeyOf(const RecordTime& record)
{
    return {record.title, record.start};
}
}

struct NotificationHelper::Impl : ICaptureSchedulerSettingsObserver
{
    // Must stay declared before enabled and schedule, whose initializers read through it.
    Korvel::NotNull<std::shared_ptr<ICaptureSchedulerSettings>> settings;
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customization;
    Korvel::NotNull<std::shared_ptr<App::ILookAndFeelManager>> lookAndFeel;
    Korvel::NotNull<std::shared_ptr<Time::ISystemClock>> clock;
    Korvel::NotNull<std::shared_ptr<Time::IDurationTimer>> timer;
    std::shared_ptr<DesktopNotification::IPresenter> presenter;
    bool enabled = false;
    std::vector<RecordTime> schedule;
    // Held in memory only, so a helper created anew during a record's last minute announces that
    // record again.
    std::vector<RecordKey> announced;

    Impl(const std::shared_ptr<ICaptureSchedulerSettings>& schedulerSettings,
         const std::shared_ptr<App::ICustomizationManager>& customizationManager,
         const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeelManager,
         const std::shared_ptr<Time::ISystemClock>& systemClock, const std::shared_ptr<Time::IDurationTimer>& durationTimer)
        : settings(schedulerSettings)
        , customization(customizationManager)
        , lookAndFeel(lookAndFeelManager)
        , clock(systemClock ? systemClock : std::make_shared<Time::SystemClock>())
        , timer(durationTimer ? durationTimer : std::make_shared<Time::Qt::DurationTimer>())
        , presenter(DesktopNotification::Presenter::Factory::GetInstance().CreateNativePresenterOrCustomWithParams(
              NOTIFICATION_TIMEOUT_MS, NOTIFICATIONS_SHOWN, PRESENTER_NAME))
        , enabled(settings->IsSchedulerEnabled())
        , schedule(settings->GetSchedule())
    {
        settings->RegisterEventHandler(this);
        UpdateTimer();
    }

    ~Impl() override
    {
        // The settings and the timer are shared and may outlive this object, and the timer's
        // callback holds a plain pointer to it. Unsubscribing comes first, so that no change can
        // start the timer again after the stop.
        settings->UnregisterEventHandler(this);
        timer->Stop();
    }

    void OnSchedulerEnabledChanged(bool on) override
    {
        // The announced keys stay, so switching off and on again within the last minute repeats
        // nothing.
        enabled = on;
        UpdateTimer();
    }

    void OnScheduleTimeChanged(const std::vector<RecordTime>& records) override
    {
        schedule = records;
        // Forget the announcements of records that are gone, so the list does not grow.
        announced.erase(std::remove_if(announced.begin(), announced.end(),
                                       [this](const RecordKey& key) {
                                           // Moving a record from 12:00 to 12:05 drops the key for
                                           // 12:00, and the new start gets an announcement of its
                                           // own.
                                           return std::none_of(schedule.begin(), schedule.end(),
                                                               [&key](const RecordTime& record) {
                                                                   return KeyOf(record) == key;
                                                               });
                                       }),
                        announced.end());
        UpdateTimer();
    }

    void UpdateTimer()
    {
        const bool wanted = enabled && !schedule.empty();
        // The check for an active timer keeps a schedule change from restarting a tick that is
        // already running.
        if (wanted && !timer->IsActive())
            timer->Start(TICK, [this](Time::ITimer::FinishReason reason) { OnTimer(reason); });
        else if (!wanted && timer->IsActive())
            timer->Stop();
    }

    void OnTimer(Time::ITimer::FinishReason reason)
    {
        // During destruction the flag may still be on with records left; going on to UpdateTimer
        // after a stop would then start the timer again.
        if (reason == Time::ITimer::Stopped)
            return;
        AnnounceComingRecords();
        UpdateTimer();
    }

    void AnnounceComingRecords()
    {
        const Time::IClock::time_point now = clock->Now();
        for (const RecordTime& record : schedule)
        {
            // Lets a record through when start - 60 s <= now < start. For a start at 12:00:00, a
            // tick at 11:58:59 is too early, 11:59:00 announces and 12:00:00 is too late. A record
            // added 20 seconds before its start is announced at the next tick.
            if (record.start <= now || now < record.start - ANNOUNCE_AHEAD)
                continue;
            const RecordKey key = KeyOf(record);
            if (std::find(announced.begin(), announced.end(), key) != announced.end())
                continue;
            // Noted before it is shown, so an exception from Announce does not make the next tick
            // try the same record again.
            announced.push_back(key);
            Announce(record);
        }
    }

    void Announce(const RecordTime& record)
    {
        const QLocale locale(QString::fromStdString(lookAndFeel->GetCurrentLocale()));
        // This gives local time, and the pattern below has no AM/PM mark, so six in the evening
        // reads 18:00.
        const QDateTime start = QDateTime::fromSecsSinceEpoch(clock->ToTimeT(record.start));
        const QString text = QCoreApplication::translate("NotificationHelper", "A recording is scheduled for %1")
                                 .arg(locale.toString(start.time(), QStringLiteral("hh:mm")));
        LOG(INFO) << __PRETTY_FUNCTION__ << ": " << text.toStdString();
        presenter->ShowNotification(std::make_shared<DesktopNotification::Notification::Information>(
            QString::fromStdString(customization->GetProductNameWithOrganization()), text));
    }
};

NotificationHelper::NotificationHelper(const std::shared_ptr<ICaptureSchedulerSettings>& settings,
                                       const std::shared_ptr<App::ICustomizationManager>& customization,
                                       const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                                       const std::shared_ptr<Time::ISystemClock>& clock,
                                       const std::shared_ptr<Time::IDurationTimer>& timer)
    : m_impl(new Impl(settings, customization, lookAndFeel, clock, timer))
{
}

NotificationHelper::~NotificationHelper() = default;
}
