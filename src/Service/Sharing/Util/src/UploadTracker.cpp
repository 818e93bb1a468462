/*
 * Measures how long uploads have been running and turns elapsed time and percent into displayable
 * times. Start stores the clock reading under a ticket, and ElapsedMs subtracts it from the
 * current reading until Finish removes it.
 */
#include "Korvel/Rv/Sharing/UploadTracker.h"

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Rv::Service::Sharing
{
namespace
{
constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;

QTime TimeOfDay(std::int64_t ms)
{
    // QTime wraps around at midnight, so longer times are held at 23:59:59.999 and negative ones
    // at 0.
    return QTime(0, 0, 0, 0).addMSecs(static_cast<int>(std::clamp<std::int64_t>(ms, 0, DAY_MS - 1)));
}
}

UploadTimes UploadTimesOf(std::int64_t elapsedMs, int percent)
{
    const int shown = std::clamp(percent, 0, 100);
    // Assumes an even speed: 30000 ms at 25 percent give 30000 * 75 / 25 = 90000 ms left. At 0
    // percent this would divide by zero, so 0 is used.
    const std::int64_t remained = shown == 0 ? 0 : elapsedMs * (100 - shown) / shown;
    if (shown != percent || elapsedMs < 0 || elapsedMs >= DAY_MS || remained >= DAY_MS)
        LOG(WARNING) << "Upload progress out of display range: percent=" << percent << ", elapsedMs=" << elapsedMs
                     << ", remainedMs=" << (percent == 0 ? 0 : elapsedMs * (100 - percent) / percent);
    return {TimeOfDay(elapsedMs), TimeOfDay(remained)};
}

UploadTracker::UploadTracker(Clock clock)
    : m_clock(std::move(clock))
{
    if (!m_clock)
    {
        // The lambda shares ownership of the timer, which keeps it alive beyond the constructor.
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
}

void UploadTracker::Start(Ticket ticket)
{
    m_busy = true;
    m_started[ticket] = m_clock();
}

void UploadTracker::Finish(Ticket ticket)
{
    m_started.erase(ticket);
    m_busy = false;
}

std::vector<UploadTracker::Ticket> UploadTracker::Tickets() const
{
    std::vector<Ticket> tickets;
    for (const auto& entry : m_started)
        tickets.push_back(entry.first);
    return tickets;
}

std::int64_t UploadTracker::ElapsedMs(Ticket ticket) const
{
    const auto found = m_started.find(ticket);
    return found == m_started.end() ? 0 : m_clock() - found->second;
}
}
