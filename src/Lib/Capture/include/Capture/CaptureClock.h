#pragma once

#include "Capture/ICaptureClock.h"

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Rv
{
// Keeps the start of a recording and its pauses over a chronometer. Start counts everything
// before it as one pause, so sources cut away what they captured before the start.
// Every member is safe to call from any thread.
class CaptureClock : public virtual ICaptureClock
{
public:
    explicit CaptureClock(std::shared_ptr<Korvel::Time::IChronometer> chronometer);
    ~CaptureClock() override;

    time_point Now() const override;
    std::chrono::microseconds GetCurrentTimeStamp() const override;
    time_point GetStartTime() const override;
    std::chrono::microseconds GetDuration() const override;
    Pauses GetAllPauses() const override;
    Pauses GetIntersectionPauses(std::chrono::microseconds from, std::chrono::microseconds to) const override;

    void Start();
    // Opens a pause.
    void Pause();
    // Closes the last pause; nothing when no pause is open.
    void Resume();
    // Forgets the start and every pause.
    void Stop();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
