#pragma once

#include <Korvel/Conf/IFormatCodec.h>

#include <string>

struct AVFormatContext;
struct AVStream;

namespace Korvel::Proc::MuxerDetails
{
// Adds a stream for `codec` to the output context: codec parameters and codec tag, start time 0,
// stream metadata, sample aspect ratio, cover disposition and 360° side data, time base (one
// frame for video, one sample for audio, 1/100 for GIF) and average frame rate.
// `container` is the format file's container name (for the global-header check).
// Throws MuxerException "Can't create new stream: unknown error." when FFmpeg makes no stream.
AVStream* AddOutputStream(AVFormatContext* context, const std::string& container, const Conf::IFormatCodec& codec);
}
