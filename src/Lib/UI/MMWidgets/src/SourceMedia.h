#pragma once

// Small reads of a recording's streams and of frame sizes that the estimates, the chooser and the
// advanced dialog share.

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/Size.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>

#include <boost/intrusive_ptr.hpp>
#include <boost/rational.hpp>

#include <cstdint>
#include <string>

namespace Korvel::Rv::MMWidgets
{
// Frames per second; 0.0 for a rate whose denominator is not positive.
double ToFps(const boost::rational<long long>& rate);

// The size a frame-size mode gives for a source frame: the source size for FRAME_SIZE_CUSTOM and
// any mode other than half and quarter, else the source divided by 2 or 4; odd sides are raised
// to the next even number.
Proc::Size SizeForFrameSizeMode(const std::string& mode, Proc::Size source);

// The description of the source's video stream; null without a builder or a video stream.
boost::intrusive_ptr<const Conf::IFormatCodecVideo> SourceVideoFormat(const IProjectStreamsBuilder* builder);
Proc::Size FrameSizeOf(const Conf::IFormatCodecVideo& format);
// TAG_FPS of the format; 0/1 when it has none.
boost::rational<long long> FrameRateOf(const Conf::IFormatCodecVideo& format);
// TAG_BITRATE of a stream's description in bits per second; 0 when absent.
std::int64_t BitrateOf(const Proc::IStream* stream);
// The stream's duration in microseconds; 0 for a null stream.
std::int64_t DurationOf(const Proc::IStream* stream);
}
