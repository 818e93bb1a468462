#pragma once

#include <memory>
#include <string>

namespace Korvel::Rv
{
class AudioController;
class CaptureAudioSettings;
class PrivacyMonitor;
namespace UI
{
class ParentProvider;
}
}

namespace Korvel::Rv::Module::Capturing
{
class SoundErrorHandler;
namespace UI
{
class ConfiguringPanelItem;
}

// Keeps the audio part of the configuring panel in step with the audio devices, the stored audio
// choices and the microphone permission: fills the microphone list, switches system sound and
// the microphone when the user toggles them, stores every change, reports problems and asks for
// the permission when a switch needs it. GUI thread.
class AudioDeviceObserver
{
public:
    // Results of the switches.
    enum Result : int
    {
        Done = 0,
        GrabberMissing = 1,
        // System sound: the grabber cannot be used; microphone: no device and an unsupported
        // audio format was reported.
        Unusable = 2,
        GrabberIsOutput = 3,
        SystemAudioPermissionNeeded = 4,
        NoMicrophone = 5,
        MicrophonePermissionNeeded = 6,
    };

    // Throws std::logic_error for any empty argument.
    AudioDeviceObserver(const std::shared_ptr<Korvel::Rv::AudioController>& audioController,
                        const std::shared_ptr<SoundErrorHandler>& soundErrorHandler,
                        const std::shared_ptr<Korvel::Rv::CaptureAudioSettings>& audioSettings,
                        const std::shared_ptr<Korvel::Rv::PrivacyMonitor>& privacyMonitor,
                        const std::shared_ptr<Korvel::Rv::UI::ParentProvider>& parentProvider);
    ~AudioDeviceObserver();
    AudioDeviceObserver(const AudioDeviceObserver&) = delete;
    AudioDeviceObserver& operator=(const AudioDeviceObserver&) = delete;

    void SetConfiguringPanel(UI::ConfiguringPanelItem* panel);
    void Update();
    int EnableSystemAudio(bool on);
    // EnableSystemAudio with the stored system-sound choice.
    int EnableSystemAudioIfNeeded();
    int EnableMicAudio(bool on);
    void ResetSystemGrabber();
    int CanGrabSystemAudio() const;

    // The result of starting system-sound grabbing: a start that failed leaves the grabber
    // unusable; a grabber whose device is the output it takes the sound from is reported. Empty
    // device ids (not known) never count as the same device.
    static int StartResult(bool started, const std::string& initialOutput, const std::string& grabber);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
