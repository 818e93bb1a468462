/*
 * Keeps audio samples in an FFmpeg frame together with a framework description, a time stamp and a
 * duration in microseconds. Packets are either allocated here or share the buffers of an existing
 * frame, and any path that hands out or changes writable samples first makes the frame writable.
 * The cuts clip the requested time to the stored duration, turn it into samples, remove those from
 * every plane and then shorten the duration.
 */
#include "CutSpan.h"

#include <Korvel/Proc/DataAudioFF.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/throw_exception.hpp>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Korvel::Proc
{
namespace
{
[[noreturn]] void Fail(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(ProcException(text)), BOOST_CURRENT_LOCATION);
}

void RequireComplete(const Conf::SampleInfo& info)
{
    if (!info.IsComplete())
        Fail("Incomplete sample description: rate " + std::to_string(info.sampleRate) + ", format "
             + info.sampleFormat.name + ", layout " + info.layout.name);
}

// Rounds to the nearest microsecond: 1024 samples at 48000 Hz last 21333.33 us and give 21333.
std::int64_t SamplesToMicroseconds(std::int64_t samples, int rate)
{
    return std::llround(static_cast<double>(samples) * 1e6 / rate);
}
}

struct DataAudioFF::Impl
{
    mutable RefCountImpl refCount;
    SafeFrame frame;
    Conf::SampleInfo info;
    std::int64_t timeStamp = 0;
    std::int64_t duration = 0;

    // Planar audio has one plane per channel; interleaved audio keeps all channels in plane 0.
    unsigned Planes() const { return info.IsPlanar() ? static_cast<unsigned>(info.GetChannelsCount()) : 1u; }
    // Bytes of one sample position inside one plane.
    std::size_t StepBytes() const
    {
        // With 16-bit stereo a step is 4 bytes when interleaved, but 2 bytes in each plane when
        // planar.
        return static_cast<std::size_t>(info.GetBytesPerSample()) * (info.IsPlanar() ? 1 : info.GetChannelsCount());
    }

    // Removes `count` samples starting at `first` from every plane.
    void RemoveSamples(std::int64_t first, std::int64_t count)
    {
        const std::int64_t total = frame->nb_samples;
        // Both values are clamped because they come from rounded times and may miss the real
        // sample range by a sample.
        first = std::clamp<std::int64_t>(first, 0, total);
        count = std::clamp<std::int64_t>(count, 0, total - first);
        if (count == 0)
            return;
        // This has to come before any plane pointer is read, since it may move the samples into
        // new buffers. It also keeps the cut from changing a frame that shares them.
        CheckFFmpegResult(av_frame_make_writable(frame.get()), "Can't make audio writable", TRANSCODING_ERROR_UNKNOWN);
        const std::size_t step = StepBytes();
        for (unsigned plane = 0; plane < Planes(); ++plane)
        {
            std::uint8_t* data = frame->extended_data[plane];
            // Source and target can overlap, so memmove is required. Removing 480 of 1024 samples
            // from the start moves the last 544 to the front.
            std::memmove(data + first * step, data + (first + count) * step,
                         static_cast<std::size_t>(total - first - count) * step);
        }
        // Only the sample count shrinks; the buffers keep their size.
        frame->nb_samples = static_cast<int>(total - count);
    }
};

DataAudioFF::DataAudioFF(Impl* impl) : m_impl(impl) {}

DataAudioFF::~DataAudioFF() = default;

boost::intrusive_ptr<DataAudioFF> DataAudioFF::Create(const Conf::SampleInfo& info, std::uint32_t samples)
{
    RequireComplete(info);
    auto impl = std::make_unique<Impl>();
    impl->info = info;
    impl->frame = AllocateFrame();
    AVFrame* frame = impl->frame.get();
    frame->format = ToAVSampleFormat(info.GetSampleFormat());
    frame->sample_rate = info.GetSampleRate();
    frame->ch_layout = ToAVChannelLayout(info.GetChannelLayout());
    frame->nb_samples = static_cast<int>(samples);
    // The format, layout and sample count must be set before this point, as FFmpeg sizes the
    // buffers from them. A packet of zero samples gets no buffers at all.
    if (samples > 0)
    {
        CheckFFmpegResult(av_frame_get_buffer(frame, 0), "Can't allocate audio buffers", TRANSCODING_ERROR_UNKNOWN);
        // FFmpeg does not clear new buffers, and silence is not zero bytes in every format:
        // unsigned 8-bit samples use 0x80.
        av_samples_set_silence(frame->extended_data, 0, frame->nb_samples, frame->ch_layout.nb_channels,
                               static_cast<AVSampleFormat>(frame->format));
    }
    impl->duration = SamplesToMicroseconds(samples, info.GetSampleRate());
    return boost::intrusive_ptr<DataAudioFF>(new DataAudioFF(impl.release()));
}

boost::intrusive_ptr<DataAudioFF> DataAudioFF::CreateByBuffer(const Conf::SampleInfo& info, const void* data,
                                                              std::size_t size)
{
    RequireComplete(info);
    if (info.IsPlanar())
        Fail(std::string("CreateByBuffer takes interleaved samples, not ") + info.sampleFormat.name);
    const std::size_t frameBytes = static_cast<std::size_t>(info.GetFrameBytes());
    // With 4-byte sample frames, 10 bytes leave a remainder of 2 and are refused.
    if (size % frameBytes != 0)
        Fail("Audio buffer of " + std::to_string(size) + " bytes is not a whole number of " + std::to_string(frameBytes)
             + "-byte sample frames");
    if (size > 0 && data == nullptr)
        Fail("Audio buffer without data");
    auto packet = Create(info, static_cast<std::uint32_t>(size / frameBytes));
    // One copy is enough because interleaved samples all lie in plane 0, and `size` is exactly the
    // sample count times the frame size.
    if (size > 0)
        std::memcpy(packet->GetData(), data, size);
    return packet;
}

boost::intrusive_ptr<DataAudioFF> DataAudioFF::Wrap(const AVFrame& source, std::int64_t timeStamp)
{
    const Conf::ChannelLayout layout = FromAVChannelLayout(source.ch_layout);
    const Conf::SampleInfo info = Conf::SampleInfo::Init(FromAVSampleFormat(static_cast<AVSampleFormat>(source.format)),
                                                         source.sample_rate, layout);
    RequireComplete(info);
    // Compares the table's channel count with the frame's own, because the plane count used later
    // is derived from the table.
    if (info.GetChannelsCount() != source.ch_layout.nb_channels)
        Fail("Channel layout of " + std::to_string(source.ch_layout.nb_channels) + " channels is not supported");
    auto impl = std::make_unique<Impl>();
    impl->info = info;
    impl->frame = AllocateFrame();
    // Adds a reference to the source's buffers and copies no samples; the caller's frame stays its
    // own to release.
    CheckFFmpegResult(av_frame_ref(impl->frame.get(), &source), "Can't reference audio frame",
                      TRANSCODING_ERROR_UNKNOWN);
    impl->duration = SamplesToMicroseconds(source.nb_samples, info.GetSampleRate());
    auto result = boost::intrusive_ptr<DataAudioFF>(new DataAudioFF(impl.release()));
    // Goes through the setter so that the new frame's pts, copied from the source by the
    // reference, is overwritten too.
    result->SetTimeStamp(timeStamp);
    return result;
}

AVFrame* DataAudioFF::GetAVFrame()
{
    return m_impl->frame.get();
}

const AVFrame* DataAudioFF::GetAVFrame() const
{
    return m_impl->frame.get();
}

std::int64_t DataAudioFF::GetTimeStamp() const
{
    return m_impl->timeStamp;
}

void DataAudioFF::SetTimeStamp(std::int64_t timeStamp)
{
    m_impl->timeStamp = timeStamp;
    m_impl->frame->pts = timeStamp;
}

std::int64_t DataAudioFF::GetDuration() const
{
    return m_impl->duration;
}

void DataAudioFF::SetDuration(std::int64_t duration)
{
    // Does not touch the samples, but later cuts are clipped to this value.
    m_impl->duration = duration;
}

void DataAudioFF::CutHead(std::int64_t duration)
{
    std::int64_t offset = 0;
    // For 1024 samples at 48000 Hz (21333 us), cutting 10000 us removes 480 samples, leaves 544
    // and 11333 us, and moves the time stamp on by 10000.
    const std::int64_t cut = Details::ClipCut(m_impl->duration, offset, duration);
    if (cut <= 0)
        return;
    // Runs before the time stamp and duration change, so they keep their old values if it throws.
    m_impl->RemoveSamples(0, Details::MicrosecondsToSamples(cut, m_impl->info.GetSampleRate()));
    SetTimeStamp(m_impl->timeStamp + cut);
    m_impl->duration -= cut;
}

void DataAudioFF::CutMiddle(std::int64_t offset, std::int64_t duration)
{
    const std::int64_t cut = Details::ClipCut(m_impl->duration, offset, duration);
    if (cut <= 0)
        return;
    const int rate = m_impl->info.GetSampleRate();
    // `offset` has already been moved into range by ClipCut. The time stamp stays, because the
    // packet still starts at the same moment.
    m_impl->RemoveSamples(Details::MicrosecondsToSamples(offset, rate), Details::MicrosecondsToSamples(cut, rate));
    m_impl->duration -= cut;
}

void DataAudioFF::CutTail(std::int64_t duration)
{
    // The offset stays 0 here; it only lets ClipCut limit the cut to the whole duration.
    std::int64_t offset = 0;
    const std::int64_t cut = Details::ClipCut(m_impl->duration, offset, duration);
    if (cut <= 0)
        return;
    const std::int64_t samples = Details::MicrosecondsToSamples(cut, m_impl->info.GetSampleRate());
    // Rounding can make `samples` larger than what is left; RemoveSamples then clamps the negative
    // start to 0.
    m_impl->RemoveSamples(m_impl->frame->nb_samples - samples, samples);
    m_impl->duration -= cut;
}

Conf::SampleInfo DataAudioFF::GetSampleInfo() const
{
    return m_impl->info;
}

std::uint32_t DataAudioFF::GetSamplesCount() const
{
    return static_cast<std::uint32_t>(m_impl->frame->nb_samples);
}

std::uint8_t* DataAudioFF::GetData()
{
    return GetPlaneData(0);
}

const std::uint8_t* DataAudioFF::GetData() const
{
    return GetPlaneData(0);
}

std::size_t DataAudioFF::GetDataSize() const
{
    // For planar audio this is the size of one plane, not of all planes together.
    return static_cast<std::size_t>(m_impl->frame->nb_samples) * m_impl->StepBytes();
}

unsigned DataAudioFF::GetPlanesCount() const
{
    return m_impl->Planes();
}

std::uint8_t* DataAudioFF::GetPlaneData(unsigned plane)
{
    if (plane >= m_impl->Planes())
        throw std::out_of_range("Audio has no plane " + std::to_string(plane));
    // Writers must not change samples that another packet shares.
    if (m_impl->frame->buf[0])
        CheckFFmpegResult(av_frame_make_writable(m_impl->frame.get()), "Can't make audio writable",
                          TRANSCODING_ERROR_UNKNOWN);
    // Read after the call above, which may have given the frame new planes.
    return m_impl->frame->extended_data ? m_impl->frame->extended_data[plane] : nullptr;
}

const std::uint8_t* DataAudioFF::GetPlaneData(unsigned plane) const
{
    if (plane >= m_impl->Planes())
        throw std::out_of_range("Audio has no plane " + std::to_string(plane));
    // The const overload makes no private copy, so the pointer may refer to samples shared with
    // another frame.
    return m_impl->frame->extended_data ? m_impl->frame->extended_data[plane] : nullptr;
}

long DataAudioFF::AddRef() const
{
    return m_impl->refCount.AddRef();
}

long DataAudioFF::GetRefCount() const
{
    return m_impl->refCount.GetRefCount();
}

long DataAudioFF::Release() const
{
    const long count = m_impl->refCount.Release();
    if (count == 0)
        delete this;
    return count;
}
}
