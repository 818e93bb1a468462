#include "Capture/Audio/AudioCaptureSource.h"

#include <Korvel/AudIO/AudioDeviceManager.h>
#include <Korvel/AudIO/AudioReader.h>
#include <Korvel/AudIO/IAudioDeviceManagerObserver.h>
#include <Korvel/Exception.h>
#include <Korvel/NotNull.h>

#include <glog/logging.h>

#include <atomic>
#include <mutex>

namespace Korvel::Rv
{
namespace
{
[[noreturn]] void ThrowCannotCreateReader()
{
    BOOST_THROW_EXCEPTION(AddStack(ICaptureSource::InitializationException(ICaptureSource::KindAudio, "Can't create reader")));
}
} // namespace

struct AudioCaptureSource::Impl : AudIO::IAudioDeviceManagerObserver
{
    Impl(std::shared_ptr<Time::IChronometer> clock, std::shared_ptr<IAudioReaderFactory> factory)
        : chronometer(std::move(clock))
        , readerFactory(std::move(factory))
    {
    }

    std::shared_ptr<AudIO::IAudioReader> reader;
    std::shared_ptr<AudIO::IAudioReader> replacementReader;
    NotNull<std::shared_ptr<Time::IChronometer>> chronometer;
    NotNull<std::shared_ptr<IAudioReaderFactory>> readerFactory;
    CaptureSettings settings;
    Provider provider;
    std::atomic<bool> swap{false};
    bool grabber = false;
    std::mutex replacementMutex;

    // A grabber device came or went: a fresh grabber reader takes over at the next Read. The
    // device manager is not told about this object, so it is never called as things stand.
    void ReplaceGrabberReader(const AudIO::AudioDeviceInfo& device)
    {
        std::lock_guard<std::mutex> lock(replacementMutex);
        if (!device.IsGrabber() || !grabber || swap)
            return;
        std::shared_ptr<AudIO::IAudioReader> fresh =
            readerFactory->CreateGrabberAudioReader(settings.audio.quality, chronometer.get());
        if (!fresh)
            ThrowCannotCreateReader();
        fresh->Start();
        replacementReader = std::move(fresh);
        swap = true;
    }

    void OnDefaultDeviceChanged(const AudIO::AudioDeviceInfo&) override {}
    void OnAudioDeviceConnected(const AudIO::AudioDeviceInfo& device) override { ReplaceGrabberReader(device); }
    void OnAudioDeviceDisconnected(const AudIO::AudioDeviceInfo& device) override { ReplaceGrabberReader(device); }
};

AudioCaptureSource::AudioCaptureSource(std::shared_ptr<Time::IChronometer> chronometer,
                                       std::shared_ptr<IAudioReaderFactory> readerFactory)
    : m_impl(new Impl(std::move(chronometer), std::move(readerFactory)))
{
}

AudioCaptureSource::~AudioCaptureSource() = default;

void AudioCaptureSource::SetSettings(const CaptureSettings& settings, const Provider& provider)
{
    m_impl->settings = settings;
    m_impl->provider = provider;
    if (provider.type == SystemAudio)
    {
        m_impl->reader = m_impl->readerFactory->CreateSystemAudioReader(settings.audio.quality, m_impl->chronometer.get());
        m_impl->grabber = static_cast<bool>(m_impl->reader);
        if (m_impl->reader)
            return;
    }
    if (m_impl->reader)
        return;
    m_impl->reader = m_impl->readerFactory->CreateDeviceAudioReader(provider.uid, settings.audio.quality,
                                                                    m_impl->chronometer.get());
    m_impl->grabber = AudIO::AudioDeviceManager::Instance().FindDeviceByUid(provider.uid).IsGrabber();
    if (!m_impl->reader)
        ThrowCannotCreateReader();
}

Provider AudioCaptureSource::GetProvider() const
{
    return m_impl->provider;
}

void AudioCaptureSource::StartCapture()
{
    if (IsCapturing())
        return;
    if (m_impl->reader)
        m_impl->reader->Start();
}

void AudioCaptureSource::StopCapture()
{
    if (!IsCapturing())
        return;
    m_impl->reader->Stop();
    if (m_impl->replacementReader)
        m_impl->replacementReader->Stop();
}

bool AudioCaptureSource::IsCapturing() const
{
    return m_impl->reader && m_impl->reader->IsRunning();
}

boost::intrusive_ptr<Proc::IDataAudio> AudioCaptureSource::Read()
{
    if (!m_impl->reader)
        return nullptr;
    if (m_impl->swap)
    {
        std::lock_guard<std::mutex> lock(m_impl->replacementMutex);
        m_impl->reader->Stop();
        m_impl->reader = std::move(m_impl->replacementReader);
        m_impl->replacementReader.reset();
        m_impl->swap = false;
    }
    try
    {
        return m_impl->reader->Read();
    }
    catch (const AudIO::AudioReader::Exception&)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't read audio data";
        BOOST_THROW_EXCEPTION(AddStack(ReadException(KindAudio, "Can't read audio data")));
    }
}

std::int64_t AudioCaptureSource::GetDuration() const
{
    return IsCapturing() ? m_impl->reader->GetDuration() : 0;
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> AudioCaptureSource::GetFormatCodec() const
{
    if (!m_impl->reader)
        return nullptr;
    const AudIO::AudioMetrics& metrics = m_impl->reader->GetMetrics();
    boost::intrusive_ptr<Conf::IFormatCodecAudio> format = Conf::IFormatCodecAudio::Create();
    format->SetSampleRate(metrics.GetSampleRate());
    format->SetChannelLayout(metrics.GetChannelLayout());
    format->SetSampleFormat(metrics.GetSampleFormat());
    return format;
}

boost::intrusive_ptr<const Conf::IFormatCodec> AudioCaptureSource::GetFormatCodecBase() const
{
    return GetFormatCodec();
}

void AudioCaptureSource::SetVolume(double)
{
}

double AudioCaptureSource::GetVolume() const
{
    return 0.0;
}

bool AudioCaptureSource::DoesVolumeControlAvailable() const
{
    return false;
}
} // namespace Korvel::Rv
