#pragma once

#include "Korvel/AudIO/AudioQuality.h"

#include <Korvel/Conf/ChannelLayout.h>
#include <Korvel/Conf/SampleFormats.h>
#include <Korvel/Conf/SampleInfo.h>

#include <cstdint>

namespace Korvel::AudIO
{
// What a reader delivers for an audio quality: signed 16-bit interleaved samples at the
// quality's rate, mono for even and stereo for odd qualities.
//
//   quality  0      1      2      3      4      5      6      7      8      9
//   rate     11025  11025  22050  22050  44100  44100  48000  48000  96000  96000
class AudioMetrics
{
public:
    // The metrics of DefaultAudioQuality.
    AudioMetrics();
    // A quality outside 0 to 9 throws std::out_of_range.
    explicit AudioMetrics(AudioQuality quality);

    static bool IsValidQuality(std::int32_t quality) { return quality >= 0 && quality <= 9; }

    AudioQuality GetQuality() const { return m_quality; }
    std::int32_t GetSampleRate() const { return m_sampleRate; }
    Conf::SampleFormats GetSampleFormat() const { return Conf::SAMPLE_FMT_S16; }
    Conf::ChannelLayout GetChannelLayout() const { return m_channels == 1 ? Conf::CH_LAYOUT_MONO : Conf::CH_LAYOUT_STEREO; }
    int GetChannels() const { return m_channels; }
    int GetBitsPerSample() const { return 16; }
    // Bytes of one frame (every channel of one sample).
    int GetFrameBytes() const { return m_channels * 2; }
    Conf::SampleInfo GetSampleInfo() const;

private:
    AudioQuality m_quality;
    std::int32_t m_sampleRate;
    int m_channels;
};

bool operator==(const AudioMetrics& a, const AudioMetrics& b);
inline bool operator!=(const AudioMetrics& a, const AudioMetrics& b)
{
    return !(a == b);
}
} // namespace Korvel::AudIO
