/*
 * Mixes click sounds into the packets of an inner audio source at the moments the mouse was
 * pressed and released. The listener's events are converted to packet time and queued in the
 * mixer; Read takes a packet from the inner source and mixes the queued clicks into it, both under
 * one mutex. SetSettings loads the sounds and the format and decides whether clicks are mixed, so
 * until it is called packets pass unchanged. The other calls go straight to the inner source.
 */
#include "Capture/Audio/AudioCaptureSourceWithEffects.h"

#include "ClickMixer.h"
#include "ClickSoundFile.h"

#include "Capture/Audio/AudioQualityFormat.h"

#include <Common/GlobalEventListener.h>

#include <Korvel/NotNull.h>

#include <QCoreApplication>
#include <QDir>

#include <glog/logging.h>

#include <mutex>

namespace Korvel::Rv
{
namespace
{
// Hands the desktop's mouse presses and releases to a callback, as time points of the clock.
class ClickListener : public Util::GlobalEventListener
{
public:
    using Callback = std::function<void(bool press, const TimePoint& time)>;

    ClickListener(const std::shared_ptr<Time::IClock>& clock, Callback callback)
        : GlobalEventListener(clock)
        , m_callback(std::move(callback))
    {
        // Started last, when the callback is already in place for the first event.
        StartListening();
    }
    // Stopped in the destructor body, because the callback member is destroyed right after it.
    ~ClickListener() override { StopListening(); }

    void OnMousePressed(QMouseEvent*, const TimePoint& time) override { m_callback(true, time); }
    void OnMouseReleased(QMouseEvent*, const TimePoint& time) override { m_callback(false, time); }

private:
    Callback m_callback;
};
} // namespace

struct AudioCaptureSourceWithEffects::Impl
{
    Impl(boost::intrusive_ptr<IAudioCaptureSource> source, std::shared_ptr<ICaptureClock> captureClock)
        : inner(std::move(source))
        , clock(std::move(captureClock))
    {
        // Read and the forwarding methods use the inner source without a check, so null is refused
        // here.
        if (!inner)
            throw std::logic_error("NotNull can not initialized by null");
    }

    boost::intrusive_ptr<IAudioCaptureSource> inner;
    NotNull<std::shared_ptr<ICaptureClock>> clock;
    CaptureSettings settings;
    Provider provider;
    std::unique_ptr<ClickListener> listener;

    std::mutex mutex; // guards the mixer (clicks and gain) and the pending flag
    Details::ClickMixer mixer;
    // Set by a mouse event; tells the next Read with effects to take the gain from the settings
    // again.
    bool pending = false;

    std::string deviceUid;
    bool enabled = false;
    int sampleRate = 0;
    bool mono = true;
    // In µs; it only grows, and each new maximum is logged once.
    std::int64_t longestPacket = 0;
    bool firstRead = true;
    bool firstReadWithEffects = true;
    bool formatMismatchReported = false;

    // The time point of an event as a time stamp of the chronometer, the time base of the packets.
    std::int64_t ToTimeStamp(const Util::GlobalEventListener::TimePoint& time) const
    {
        // Carries the event's age from one time base to the other: an event 200 units before now,
        // at a current stamp of 1000, gets the stamp 800.
        const auto now = clock->Now();
        const auto stamp = clock->GetCurrentTimeStamp();
        return (time - now + stamp).count();
    }

    void OnMouse(bool press, const Util::GlobalEventListener::TimePoint& time)
    {
        // A start time of zero means there is no running recording to place the event in, so it is
        // dropped.
        if (clock->GetStartTime().time_since_epoch().count() == 0)
            return;
        const std::int64_t stamp = ToTimeStamp(time);
        std::lock_guard<std::mutex> lock(mutex);
        if (press)
            mixer.Press(stamp);
        else
            mixer.Release(stamp);
        pending = true;
    }

    void Initialize()
    {
        deviceUid = provider.uid;
        enabled = settings.effects.useClickSounds;
        // A quality without a format keeps the earlier rate and channel count. At first that is
        // rate 0, with which the sounds fail to load and the mixer adds nothing.
        if (const std::optional<Conf::SampleInfo> format = SampleInfoOfAudioQuality(settings.audio.quality))
        {
            sampleRate = format->GetSampleRate();
            mono = format->GetChannelsCount() == 1;
        }
        const QDir folder(DefaultSoundFolder(QCoreApplication::applicationDirPath()));
        const QString custom = settings.effects.custom;
        VLOG(30) << "AudioCaptureSourceWithEffects::Initialize() ...\nCLICK DOWN SOUND: "
                 << (custom.isEmpty() ? std::string("DEFAULT") : custom.toLocal8Bit().toStdString());
        std::vector<std::int16_t> down;
        std::vector<std::int16_t> up;
        // A custom sound replaces the pair: it plays on the press, and the empty up sound keeps
        // the release silent. A file that fails to load leaves its vector empty, so that part is
        // silent too.
        if (!custom.isEmpty())
        {
            Details::LoadWaveFile(custom, sampleRate, down);
        }
        else
        {
            Details::LoadWaveFile(folder.absoluteFilePath("clickdown.wav"), sampleRate, down);
            Details::LoadWaveFile(folder.absoluteFilePath("clickup.wav"), sampleRate, up);
        }
        // Taken after the files are decoded, so neither mouse events nor Read wait for the
        // decoding.
        std::lock_guard<std::mutex> lock(mutex);
        mixer.SetFormat(sampleRate, mono);
        mixer.SetSounds(std::move(down), std::move(up));
    }

    // With the mutex held.
    bool Mixable(const Proc::IDataAudio& packet)
    {
        const Conf::SampleInfo info = packet.GetSampleInfo();
        // The mixer treats the buffer as interleaved 16-bit samples in the format of the settings.
        // Any other layout would be damaged or play the click at the wrong speed; with a mono
        // setting, for example, a stereo packet is refused because 2 differs from 1.
        if (info.GetSampleFormat() == Conf::SAMPLE_FMT_S16 && info.GetChannelsCount() == (mono ? 1 : 2)
            && info.GetSampleRate() == sampleRate)
            return true;
        if (!formatMismatchReported)
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Packets of " << info.GetSampleRate() << " Hz, "
                       << info.GetChannelsCount() << " channels, format " << info.GetSampleFormat()
                       << " cannot take click sounds";
        // Not reset by new settings, so the error is logged once in the object's life.
        formatMismatchReported = true;
        return false;
    }

    void LogFirstRead(const char* what, const Proc::IDataAudio* packet) const
    {
        VLOG(30) << "AudioCaptureSourceWithEffects::Read() ...\n    " << what << ": NAME(" << provider.name << "), UID("
                 << provider.uid << ")\n    DATA POINTER: " << static_cast<const void*>(packet);
    }
};

AudioCaptureSourceWithEffects::AudioCaptureSourceWithEffects(boost::intrusive_ptr<IAudioCaptureSource> inner,
                                                             std::shared_ptr<ICaptureClock> clock)
    : m_impl(new Impl(std::move(inner), std::move(clock)))
{
    // The raw pointer stays valid for the callback because the Impl owns the listener. The
    // listener is made after the Impl is complete, since events can arrive as soon as it starts.
    Impl* impl = m_impl.get();
    m_impl->listener = std::make_unique<ClickListener>(
        m_impl->clock.get(), [impl](bool press, const Util::GlobalEventListener::TimePoint& time) { impl->OnMouse(press, time); });
}

AudioCaptureSourceWithEffects::~AudioCaptureSourceWithEffects()
{
    // Members are destroyed in reverse order, so the mixer and the mutex would go before the
    // listener and a late event would use them. Resetting it here ends the events while both still
    // exist.
    m_impl->listener.reset();
}

QString AudioCaptureSourceWithEffects::DefaultSoundFolder(const QString& applicationDir)
{
    QDir folder(applicationDir);
    // QDir::cd leaves the folder unchanged when the target does not exist; the application's own
    // folder is then returned.
    folder.cd("../Resources/resources/sounds");
    return folder.absolutePath();
}

void AudioCaptureSourceWithEffects::SetSettings(const CaptureSettings& settings, const Provider& provider)
{
    VLOG(30) << "AudioCaptureSourceWithEffects::SetSettings() ...\n    DEVICE: NAME(" << provider.name << "), ID("
             << provider.id << "), UID(" << provider.uid << "), TYPE(" << provider.type << ")\n    SHOW CURSOR: "
             << (settings.effects.showCursor ? 1 : 0) << "\n    USE CLICK SOUNDS: "
             << (settings.effects.useClickSounds ? 1 : 0) << "\n    AUDIO QUALITY: " << settings.audio.quality;
    // Stored before Initialize, which takes the device, the quality and the effects from these
    // copies.
    m_impl->settings = settings;
    m_impl->provider = provider;
    m_impl->inner->SetSettings(settings, provider);
    m_impl->Initialize();
}

boost::intrusive_ptr<Proc::IDataAudio> AudioCaptureSourceWithEffects::Read()
{
    // Read before the lock is taken, so a mouse event does not wait for the inner source to
    // deliver.
    boost::intrusive_ptr<Proc::IDataAudio> packet = m_impl->inner->Read();
    if (!m_impl->enabled)
    {
        if (m_impl->firstRead)
            m_impl->LogFirstRead("FIRST READ FROM", packet.get());
        m_impl->firstRead = false;
        return packet;
    }
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // The mixer needs no gain before the first event, as it has no clicks to mix until then.
    if (m_impl->pending)
    {
        // The device's own input volume does not scale the clicks.
        m_impl->mixer.SetGain(m_impl->settings.effects.volume);
        m_impl->pending = false;
    }
    // A missing packet or one in another format is returned as it came. Queued clicks stay in the
    // mixer then, because they are removed in Mix.
    if (packet && m_impl->Mixable(*packet))
    {
        const std::int64_t duration = m_impl->mixer.Duration(*packet);
        if (duration > m_impl->longestPacket)
        {
            m_impl->longestPacket = duration;
            // The duration is in µs and is logged in seconds: 21333 becomes 0.021333.
            LOG(INFO) << __PRETTY_FUNCTION__ << ": MAX AUDIO PACKET DURATION (DEVICE ID: " << m_impl->deviceUid
                      << "): " << static_cast<double>(duration) / 1000000.0;
        }
        m_impl->mixer.Mix(*packet);
    }
    if (m_impl->firstReadWithEffects)
        m_impl->LogFirstRead("FIRST READ WITH EFFECTS FROM", packet.get());
    // Clears both flags, so the plain message does not follow if effects are switched off later. A
    // plain read clears just its own, and the message with effects can still come once.
    m_impl->firstRead = m_impl->firstReadWithEffects = false;
    return packet;
}

void AudioCaptureSourceWithEffects::StartCapture()
{
    m_impl->inner->StartCapture();
}

void AudioCaptureSourceWithEffects::StopCapture()
{
    m_impl->inner->StopCapture();
}

bool AudioCaptureSourceWithEffects::IsCapturing() const
{
    return m_impl->inner->IsCapturing();
}

Provider AudioCaptureSourceWithEffects::GetProvider() const
{
    return m_impl->inner->GetProvider();
}

std::int64_t AudioCaptureSourceWithEffects::GetDuration() const
{
    return m_impl->inner->GetDuration();
}

void AudioCaptureSourceWithEffects::Terminate()
{
    m_impl->inner->Terminate();
}

bool AudioCaptureSourceWithEffects::IsTerminated() const
{
    return m_impl->inner->IsTerminated();
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> AudioCaptureSourceWithEffects::GetFormatCodec() const
{
    return m_impl->inner->GetFormatCodec();
}

boost::intrusive_ptr<const Conf::IFormatCodec> AudioCaptureSourceWithEffects::GetFormatCodecBase() const
{
    return m_impl->inner->GetFormatCodecBase();
}

void AudioCaptureSourceWithEffects::SetVolume(double volume)
{
    m_impl->inner->SetVolume(volume);
}

double AudioCaptureSourceWithEffects::GetVolume() const
{
    return m_impl->inner->GetVolume();
}

bool AudioCaptureSourceWithEffects::DoesVolumeControlAvailable() const
{
    return m_impl->inner->DoesVolumeControlAvailable();
}
} // namespace Korvel::Rv
