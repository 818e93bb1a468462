#pragma once

#include <Korvel/Rv/Sharing/LifetimeGuard.h>

#include <QElapsedTimer>
#include <QTime>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Korvel::Rv::Service::Sharing
{
// Elapsed and remaining time of an upload, for display: both lie between 00:00:00 and
// 23:59:59.999, whatever percentage the client reports.
struct UploadTimes
{
    QTime elapsed;
    QTime remained;
};

// Remaining = elapsed × (100 − percent) / percent, truncated; 0 at 0 %. A percentage outside
// 0..100 or a time beyond a day is held to the display range and its raw value logged.
UploadTimes UploadTimesOf(std::int64_t elapsedMs, int percent);

// The running uploads of one upload logic: the busy flag that lets one upload run at a time,
// the tickets with their start clocks, and the guard that callbacks check before touching the
// logic. All calls come on the GUI thread.
class UploadTracker
{
public:
    using Ticket = std::int64_t;
    using Clock = std::function<std::int64_t()>;

    // `clock` gives milliseconds since some fixed point; the default is a monotonic clock.
    explicit UploadTracker(Clock clock = {});

    bool IsBusy() const { return m_busy; }
    // Marks an upload as running from now on, with its clock started.
    void Start(Ticket ticket);
    // Forgets the ticket and frees the busy flag.
    void Finish(Ticket ticket);

    bool Has(Ticket ticket) const { return m_started.count(ticket) != 0; }
    bool IsEmpty() const { return m_started.empty(); }
    std::vector<Ticket> Tickets() const;
    std::int64_t ElapsedMs(Ticket ticket) const;

    LifetimeGuard::Token Watch() const { return m_guard.Watch(); }

private:
    Clock m_clock;
    bool m_busy = false;
    std::map<Ticket, std::int64_t> m_started;
    LifetimeGuard m_guard;
};
}
