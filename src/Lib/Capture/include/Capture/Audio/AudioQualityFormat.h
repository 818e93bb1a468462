#pragma once

#include <Korvel/AudIO/AudioQuality.h>
#include <Korvel/Conf/SampleInfo.h>

#include <optional>

namespace Korvel::Rv
{
// The recording format of an audio quality: signed 16-bit samples at the quality's rate, mono
// for even and stereo for odd qualities (0 and 1: 11025 Hz, 2 and 3: 22050 Hz, 4 and 5: 44100 Hz,
// 6 and 7: 48000 Hz, 8 and 9: 96000 Hz). Empty for a quality outside 0 to 9.
std::optional<Conf::SampleInfo> SampleInfoOfAudioQuality(AudIO::AudioQuality quality);
} // namespace Korvel::Rv
