/*
 * Applies a volume factor to audio packets pulled from the input stream. Read takes one packet,
 * moves the stream position, copies the factor under the mutex and then either passes the packet
 * on or builds a scaled copy through ScaleSamples. That function picks the scaling routine by
 * sample format and runs it in place on each plane. SetSettings may therefore be called while
 * another thread is reading.
 */
#include "AudioVolumeFilter.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/DataAudioFF.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Korvel::Core::Details
{
namespace
{
// Scales around the format's silence level, given as offset: 0 for signed formats, 128 for
// unsigned bytes. With factor 0.5 a byte of 228 becomes (228 - 128) * 0.5 + 128 = 178; without the
// offset, a lower volume would also shift the signal away from its centre.
template <class T>
void ScaleInteger(std::uint8_t* bytes, std::size_t count, double factor, double offset = 0.0)
{
    auto* samples = reinterpret_cast<T*>(bytes);
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = static_cast<double>(std::numeric_limits<T>::max());
    for (std::size_t i = 0; i < count; ++i)
    {
        // Computed in double, so the product can leave T's range before it is rounded and clamped:
        // a 16-bit 20000 at factor 2 gives 40000 and is stored as 32767 instead of wrapping round.
        const double value = (static_cast<double>(samples[i]) - offset) * factor + offset;
        samples[i] = static_cast<T>(std::clamp(std::round(value), low, high));
    }
}

// Floating point samples have a nominal range of -1.0 to 1.0 and are clipped to it, although the
// type could hold more: 0.8 at factor 2 becomes 1.0.
template <class T>
void ScaleReal(std::uint8_t* bytes, std::size_t count, double factor)
{
    auto* samples = reinterpret_cast<T*>(bytes);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<T>(std::clamp(static_cast<double>(samples[i]) * factor, -1.0, 1.0));
}
}

void ScaleSamples(Proc::IDataAudio& packet, double factor)
{
    const Conf::SampleInfo info = packet.GetSampleInfo();
    // Counts values, not bytes. A planar plane holds one channel, an interleaved one all of them:
    // 1024 stereo samples are 1024 values per planar plane or 2048 in the interleaved one.
    const std::size_t perPlane =
        static_cast<std::size_t>(packet.GetSamplesCount()) * (info.IsPlanar() ? 1 : info.GetChannelsCount());
    for (unsigned plane = 0; plane < packet.GetPlanesCount(); ++plane)
    {
        std::uint8_t* data = packet.GetPlaneData(plane);
        switch (info.GetSampleFormat())
        {
        case Conf::SAMPLE_FMT_U8:
        case Conf::SAMPLE_FMT_U8P:
            ScaleInteger<std::uint8_t>(data, perPlane, factor, 128.0);
            break;
        case Conf::SAMPLE_FMT_S16:
        case Conf::SAMPLE_FMT_S16P:
            ScaleInteger<std::int16_t>(data, perPlane, factor);
            break;
        case Conf::SAMPLE_FMT_S32:
        case Conf::SAMPLE_FMT_S32P:
            ScaleInteger<std::int32_t>(data, perPlane, factor);
            break;
        case Conf::SAMPLE_FMT_S64:
        case Conf::SAMPLE_FMT_S64P:
            ScaleInteger<std::int64_t>(data, perPlane, factor);
            break;
        case Conf::SAMPLE_FMT_FLT:
        case Conf::SAMPLE_FMT_FLTP:
            ScaleReal<float>(data, perPlane, factor);
            break;
        case Conf::SAMPLE_FMT_DBL:
        case Conf::SAMPLE_FMT_DBLP:
            ScaleReal<double>(data, perPlane, factor);
            break;
        // An unsupported format is met at the first plane, before any sample has changed, so the
        // packet is left as it was when this throws.
        default:
            boost::throw_exception(Korvel::AddStack(Proc::ProcException("The volume filter cannot scale sample format "
                                                                        + std::to_string(info.GetSampleFormat()))
                                                    << Proc::TagTranscodingErrorCode(Proc::TRANSCODING_ERROR_FILTER_FAILURE)),
                                   BOOST_CURRENT_LOCATION);
        }
    }
}

AudioVolumeFilter::AudioVolumeFilter(boost::intrusive_ptr<Proc::IStreamAudio> input,
                                     const Proc::SettingsFilterAudioVolume& settings)
    : ForwardingStream<Proc::IFilterAudio>(input), m_audio(std::move(input)), m_settings(settings)
{
}

boost::intrusive_ptr<Proc::IDataAudio> AudioVolumeFilter::Read()
{
    if (Terminated())
        return nullptr;
    boost::intrusive_ptr<Proc::IDataAudio> packet = m_audio->Read();
    if (!packet)
        return nullptr;
    // Done before the factor is looked at, so the position also advances for packets that pass
    // unchanged.
    SetPosition(packet->GetTimeStamp() + packet->GetDuration());
    double factor;
    {
        // The lock covers only the copying of the factor. One packet is thus scaled by a single
        // factor, and SetSettings never waits for the scaling.
        std::lock_guard<std::mutex> lock(m_mutex);
        factor = m_settings.GetVolume();
    }
    if (factor == 1.0)
        return packet;

    const Conf::SampleInfo info = packet->GetSampleInfo();
    // The samples are scaled in a new packet, so the one received from the input keeps its
    // original data.
    boost::intrusive_ptr<Proc::DataAudioFF> copy = Proc::DataAudioFF::Create(info, packet->GetSamplesCount());
    // Bytes in one plane: 1024 stereo samples of two bytes each take 4096 interleaved, or 2048 per
    // planar plane.
    const std::size_t planeBytes = static_cast<std::size_t>(packet->GetSamplesCount()) * info.GetBytesPerSample()
                                   * (info.IsPlanar() ? 1 : info.GetChannelsCount());
    for (unsigned plane = 0; plane < packet->GetPlanesCount(); ++plane)
        std::memcpy(copy->GetPlaneData(plane), packet->GetPlaneData(plane), planeBytes);
    copy->SetTimeStamp(packet->GetTimeStamp());
    copy->SetDuration(packet->GetDuration());
    ScaleSamples(*copy, factor);
    return copy;
}

Conf::SampleInfo AudioVolumeFilter::GetOutputSampleInfo() const
{
    // An input without a codec format yields a default SampleInfo.
    const auto format = m_audio->GetFormatCodec();
    return format ? format->GetSampleInfo() : Conf::SampleInfo();
}

void AudioVolumeFilter::SetSettings(const Proc::Settings& settings)
{
    // Settings of another type throw std::bad_cast here, before the lock is taken, and the current
    // factor stays in force.
    const auto& volume = dynamic_cast<const Proc::SettingsFilterAudioVolume&>(settings);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings = volume;
}
}
