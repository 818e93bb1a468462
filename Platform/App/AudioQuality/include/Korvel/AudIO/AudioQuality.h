#pragma once

#include <cstdint>

namespace Korvel::AudIO
{
// Sample rate and channel count of captured audio. Even values are mono, odd values stereo.
enum AudioQuality : std::int32_t
{
    AudioQuality11025Mono = 0,
    AudioQuality11025Stereo = 1,
    AudioQuality22050Mono = 2,
    AudioQuality22050Stereo = 3,
    AudioQuality44100Mono = 4,
    AudioQuality44100Stereo = 5,
    AudioQuality48000Mono = 6,
    AudioQuality48000Stereo = 7,
    AudioQuality96000Mono = 8,
    AudioQuality96000Stereo = 9,
};

// The quality a recording uses when nothing else is chosen.
inline constexpr AudioQuality DefaultAudioQuality = AudioQuality44100Stereo;
}
