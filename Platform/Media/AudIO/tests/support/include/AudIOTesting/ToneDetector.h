#pragma once

#include <Korvel/Proc/IDataAudio.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::AudIO::Testing
{
// Amplitude (0..1 of full scale) of one frequency in mono 16-bit samples (Goertzel).
double ToneAmplitude(const std::vector<std::int16_t>& samples, double sampleRate, double frequency);
// Where a steady tone of `frequency` in mono 16-bit samples breaks, in blocks of 50 ms: "quiet
// 1.25-1.4 s" for blocks without it, "a break in 1.4-1.45 s" for a block with a break inside, "out
// of step by 2.1 rad from 1.45 s" where it goes on shifted (samples lost or added, or a gap).
// Empty when it runs through.
std::string ToneBreaks(const std::vector<std::int16_t>& samples, double sampleRate, double frequency);
// Root mean square level (0..1 of full scale).
double RmsLevel(const std::vector<std::int16_t>& samples);
// One channel of interleaved signed 16-bit packets, in order.
std::vector<std::int16_t> ChannelSamples(const std::vector<boost::intrusive_ptr<Proc::IDataAudio>>& packets,
                                         int channel = 0);
} // namespace Korvel::AudIO::Testing
