/*
 * Reads a recording's size, rate, bitrate and duration through its streams, and turns rates and
 * frame-size modes into plain numbers. The functions keep no state, and those that take a pointer
 * answer null or 0 when it is null.
 */
#include "SourceMedia.h"

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>

namespace Korvel::Rv::MMWidgets
{
namespace
{
// Adds at most one pixel: 683 becomes 684, while 384 stays 384.
std::uint32_t RaisedToEven(std::uint32_t side)
{
    return side % 2 == 1 ? side + 1 : side;
}
}

double ToFps(const boost::rational<long long>& rate)
{
    if (rate.denominator() <= 0)
        return 0.0;
    return static_cast<double>(rate.numerator()) / static_cast<double>(rate.denominator());
}

Proc::Size SizeForFrameSizeMode(const std::string& mode, Proc::Size source)
{
    if (mode == Proc::IResize::FRAME_SIZE_CUSTOM)
        return source;
    std::uint32_t divisor = 1;
    if (mode == Proc::IResize::FRAME_SIZE_HALF_ORIGINAL)
        divisor = 2;
    else if (mode == Proc::IResize::FRAME_SIZE_QUARTER_ORIGINAL)
        divisor = 4;
    // Integer division drops the remainder before the rounding: half of 1366x768 is 683x384,
    // raised to 684x384. Divisor 1 passes through here too, so an odd source side is raised even
    // at its original size, unlike in the custom mode.
    return Proc::Size{RaisedToEven(source.width / divisor), RaisedToEven(source.height / divisor)};
}

boost::intrusive_ptr<const Conf::IFormatCodecVideo> SourceVideoFormat(const IProjectStreamsBuilder* builder)
{
    if (!builder)
        return nullptr;
    const auto video = builder->GetVideoStream();
    return video ? video->GetFormatCodec() : nullptr;
}

Proc::Size FrameSizeOf(const Conf::IFormatCodecVideo& format)
{
    const Conf::FrameInfo info = format.GetFrameInfo();
    return Proc::Size{info.width, info.height};
}

boost::rational<long long> FrameRateOf(const Conf::IFormatCodecVideo& format)
{
    return format.GetFrameRate();
}

std::int64_t BitrateOf(const Proc::IStream* stream)
{
    if (!stream)
        return 0;
    const auto format = stream->GetFormatCodecBase();
    return format ? format->GetParameter<std::int64_t>(Conf::IFormatCodec::TAG_BITRATE, 0) : 0;
}

std::int64_t DurationOf(const Proc::IStream* stream)
{
    return stream ? stream->GetDuration() : 0;
}
}
