#pragma once

// Conversion of audio packets of any sample description to one output description with
// libswresample. The converter follows changes of the input description packet by packet.

#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/IDataAudio.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <cstdint>

namespace Korvel::Core::Details
{
class SampleConverter
{
public:
    // `output` must be complete (rate, format and layout set), else ProcException.
    explicit SampleConverter(const Conf::SampleInfo& output);

    const Conf::SampleInfo& GetOutput() const { return m_output; }

    // The packet's samples in the output description (a frame of 0 samples while the resampler
    // fills its delay). An incomplete packet description throws ProcException.
    Proc::SafeFrame Convert(const Proc::IDataAudio& packet);
    // Samples still held by the resampler (at the end of the input). Empty frame when none.
    Proc::SafeFrame Flush();
    // Input time the resampler holds back, in µs.
    std::int64_t GetDelay() const;
    // True when a packet of this description needs no conversion at all.
    bool IsIdentity(const Conf::SampleInfo& input) const { return input == m_output; }

private:
    void Prepare(const Conf::SampleInfo& input);
    Proc::SafeFrame Run(const std::uint8_t* const* data, int samples);

    Conf::SampleInfo m_output;
    AVChannelLayout m_outputLayout{};
    AVSampleFormat m_outputFormat = AV_SAMPLE_FMT_NONE;
    Conf::SampleInfo m_input;
    Proc::SafeSwrContext m_context;
};

// An FFmpeg frame for `samples` samples of a description (buffers allocated).
Proc::SafeFrame AllocateAudioFrame(const Conf::SampleInfo& info, int samples);
}
