#include "AudIOTesting/ToneDetector.h"

#include <algorithm>
#include <cmath>
#include <sstream>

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

std::string ToneBreaks(const std::vector<std::int16_t>& samples, double sampleRate, double frequency)
{
    // Each block's tone as one complex number, against a cosine that runs on through every block:
    // a steady tone gives every block the same phase.
    struct Block
    {
        double at;
        double amplitude;
        double phase;
        double level;
    };
    const auto length = static_cast<std::size_t>(sampleRate / 20);
    const double omega = 2.0 * M_PI * frequency / sampleRate;
    std::vector<Block> blocks;
    for (std::size_t start = 0; start + length <= samples.size(); start += length)
    {
        double real = 0.0;
        double imaginary = 0.0;
        double power = 0.0;
        for (std::size_t n = start; n < start + length; ++n)
        {
            const double sample = samples[n] / 32768.0;
            real += sample * std::cos(omega * static_cast<double>(n));
            imaginary -= sample * std::sin(omega * static_cast<double>(n));
            power += sample * sample;
        }
        const auto count = static_cast<double>(length);
        blocks.push_back({static_cast<double>(start) / sampleRate, 2.0 * std::hypot(real, imaginary) / count,
                          std::atan2(imaginary, real), std::sqrt(power / count) * std::sqrt(2.0)});
    }
    if (blocks.empty())
        return {};
    std::vector<double> amplitudes;
    for (const Block& block : blocks)
        amplitudes.push_back(block.amplitude);
    std::nth_element(amplitudes.begin(), amplitudes.begin() + static_cast<long>(amplitudes.size() / 2), amplitudes.end());
    const double usual = amplitudes[amplitudes.size() / 2];

    // Quiet blocks are at under half the tone's level (the level of a sine is its amplitude); a
    // block with less of the tone than the usual has a break inside it (its two parts out of step,
    // or partly quiet) and gives no phase of its own.
    std::ostringstream breaks;
    breaks.precision(3);
    const Block* lastFull = nullptr;
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        const Block& block = blocks[i];
        if (block.level < usual / 2)
        {
            std::size_t end = i;
            while (end + 1 < blocks.size() && blocks[end + 1].level < usual / 2)
                ++end;
            breaks << "quiet " << block.at << "-" << blocks[end].at + 0.05 << " s; ";
            i = end;
            continue;
        }
        if (block.amplitude < usual * 0.9)
        {
            breaks << "a break in " << block.at << "-" << block.at + 0.05 << " s; ";
            continue;
        }
        if (lastFull)
        {
            const double jump = std::remainder(block.phase - lastFull->phase, 2.0 * M_PI);
            if (std::abs(jump) > 0.3)
                breaks << "out of step by " << jump << " rad from " << block.at << " s; ";
        }
        lastFull = &block;
    }
    return breaks.str();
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
