#pragma once

#include "Capture/ICaptureClock.h"
#include "Capture/Screen/VideoSourceDecorator.h"

#include "Korvel/PropagateConstPtr.h"

#include <chrono>
#include <functional>
#include <memory>

namespace Korvel::Rv
{
// Paces frame delivery to the recording's frame rate: each frame is held back until one frame
// interval after the previous frame's time stamp. A source that is already late is not waited
// for, and the first frame is never delayed. A frame rate below 1 means no pacing. Frame slots a
// late source missed entirely (it fell behind by more than an interval) are counted as dropped
// frames in the statistics ("Skipped").
class VideoCaptureSourceFPSLimiter : public VideoSourceDecorator
{
public:
    // Blocks the calling thread for the given time.
    using Sleeper = std::function<void(std::chrono::microseconds)>;

    // A null clock throws std::logic_error. Without a sleeper the thread sleeps until the turn
    // comes or the source is stopped, whichever is first.
    VideoCaptureSourceFPSLimiter(const boost::intrusive_ptr<IVideoCaptureSource>& inner,
                                 const std::shared_ptr<const ICaptureClock>& clock, Sleeper sleeper = {});
    ~VideoCaptureSourceFPSLimiter() override;

    void SetSettings(const CaptureSettings& settings, const Provider& provider) override;
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;
    void StartCapture() override;
    // Ends a read's wait for its turn, stops the inner source and logs the frame slots missed so
    // far, if any.
    void StopCapture() override;
    // The inner source's statistics and "Skipped": the frame slots missed so far (count).
    Korvel::Core::Property GetStatistic() const override;

    // Microseconds between frames at this rate; 0 (no pacing) below 1 frame per second.
    static std::int64_t FrameInterval(double frameRate);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
