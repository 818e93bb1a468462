/*
 * Wraps a snapshot component and, when its TakeSnapshot returns early, sleeps on the calling
 * thread for the rest of the lower bound. The other calls go straight to the component.
 */
#include "Snapshots/SnapshotableWithLowerBoundExecTime.h"

#include <thread>

namespace Korvel::Rv::Module::Screenshoting
{
// The clock and the sleeper can be replaced, so the wait can be checked without real time passing;
// an empty function selects the default.
SnapshotableWithLowerBoundExecTime::SnapshotableWithLowerBoundExecTime(const std::shared_ptr<ISnapshotable>& component,
                                                                       bool skip, Clock clock, Sleeper sleeper)
    : m_component(component)
    , m_skip(skip)
    , m_clock(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now))
    , m_sleeper(sleeper ? std::move(sleeper)
                        : Sleeper([](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }))
{
}

SnapshotableWithLowerBoundExecTime::~SnapshotableWithLowerBoundExecTime() = default;

bool SnapshotableWithLowerBoundExecTime::HasSnapshot() const
{
    return m_component->HasSnapshot();
}

void SnapshotableWithLowerBoundExecTime::TakeSnapshot()
{
    if (m_skip)
    {
        m_component->TakeSnapshot();
        return;
    }
    // A monotonic clock: a wall-clock step during the snapshot must not stretch or cut the wait.
    const auto start = m_clock();
    m_component->TakeSnapshot();
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(m_clock() - start);
    if (elapsed >= LOWER_BOUND)
        return;
    // Cutting the elapsed time to whole milliseconds rounds the wait up, so the total does not
    // fall short: 120.7 ms counts as 120, the wait is 180 ms and the sum 300.7 ms.
    const auto remaining = LOWER_BOUND - std::chrono::duration_cast<std::chrono::milliseconds>(elapsed);
    if (remaining.count() > 0)
        m_sleeper(remaining);
}

void SnapshotableWithLowerBoundExecTime::DeleteSnapshot()
{
    m_component->DeleteSnapshot();
}
}
