#include "Capture/Audio/AudioCaptureSourceMixer.h"

#include <Korvel/Proc/ImplNames.h>

#include <glog/logging.h>

#include <atomic>

namespace Korvel::Rv
{
struct AudioCaptureSourceMixer::Impl
{
    std::atomic<bool> capturing{false};
    boost::intrusive_ptr<Proc::TIFilterJoin<Proc::IStreamAudio>> mixer;
    std::vector<boost::intrusive_ptr<IAudioCaptureSource>> sources;
    bool firstRead = true;
};

AudioCaptureSourceMixer::AudioCaptureSourceMixer(boost::intrusive_ptr<Proc::IFilterFactory> filterFactory)
    : m_impl(new Impl)
{
    if (!filterFactory)
        throw std::logic_error("NotNull can not initialized by null");
    m_impl->mixer = filterFactory->CreateAudioMixer(Proc::ImplNames::DEFAULT);
    if (!m_impl->mixer)
        throw std::logic_error("NotNull can not initialized by null");
}

AudioCaptureSourceMixer::~AudioCaptureSourceMixer() = default;

void AudioCaptureSourceMixer::AddSource(boost::intrusive_ptr<IAudioCaptureSource> source, int level)
{
    m_impl->sources.push_back(source);
    m_impl->mixer->AddInput(source, level);
}

void AudioCaptureSourceMixer::StartCapture()
{
    for (const auto& source : m_impl->sources)
        source->StartCapture();
    m_impl->capturing = true;
}

void AudioCaptureSourceMixer::StopCapture()
{
    for (const auto& source : m_impl->sources)
        source->StopCapture();
    m_impl->capturing = false;
}

bool AudioCaptureSourceMixer::IsCapturing() const
{
    return m_impl->capturing;
}

void AudioCaptureSourceMixer::SetSettings(const CaptureSettings&, const Provider&)
{
}

Provider AudioCaptureSourceMixer::GetProvider() const
{
    return Provider();
}

boost::intrusive_ptr<Proc::IDataAudio> AudioCaptureSourceMixer::Read()
{
    if (!m_impl->firstRead)
        return m_impl->mixer->Read();
    VLOG(30) << "AudioCaptureSourceMixer::Read() BEFORE MIXING";
    boost::intrusive_ptr<Proc::IDataAudio> packet = m_impl->mixer->Read();
    VLOG(30) << "AudioCaptureSourceMixer::Read() ...\n    DATA POINTER: " << static_cast<const void*>(packet.get());
    m_impl->firstRead = false;
    return packet;
}

std::int64_t AudioCaptureSourceMixer::GetDuration() const
{
    return m_impl->mixer->GetDuration();
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> AudioCaptureSourceMixer::GetFormatCodec() const
{
    if (m_impl->sources.empty())
        return nullptr;
    return m_impl->mixer->GetFormatCodec();
}

boost::intrusive_ptr<const Conf::IFormatCodec> AudioCaptureSourceMixer::GetFormatCodecBase() const
{
    return GetFormatCodec();
}

void AudioCaptureSourceMixer::Terminate()
{
    m_impl->mixer->Terminate();
    for (const auto& source : m_impl->sources)
        source->Terminate();
}

bool AudioCaptureSourceMixer::IsTerminated() const
{
    return m_impl->mixer->IsTerminated();
}

void AudioCaptureSourceMixer::SetVolume(double)
{
}

double AudioCaptureSourceMixer::GetVolume() const
{
    return 0.0;
}

bool AudioCaptureSourceMixer::DoesVolumeControlAvailable() const
{
    return false;
}

std::vector<boost::intrusive_ptr<IAudioCaptureSource>> AudioCaptureSourceMixer::GetSources() const
{
    return m_impl->sources;
}
} // namespace Korvel::Rv
