/*
 * Trims frames to even sides and reports a format with the same trimmed size, so that consumers
 * set up from the format match the frames they read.
 */
#include "Capture/Screen/VideoCaptureSourceWithOddCrop.h"

#include <cstdint>

namespace Korvel::Rv
{
namespace
{
// The even size at or below `size`; a side of 1 stays 1, since no frame can be empty.
std::uint32_t EvenSize(std::uint32_t size)
{
    // Clears the lowest bit: 1081 becomes 1080, and 1080 stays.
    return size > 1 ? size & ~1u : size;
}
}

VideoCaptureSourceWithOddCrop::VideoCaptureSourceWithOddCrop(const boost::intrusive_ptr<IVideoCaptureSource>& inner)
    : VideoSourceDecorator(inner)
{
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> VideoCaptureSourceWithOddCrop::Read()
{
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = Inner()->Read();
    if (!frame)
        return frame;
    const Korvel::Conf::FrameInfo info = frame->GetFrameInfo();
    const std::uint32_t width = EvenSize(info.width);
    const std::uint32_t height = EvenSize(info.height);
    // The crop starts at the top left corner, so an odd frame loses its last column or row; even
    // frames are left untouched.
    if (width != info.width || height != info.height)
        frame->Crop(0, 0, width, height);
    return frame;
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> VideoCaptureSourceWithOddCrop::GetFormatCodec() const
{
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> inner = Inner()->GetFormatCodec();
    if (!inner)
        return inner;
    // Works on a clone, because the inner source's format is const and must keep its own size.
    boost::intrusive_ptr<Korvel::Conf::IFormatCodecVideo> format = inner->Clone();
    const Korvel::Conf::FrameInfo info = format->GetFrameInfo();
    format->InitByPixelAspect(EvenSize(info.width), EvenSize(info.height), 1, 1);
    return format;
}
}
