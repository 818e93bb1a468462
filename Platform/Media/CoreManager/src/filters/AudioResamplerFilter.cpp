#include "AudioResamplerFilter.h"

#include <Korvel/Proc/DataAudioFF.h>

namespace Korvel::Core::Details
{
namespace
{
Conf::SampleInfo Target(const Conf::SampleInfo& wanted, const Conf::SampleInfo& packet)
{
    Conf::SampleInfo target = wanted;
    target.MergeWith(packet, Conf::SampleInfo::MERGE_FILL_UNSET);
    return target;
}
}

AudioResamplerFilter::AudioResamplerFilter(boost::intrusive_ptr<Proc::IStreamAudio> input,
                                           const Conf::SampleInfo& output)
    : ForwardingStream<Proc::IFilterAudio>(input), m_audio(std::move(input)), m_settings(output)
{
}

boost::intrusive_ptr<Proc::IDataAudio> AudioResamplerFilter::Wrap(const AVFrame& samples, std::int64_t timeStamp)
{
    boost::intrusive_ptr<Proc::IDataAudio> packet = Proc::DataAudioFF::Wrap(samples, timeStamp);
    m_nextTimeStamp = timeStamp == Proc::NO_TIME_STAMP ? timeStamp : timeStamp + packet->GetDuration();
    SetPosition(m_nextTimeStamp == Proc::NO_TIME_STAMP ? 0 : m_nextTimeStamp);
    return packet;
}

boost::intrusive_ptr<Proc::IDataAudio> AudioResamplerFilter::Drain()
{
    if (!m_converter)
        return nullptr;
    Proc::SafeFrame rest = m_converter->Flush();
    if (rest->nb_samples <= 0)
        return nullptr;
    return Wrap(*rest.get(), m_nextTimeStamp);
}

boost::intrusive_ptr<Proc::IDataAudio> AudioResamplerFilter::Read()
{
    while (!Terminated() && !m_ended)
    {
        boost::intrusive_ptr<Proc::IDataAudio> packet = m_pending ? std::move(m_pending) : m_audio->Read();
        m_pending.reset();
        if (!packet)
        {
            m_ended = true;
            auto rest = Drain();
            m_converter.reset();
            return rest;
        }
        const Conf::SampleInfo target = Target(GetOutputSampleInfo(), packet->GetSampleInfo());
        if (m_converter && m_converter->GetOutput() != target)
        {
            // The wanted description changed: hand out what the old converter holds first and
            // keep the packet for the next call.
            auto rest = Drain();
            m_converter.reset();
            if (rest)
            {
                m_pending = std::move(packet);
                return rest;
            }
        }
        if (!m_converter && packet->GetSampleInfo() == target)
        {
            SetPosition(packet->GetTimeStamp() + packet->GetDuration());
            return packet;
        }
        if (!m_converter)
            m_converter = std::make_unique<SampleConverter>(target);
        const std::int64_t delay = m_converter->GetDelay();
        Proc::SafeFrame converted = m_converter->Convert(*packet);
        if (converted->nb_samples <= 0)
            continue;
        const std::int64_t stamp =
            packet->GetTimeStamp() == Proc::NO_TIME_STAMP ? m_nextTimeStamp : packet->GetTimeStamp() - delay;
        return Wrap(*converted.get(), stamp);
    }
    return nullptr;
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> AudioResamplerFilter::GetFormatCodec() const
{
    const auto input = m_audio->GetFormatCodec();
    if (!input)
        return nullptr;
    auto output = input->Clone();
    std::lock_guard<std::mutex> lock(m_mutex);
    output->SetSampleInfo(Target(m_settings.GetOutputSampleInfo(), input->GetSampleInfo()));
    return output;
}

void AudioResamplerFilter::SetOutputSampleInfo(const Conf::SampleInfo& info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings.SetOutputSampleInfo(info);
}

Conf::SampleInfo AudioResamplerFilter::GetOutputSampleInfo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settings.GetOutputSampleInfo();
}

void AudioResamplerFilter::SetSettings(const Proc::Settings& settings)
{
    SetOutputSampleInfo(dynamic_cast<const Proc::SettingsFilterResample&>(settings).GetOutputSampleInfo());
}

void AudioResamplerFilter::OnSeek()
{
    m_pending.reset();
    m_converter.reset();
    m_nextTimeStamp = Proc::NO_TIME_STAMP;
    m_ended = false;
}
}
