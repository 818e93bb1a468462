#pragma once

#include "Korvel/Rv/AudioDeviceInfoEx.h"
#include "Korvel/Rv/IAudioProvider.h"
#include "Korvel/Rv/IAudioReaderFactory.h"

#include <Korvel/AudIO/AudioDeviceInfo.h>
#include <Korvel/AudIO/AudioDeviceManager.h>
#include <Korvel/AudIO/IAudioDeviceManagerObserver.h>
#include <Korvel/PropagateConstPtr.h>

#include <QVector>

#include <memory>
#include <string>

namespace Korvel::Rv
{
class CaptureAudioSettings;

// The audio devices and readers of the application: microphones and the system-sound grabber
// from the audio input library, system sound through the chosen system-audio provider.
class AudioController : public IAudioReaderFactory
{
public:
    // Answers of CanGrabSystemAudio.
    enum GrabAnswer : int
    {
        GrabPossible = 0,
        GrabberMissing = 1,
        GrabPermissionNeeded = 2, // never on this platform
        GrabberUnusable = 3,
    };

    // `provider` may be null (no system sound).
    AudioController(std::shared_ptr<CaptureAudioSettings> settings, std::shared_ptr<IAudioProvider> provider);
    ~AudioController() override;

    // Device notifications, on the GUI thread. Besides the sources of the audio library, an output
    // that system sound was taken from (the default output, or the one grabbing started on)
    // is reported as disconnected (flags OUTPUT) right after its monitor leaves.
    void RegisterEventHandler(AudIO::IAudioDeviceManagerObserver* observer);
    void UnregisterEventHandler(AudIO::IAudioDeviceManagerObserver* observer);

    int CanGrabSystemAudio();
    bool IsGrabbing() const;
    // Starts the provider; remembers the output system sound comes from.
    bool StartGrabbing();
    void StopGrabbing();
    // The output system sound is taken from (the default sink when grabbing started); empty
    // when not grabbing.
    AudIO::AudioDeviceInfo GetInitialOutput() const;
    // The grabber's own device: the monitor of the default sink.
    AudIO::AudioDeviceInfo GetGrabber() const;
    bool IsGrabberInstallable() const;
    bool InstallGrabber();

    // The microphones, in the sound server's order.
    QVector<AudioDeviceInfoEx> GetAllAudioDevices() const;
    // A connected device (system sound for a grabber); an empty description when unknown.
    AudioDeviceInfoEx FindDeviceByUid(const std::string& uid) const;
    bool ExistsErrorUnsupportedAudioFormat(const AudIO::AudioDeviceManager::Error& error) const;

    // IAudioReaderFactory
    std::shared_ptr<AudIO::IAudioReader> CreateSystemAudioReader(
        AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>& chronometer) override;
    std::shared_ptr<AudIO::IAudioReader> CreateDeviceAudioReader(
        const std::string& uid, AudIO::AudioQuality quality,
        const std::shared_ptr<const Time::IChronometer>& chronometer) override;
    std::shared_ptr<AudIO::IAudioReader> CreateGrabberAudioReader(
        AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>& chronometer) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
} // namespace Korvel::Rv
