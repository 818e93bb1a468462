#include "AudIOTesting/ToneDetector.h"

#include <cmath>

namespace Korvel::AudIO::Testing
{
double ToneAmplitude(const std::vector<std::int16_t>& samples, double sampleRate, double frequency)
{
    if (samples.empty())
        return 0.0;
    const double omega = 2.0 * M_PI * frequency / sampleRate;
    const double coefficient = 2.0 * std::cos(omega);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (std::int16_t sample : samples)
    {
        const double current = sample / 32768.0 + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
}

double RmsLevel(const std::vector<std::int16_t>& samples)
{
    if (samples.empty())
        return 0.0;
    double sum = 0.0;
    for (std::int16_t sample : samples)
        sum += (sample / 32768.0) * (sample / 32768.0);
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

std::vector<std::int16_t> ChannelSamples(const std::vector<boost::intrusive_ptr<Proc::IDataAudio>>& packets, int channel)
{
    std::vector<std::int16_t> samples;
    for (const auto& packet : packets)
    {
        if (!packet)
            continue;
        const int channels = packet->GetSampleInfo().GetChannelsCount();
        const auto* data = reinterpret_cast<const std::int16_t*>(packet->GetData());
        const std::size_t frames = packet->GetDataSize() / (2 * static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < frames; ++i)
            samples.push_back(data[i * channels + channel]);
    }
    return samples;
}
} // namespace Korvel::AudIO::Testing
