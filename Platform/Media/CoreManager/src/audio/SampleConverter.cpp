/*
 * Converts audio packets to one fixed sample format, rate and channel layout with FFmpeg's
 * libswresample. Convert checks the packet, lets Prepare provide a resampler for its format, and
 * has Run write the samples into a new frame. The resampler can hold samples back between calls,
 * so packets must come in stream order, and Flush fetches the rest at the end.
 */
#include "SampleConverter.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

#include <vector>

namespace Korvel::Core::Details
{
namespace
{
// Stops an incomplete description before its values reach FFmpeg; `what` opens the message and
// tells the output's description from a packet's.
void RequireComplete(const Conf::SampleInfo& info, const char* what)
{
    if (!info.IsComplete())
        boost::throw_exception(Korvel::AddStack(Proc::ProcException(std::string(what) + " has an incomplete sample description")
                                                << Proc::TagTranscodingErrorCode(Proc::TRANSCODING_ERROR_FILTER_FAILURE)),
                               BOOST_CURRENT_LOCATION);
}
}

// Format, layout and sample count must be set before av_frame_get_buffer, which sizes the planes
// from them. With 0 samples the frame carries the description but no buffer.
Proc::SafeFrame AllocateAudioFrame(const Conf::SampleInfo& info, int samples)
{
    Proc::SafeFrame frame = Proc::AllocateFrame();
    frame->format = Proc::ToAVSampleFormat(info.GetSampleFormat());
    frame->sample_rate = info.GetSampleRate();
    const AVChannelLayout layout = Proc::ToAVChannelLayout(info.GetChannelLayout());
    Proc::CheckFFmpegResult(av_channel_layout_copy(&frame->ch_layout, &layout), "Can't set the channel layout",
                            Proc::TRANSCODING_ERROR_FILTER_FAILURE);
    frame->nb_samples = samples;
    if (samples > 0)
        Proc::CheckFFmpegResult(av_frame_get_buffer(frame.get(), 0), "Can't allocate audio samples",
                                Proc::TRANSCODING_ERROR_FILTER_FAILURE);
    return frame;
}

SampleConverter::SampleConverter(const Conf::SampleInfo& output) : m_output(output)
{
    RequireComplete(output, "The converter output");
    m_outputLayout = Proc::ToAVChannelLayout(output.GetChannelLayout());
    m_outputFormat = Proc::ToAVSampleFormat(output.GetSampleFormat());
}

void SampleConverter::Prepare(const Conf::SampleInfo& input)
{
    // Reuse is more than a saving: the context holds the filter history and pending samples, which
    // a new one for each packet would lose.
    if (m_context && input == m_input)
        return;
    AVChannelLayout inputLayout = Proc::ToAVChannelLayout(input.GetChannelLayout());
    SwrContext* context = nullptr;
    Proc::CheckFFmpegResult(swr_alloc_set_opts2(&context, &m_outputLayout, m_outputFormat, m_output.GetSampleRate(),
                                                &inputLayout, Proc::ToAVSampleFormat(input.GetSampleFormat()),
                                                input.GetSampleRate(), 0, nullptr),
                            "Can't configure the audio resampler", Proc::TRANSCODING_ERROR_FILTER_FAILURE);
    // Takes ownership before swr_init, so the context is freed if that check throws. The members
    // change only after success and thus still match each other after a failure.
    Proc::SafeSwrContext owner(context);
    Proc::CheckFFmpegResult(swr_init(context), "Can't start the audio resampler", Proc::TRANSCODING_ERROR_FILTER_FAILURE);
    m_context = std::move(owner);
    m_input = input;
}

Proc::SafeFrame SampleConverter::Run(const std::uint8_t* const* data, int samples)
{
    // An upper bound that includes samples held back earlier. The input count would not do: 1024
    // samples at 44100 Hz last as long as about 1115 at 48000 Hz.
    const int capacity = swr_get_out_samples(m_context.get(), samples);
    Proc::CheckFFmpegResult(capacity, "Can't size the resampled audio", Proc::TRANSCODING_ERROR_FILTER_FAILURE);
    Proc::SafeFrame frame = AllocateAudioFrame(m_output, capacity);
    if (capacity == 0)
        return frame;
    const int converted = Proc::CheckFFmpegResult(
        swr_convert(m_context.get(), frame->extended_data, capacity, const_cast<const std::uint8_t**>(data), samples),
        "Can't resample audio", Proc::TRANSCODING_ERROR_FILTER_FAILURE);
    // Cuts the count from the bound to what was really written; otherwise readers would take
    // unfilled memory for audio.
    frame->nb_samples = converted;
    return frame;
}

Proc::SafeFrame SampleConverter::Convert(const Proc::IDataAudio& packet)
{
    const Conf::SampleInfo input = packet.GetSampleInfo();
    RequireComplete(input, "An audio packet");
    Prepare(input);
    std::vector<const std::uint8_t*> planes(packet.GetPlanesCount());
    // Only pointers are collected, so the packet's samples must stay in place until Run returns.
    for (unsigned plane = 0; plane < planes.size(); ++plane)
        planes[plane] = packet.GetPlaneData(plane);
    return Run(planes.data(), static_cast<int>(packet.GetSamplesCount()));
}

Proc::SafeFrame SampleConverter::Flush()
{
    // Without a context nothing was converted, so there is nothing to drain.
    if (!m_context)
        return AllocateAudioFrame(m_output, 0);
    // Null data with 0 samples makes swr_convert give out what it still holds.
    return Run(nullptr, 0);
}

std::int64_t SampleConverter::GetDelay() const
{
    // The base 1000000 gives the delay in microseconds: 48 samples held at 48000 Hz are 1000.
    return m_context ? swr_get_delay(m_context.get(), 1000000) : 0;
}
}
