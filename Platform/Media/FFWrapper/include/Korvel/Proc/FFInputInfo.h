#pragma once

#include <Korvel/Proc/FFmpeg.h>

#include <cstdint>
#include <string>

namespace Korvel::Proc
{
// The container name as FFmpeg's demuxer gives it, first of its aliases ("matroska,webm" ->
// "matroska"); empty without a format.
std::string ContainerName(const AVInputFormat* format);

// Duration of an opened input in microseconds: the container's, else its longest stream's; 0 when
// none is known.
std::int64_t DurationOf(const AVFormatContext& context);
}
