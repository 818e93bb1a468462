#pragma once

#include "Capture/CaptureSourceProxy.h"

#include <cstdint>

namespace Korvel::Rv
{
// Holds each frame back by one read and gives it the duration up to the next frame's time stamp;
// the last frame before the end gets the last measured duration (30000 µs when none was
// measured), unless its own is shorter: a frame the stop cut short keeps the time it had, so
// that the recording's last picture ends where the recording does. Frames whose successor is not
// later keep their own duration.
//
// With a first-frame duration (> 0, the frame interval of a paced source) the first frame leaves
// at once with that duration instead of waiting for the second frame, so that a recording does
// not start one frame late for every corrector in its chain; holding back starts with the second.
class CaptureSourceDurationCorrector : public CaptureSourceProxy<IVideoCaptureSource>
{
public:
    static constexpr std::int64_t kInitialDuration = 30000;

    explicit CaptureSourceDurationCorrector(boost::intrusive_ptr<IVideoCaptureSource> inner,
                                            std::int64_t firstFrameDuration = 0);

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;

private:
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> m_held;
    std::int64_t m_lastDuration = kInitialDuration;
    bool m_measured = false;
    const std::int64_t m_firstFrameDuration;
    bool m_firstDelivered = false;
};
}
