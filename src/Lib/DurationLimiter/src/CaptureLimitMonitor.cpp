#include "DurationLimiter/CaptureLimitMonitor.h"

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/NotNull.h"
#include "Capture/ICaptureController.h"
#include "Korvel/Rv/InstanceRegistry.h"
#include "Korvel/Time/IDurationTimer.h"

#include <glog/logging.h>

#include <map>
#include <mutex>
#include <optional>

namespace Korvel::Rv
{
namespace
{
// One check a second whatever the limits: a limit is reached on the first check at which the
// recording is as long, so within a second after it is due.
constexpr std::chrono::microseconds CHECK_INTERVAL{1000000};
}

IDurationLimiterObserver::~IDurationLimiterObserver() = default;
IDurationLimiter::~IDurationLimiter() = default;

struct CaptureLimitMonitor::Impl
{
    Korvel::Core::EventHandlerList<IDurationLimiterObserver, Korvel::Core::SyncExecutePolicy> observers;
    std::mutex limitsMutex;
    Korvel::NotNull<std::shared_ptr<Korvel::Time::IDurationTimer>> timer;
    std::weak_ptr<const ICaptureInfo> captureInfo;
    std::map<CaptureDurationLimit, std::chrono::microseconds> limits;
    AutoInstanceRegistrator registration;

    Impl(const std::shared_ptr<Korvel::Time::IDurationTimer>& durationTimer, IDurationLimiter* monitor)
        : timer(durationTimer)
        , registration(monitor)
    {
    }

    void StartTimer()
    {
        timer->Start(CHECK_INTERVAL, [this](Korvel::Time::ITimer::FinishReason reason) { Check(reason); });
    }

    void Check(Korvel::Time::ITimer::FinishReason reason)
    {
        if (reason == Korvel::Time::ITimer::Stopped)
            return;
        if (NotifyReachedLimit())
            return;
        StartTimer();
    }

    // The first limit, in kind order, that the recording has reached.
    std::optional<CaptureDurationLimit> ReachedLimit()
    {
        const std::shared_ptr<const ICaptureInfo> info = captureInfo.lock();
        const std::lock_guard<std::mutex> lock(limitsMutex);
        if (!info || limits.empty())
            return std::nullopt;
        const std::chrono::microseconds length = info->GetCaptureDuration();
        for (const auto& [kind, duration] : limits)
        {
            if (duration <= length)
                return kind;
        }
        return std::nullopt;
    }

    // Observers are told with the mutex released: the natural observer stops the recording,
    // which changes the limits.
    bool NotifyReachedLimit()
    {
        const std::optional<CaptureDurationLimit> reached = ReachedLimit();
        if (!reached)
            return false;
        observers.PerformAll(&IDurationLimiterObserver::OnBeforeCaptureTimeLimitExceeded, *reached);
        observers.PerformAll(&IDurationLimiterObserver::OnCaptureTimeLimitExceeded, *reached);
        return true;
    }
};

CaptureLimitMonitor::CaptureLimitMonitor(const std::shared_ptr<Korvel::Time::IDurationTimer>& timer)
    : m_impl(new Impl(timer, this))
{
}

CaptureLimitMonitor::~CaptureLimitMonitor()
{
    m_impl->timer->Stop();
    const std::lock_guard<std::mutex> lock(m_impl->limitsMutex);
    m_impl->limits.clear();
}

void CaptureLimitMonitor::RegisterEventHandler(IDurationLimiterObserver* observer)
{
    m_impl->observers.RegisterEventHandler(observer);
}

void CaptureLimitMonitor::UnregisterEventHandler(IDurationLimiterObserver* observer)
{
    m_impl->observers.UnregisterEventHandler(observer);
}

void CaptureLimitMonitor::StartMonitoring(const std::shared_ptr<const ICaptureInfo>& captureInfo)
{
    m_impl->captureInfo = captureInfo;
    m_impl->StartTimer();
}

void CaptureLimitMonitor::StopMonitoring()
{
    m_impl->timer->Stop();
    const std::lock_guard<std::mutex> lock(m_impl->limitsMutex);
    m_impl->limits.clear();
}

void CaptureLimitMonitor::RegisterLimit(const CaptureLimitInfo& limit)
{
    if (limit.duration <= std::chrono::microseconds::zero())
    {
        LOG(WARNING) << "virtual void Korvel::Rv::CaptureLimitMonitor::RegisterLimit(const Korvel::Rv::CaptureLimitInfo &)"
                     << ": " << "Got invalid limit duration";
        return;
    }
    const std::lock_guard<std::mutex> lock(m_impl->limitsMutex);
    if (limit.kind == ScheduledStop)
        m_impl->limits.erase(UserDurationLimit);
    if (limit.kind == UserDurationLimit && m_impl->limits.count(ScheduledStop))
        return;
    m_impl->limits[limit.kind] = limit.duration;
}

void CaptureLimitMonitor::UnregisterLimits(CaptureDurationLimit kind)
{
    const std::lock_guard<std::mutex> lock(m_impl->limitsMutex);
    m_impl->limits.erase(kind);
}
}
