#pragma once

#include <cstdint>

namespace Korvel::Conf
{
// Audio sample formats. Values and order follow FFmpeg's AVSampleFormat, but conversions to
// FFmpeg go through the explicit table of KvFFWrapper (Korvel::Proc::ToAVSampleFormat).
enum SampleFormats : std::int32_t
{
    SAMPLE_FMT_NONE = -1, // unset: "as the source"
    SAMPLE_FMT_U8 = 0,
    SAMPLE_FMT_S16 = 1,   // signed 16-bit interleaved: what capture and playback exchange
    SAMPLE_FMT_S32 = 2,
    SAMPLE_FMT_FLT = 3,
    SAMPLE_FMT_DBL = 4,
    SAMPLE_FMT_U8P = 5,
    SAMPLE_FMT_S16P = 6,
    SAMPLE_FMT_S32P = 7,
    SAMPLE_FMT_FLTP = 8,
    SAMPLE_FMT_DBLP = 9,
    SAMPLE_FMT_S64 = 10,
    SAMPLE_FMT_S64P = 11,
};
}
