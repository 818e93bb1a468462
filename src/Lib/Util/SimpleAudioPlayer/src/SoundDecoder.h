#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Rv::Details
{
// Interleaved signed 16-bit samples.
struct PcmSound
{
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// Decodes a local sound file (no other protocol) to its own rate, mono or stereo. False when it
// cannot be opened or decoded.
bool DecodeSound(const std::string& path, PcmSound& sound);
} // namespace Korvel::Rv::Details
