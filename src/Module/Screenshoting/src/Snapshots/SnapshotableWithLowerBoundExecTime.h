#pragma once

#include "ScreenshotTaker/ISnapshotable.h"

#include "Korvel/NotNull.h"

#include <chrono>
#include <functional>
#include <memory>

namespace Korvel::Rv::Module::Screenshoting
{
// Holds a snapshot of the wrapped component to at least 300 ms, so that the program's own
// windows have gone from the screen before a grabber that cannot leave them out has finished.
// A slow snapshot adds nothing. With the skip flag no floor applies.
class SnapshotableWithLowerBoundExecTime : public ISnapshotable
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Sleeper = std::function<void(std::chrono::milliseconds)>;

    static constexpr std::chrono::milliseconds LOWER_BOUND{300};

    // Throws std::logic_error for a null component. The clock and the sleeper default to the
    // steady clock and std::this_thread::sleep_for.
    SnapshotableWithLowerBoundExecTime(const std::shared_ptr<ISnapshotable>& component, bool skip,
                                       Clock clock = {}, Sleeper sleeper = {});
    ~SnapshotableWithLowerBoundExecTime() override;

    bool HasSnapshot() const override;
    void TakeSnapshot() override;
    void DeleteSnapshot() override;

private:
    Korvel::NotNull<std::shared_ptr<ISnapshotable>> m_component;
    bool m_skip;
    Clock m_clock;
    Sleeper m_sleeper;
};
}
