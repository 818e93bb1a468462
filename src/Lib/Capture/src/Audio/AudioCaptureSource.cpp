#include "Capture/Audio/AudioCaptureSource.h"

#include <Korvel/AudIO/AudioDeviceManager.h>
#include <Korvel/AudIO/AudioReader.h>
#include <Korvel/AudIO/IAudioDeviceManagerObserver.h>
#include <Korvel/Exception.h>
#include <Korvel/NotNull.h>

#include <glog/logging.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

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
    // The device was listed when the input was set up, and left during the recording: the input
    // has ended.
    bool listed = false;
    bool left = false;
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

    // Whether the device is gone from the system. A stream ends a moment before its device is
    // unlisted, so this asks for a short while.
    bool DeviceLeft() const
    {
        if (!listed)
            return false;
        for (int attempt = 0; attempt < 10; ++attempt)
        {
            if (AudIO::AudioDeviceManager::Instance().FindDeviceByUid(provider.uid).IsEmpty())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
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
    m_impl->listed = !AudIO::AudioDeviceManager::Instance().FindDeviceByUid(provider.uid).IsEmpty();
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
    if (m_impl->left)
        return nullptr;
    try
    {
        return m_impl->reader->Read();
    }
    catch (const AudIO::AudioReader::Exception&)
    {
        // A device that left the system ends its input: the recording goes on without its sound,
        // and the capture monitor tells that it left.
        if (m_impl->DeviceLeft())
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << m_impl->provider << " left; its sound ends here";
            m_impl->left = true;
            return nullptr;
        }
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
