#include "Capture/Audio/AudioCaptureSourceResampler.h"

#include "Capture/Audio/AudioQualityFormat.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ImplNames.h>

#include <glog/logging.h>

namespace Korvel::Rv
{
AudioCaptureSourceResampler::AudioCaptureSourceResampler(boost::intrusive_ptr<IAudioCaptureSource> inner)
    : CaptureSourceProxy<IAudioCaptureSource>(std::move(inner))
    , m_filterFactory(Core::CoreManager::Instance().GetFilterFactory())
{
}

AudioCaptureSourceResampler::~AudioCaptureSourceResampler() = default;

void AudioCaptureSourceResampler::SetSettings(const CaptureSettings& settings, const Provider& provider)
{
    m_inner->SetSettings(settings, provider);
    m_filter.reset();
    try
    {
        // Unset fields keep the packets' own values.
        m_filter = m_filterFactory->CreateAudioResampler(m_inner, Conf::SampleInfo::Init(-1, -1, 0),
                                                         Proc::ImplNames::DEFAULT);
        if (m_filter)
        {
            if (const std::optional<Conf::SampleInfo> output = SampleInfoOfAudioQuality(settings.audio.quality))
                m_filter->SetOutputSampleInfo(*output);
        }
    }
    catch (const std::exception& e)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": No resampler, the audio passes unchanged: " << e.what();
        m_filter.reset();
    }
}

boost::intrusive_ptr<Proc::IDataAudio> AudioCaptureSourceResampler::Read()
{
    return m_filter ? m_filter->Read() : m_inner->Read();
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> AudioCaptureSourceResampler::GetFormatCodec() const
{
    return m_filter ? m_filter->GetFormatCodec() : m_inner->GetFormatCodec();
}

boost::intrusive_ptr<const Conf::IFormatCodec> AudioCaptureSourceResampler::GetFormatCodecBase() const
{
    return GetFormatCodec();
}
} // namespace Korvel::Rv
