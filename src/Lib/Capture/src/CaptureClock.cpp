/*
 * Measures recorded time as the time since the start less the pauses. Start opens the pause list
 * with the stretch before the recording, Pause appends an entry with end zero, Resume fills that
 * end in, and Stop forgets everything. Elapsed time comes from Now() and pauses from the
 * chronometer's stamps, so a duration needs both readings.
 */
#include "Capture/CaptureClock.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace Korvel::Rv
{
struct CaptureClock::Impl
{
    explicit Impl(std::shared_ptr<Korvel::Time::IChronometer> source)
        : chronometer(std::move(source))
    {
        // Rejected here because the methods use the chronometer without a check.
        if (!chronometer)
            throw std::invalid_argument("CaptureClock: the chronometer is null");
    }

    std::shared_ptr<Korvel::Time::IChronometer> chronometer;
    // Both guarded by the mutex: sources read them on their capture threads while the controller
    // starts, pauses and stops the clock.
    std::optional<time_point> startTime;
    // Begin and end stamps in the order they were added; an end of zero marks a pause still open.
    Pauses pauses;
    mutable std::mutex mutex;
};

CaptureClock::CaptureClock(std::shared_ptr<Korvel::Time::IChronometer> chronometer)
    : m_impl(new Impl(std::move(chronometer)))
{
}

CaptureClock::~CaptureClock() = default;

CaptureClock::time_point CaptureClock::Now() const
{
    return m_impl->chronometer->Now();
}

std::chrono::microseconds CaptureClock::GetCurrentTimeStamp() const
{
    return m_impl->chronometer->GetCurrentTimeStamp();
}

CaptureClock::time_point CaptureClock::GetStartTime() const
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        if (m_impl->startTime)
            return *m_impl->startTime;
    }
    // A clock that is not started gives the current time instead of failing.
    return Now();
}

std::chrono::microseconds CaptureClock::GetDuration() const
{
    time_point start;
    time_point now;
    std::chrono::microseconds stamp;
    Pauses pauses;
    {
        // The time is read with the pauses: read after them, it could lie past a pause that
        // began meanwhile and count that pause as recorded time.
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        if (!m_impl->startTime)
            return std::chrono::microseconds(0);
        start = *m_impl->startTime;
        pauses = m_impl->pauses;
        now = Now();
        stamp = GetCurrentTimeStamp();
    }

    // The first pause is the time before the start.
    if (!pauses.empty())
        pauses.erase(pauses.begin());
    // Only the copy is closed, at the current stamp, so the duration stands still while the pause
    // lasts.
    if (!pauses.empty() && pauses.back().second.count() == 0)
        pauses.back().second = stamp;

    // Example: started at 10 s, paused from 15 s to 18 s and asked at 20 s, 10 s elapsed less 3 s
    // paused gives 7 s.
    const std::chrono::microseconds elapsed = now - start;
    std::chrono::microseconds paused(0);
    for (const auto& pause : pauses)
        paused += pause.second - pause.first;
    // The two readings are taken one after the other, so the pauses may slightly exceed the
    // elapsed time; the bound keeps the result from going below zero.
    return elapsed - std::min(paused, elapsed);
}

CaptureClock::Pauses CaptureClock::GetAllPauses() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->pauses;
}

CaptureClock::Pauses CaptureClock::GetIntersectionPauses(std::chrono::microseconds from,
                                                         std::chrono::microseconds to) const
{
    Pauses result;
    for (const auto& [begin, end] : GetAllPauses())
    {
        const bool open = end.count() == 0;
        // Pauses that merely touch the range are left out.
        if (begin >= to || (!open && end <= from))
            continue;
        // Closed pauses are returned whole: for 10 to 20, a pause of 5 to 12 stays 5 to 12, while
        // an open one from 15 becomes 15 to 20.
        result.emplace_back(begin, open ? to : end);
    }
    return result;
}

void CaptureClock::Start()
{
    const time_point now = Now();
    const std::chrono::microseconds stamp = GetCurrentTimeStamp();
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->startTime = now;
    m_impl->pauses.clear();
    m_impl->pauses.emplace_back(std::chrono::microseconds(0), stamp);
}

void CaptureClock::Pause()
{
    const std::chrono::microseconds stamp = GetCurrentTimeStamp();
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->pauses.emplace_back(stamp, std::chrono::microseconds(0));
}

void CaptureClock::Resume()
{
    const std::chrono::microseconds stamp = GetCurrentTimeStamp();
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Without an open pause this does nothing; otherwise a stray call would stretch a finished
    // pause up to now.
    if (!m_impl->pauses.empty() && m_impl->pauses.back().second.count() == 0)
        m_impl->pauses.back().second = stamp;
}

void CaptureClock::Stop()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->pauses.clear();
    m_impl->startTime.reset();
}
}
