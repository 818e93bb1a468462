#pragma once

#include "Korvel/PixFmt.h"
#include "Korvel/Proc/DataVideoFF.h"
#include "Korvel/PropagateConstPtr.h"

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>

namespace Korvel::CaptuRE
{
// Turns the pictures a camera delivers (MJPEG, YUYV or NV12, by V4L2 fourcc; fourcc 0 for
// B, G, R, A memory) into frames of one pixel format and size (pictures of another size are scaled).
class FrameConverter
{
public:
    // std::invalid_argument when the fourcc or the target pixel format is not supported.
    // The camera's pictures are `sourceWidth` x `sourceHeight` (MJPEG pictures carry their own size).
    FrameConverter(std::uint32_t fourcc, std::uint32_t sourceWidth, std::uint32_t sourceHeight, std::uint32_t width,
                   std::uint32_t height, Korvel::PixFmt target);
    ~FrameConverter();

    // `bytesPerLine` 0 means the format's natural row length. A picture that is too short or
    // cannot be decoded throws std::runtime_error.
    boost::intrusive_ptr<Korvel::Proc::DataVideoFF> Convert(const std::uint8_t* data, std::size_t size,
                                                            std::uint32_t bytesPerLine);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
