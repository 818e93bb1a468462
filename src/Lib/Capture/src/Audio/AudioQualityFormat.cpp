/*
 * Turns an audio quality into its sample format, giving an empty optional for a quality that is
 * not valid.
 */
#include "Capture/Audio/AudioQualityFormat.h"

#include <Korvel/AudIO/AudioMetrics.h>

namespace Korvel::Rv
{
std::optional<Conf::SampleInfo> SampleInfoOfAudioQuality(AudIO::AudioQuality quality)
{
    if (!AudIO::AudioMetrics::IsValidQuality(quality))
        return std::nullopt;
    return AudIO::AudioMetrics(quality).GetSampleInfo();
}
} // namespace Korvel::Rv
