#pragma once

#include <cstdint>

namespace Korvel::Conf
{
// Channel layouts of the framework. These are NOT FFmpeg channel masks (FFmpeg's mono is 0x4);
// KvFFWrapper maps them to AVChannelLayout values (Korvel::Proc::ToAVChannelLayout).
enum ChannelLayout : std::int32_t
{
    CH_LAYOUT_UNKNOWN = 0, // unknown, or "same as the input"
    CH_LAYOUT_MONO = 1,
    CH_LAYOUT_STEREO = 2,
    CH_LAYOUT_2_1 = 3,
    CH_LAYOUT_QUAD = 4,
    CH_LAYOUT_5_0 = 5,
    CH_LAYOUT_5_1 = 6,
    CH_LAYOUT_7_1 = 7,
};
}
