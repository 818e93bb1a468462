#pragma once

#include "Capture/CaptureSourceProxy.h"

#include <cstdint>

namespace Korvel::Rv
{
// Holds each frame back by one read and gives it the duration up to the next frame's time stamp;
// the last frame before the end gets the last measured duration (30000 µs when none was
// measured). Frames whose successor is not later keep their own duration.
class CaptureSourceDurationCorrector : public CaptureSourceProxy<IVideoCaptureSource>
{
public:
    static constexpr std::int64_t kInitialDuration = 30000;

    explicit CaptureSourceDurationCorrector(boost::intrusive_ptr<IVideoCaptureSource> inner);

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;

private:
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> m_held;
    std::int64_t m_lastDuration = kInitialDuration;
};
}
