/*
 * Derives the sample rate and channel count from an audio quality.
 */
#include "Korvel/AudIO/AudioMetrics.h"

#include <stdexcept>
#include <string>

namespace Korvel::AudIO
{
namespace
{
std::int32_t RateOf(std::int32_t quality)
{
    static const std::int32_t rates[] = {11025, 11025, 22050, 22050, 44100, 44100, 48000, 48000, 96000, 96000};
    return rates[quality];
}
} // namespace

AudioMetrics::AudioMetrics()
    : AudioMetrics(DefaultAudioQuality)
{
}

AudioMetrics::AudioMetrics(AudioQuality quality)
    : m_quality(quality)
{
    // Must come before RateOf, which indexes its table without a check.
    if (!IsValidQuality(quality))
        throw std::out_of_range("Unknown audio quality " + std::to_string(static_cast<int>(quality)));
    m_sampleRate = RateOf(quality);
    // Quality 5, for example, gives 44100 Hz stereo and thus 4-byte frames.
    m_channels = quality % 2 == 0 ? 1 : 2;
}

Conf::SampleInfo AudioMetrics::GetSampleInfo() const
{
    return Conf::SampleInfo::Init(GetSampleFormat(), m_sampleRate, GetChannelLayout());
}

bool operator==(const AudioMetrics& a, const AudioMetrics& b)
{
    // Rate and channels follow from the quality, so comparing it is enough.
    return a.GetQuality() == b.GetQuality();
}
} // namespace Korvel::AudIO
