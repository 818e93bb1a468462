#pragma once

#include "Korvel/AudIO/AudioDeviceInfo.h"
#include "Korvel/AudIO/AudioQuality.h"
#include "Korvel/AudIO/IAudioDeviceManagerObserver.h"
#include "Korvel/AudIO/IAudioReader.h"

#include <Korvel/Time/IChronometer.h>

#include <memory>
#include <string>
#include <vector>

namespace Korvel::AudIO
{
// The process's audio devices over one PulseAudio connection. Every question answers within
// 2 s, also without a sound server (then with empty results), so it may be asked on the GUI
// thread. Microphones are the sources that monitor no sink; system sound is the monitor of the
// default sink.
class AudioDeviceManager
{
public:
    struct Error
    {
        enum Kind : int
        {
            None = 0,
            UnsupportedAudioFormat = 1, // the device refused the quality's format
            DeviceNotFound = 2,
            ServerUnavailable = 3,
        };
        int kind = None;
        std::string message;
    };

    static AudioDeviceManager& Instance();

    // The device with that uid (a Pulse source name); an empty info when there is none.
    AudioDeviceInfo FindDeviceByUid(const std::string& uid) const;
    // The microphones (real inputs), in the server's order.
    std::vector<AudioDeviceInfo> GetInputDevices() const;
    // The monitor of the default sink; an empty info without server or default sink.
    AudioDeviceInfo GetSystemSoundDevice() const;
    // The default sink (flags OUTPUT | DEFAULT_OUTPUT; uid = sink name, id = sink index plus one):
    // the output that system sound comes from. Empty without server or default sink.
    AudioDeviceInfo GetDefaultOutputDevice() const;
    // The input volume of the device as a gain (1.0 = nominal); 0 when unknown.
    double GetInputMasterVolume(const std::string& uid) const;

    // A reader of the device at the quality, stamped with the chronometer. Null (and the last
    // error set) when the device does not exist or the quality is not 0 to 9.
    std::shared_ptr<IAudioReader> CreateReader(const AudioDeviceInfo& device, AudioQuality quality,
                                               std::shared_ptr<const Time::IChronometer> chronometer);

    // The failure of the last CreateReader or of a reader's start, if any.
    Error GetLastError() const;

    void RegisterEventHandler(IAudioDeviceManagerObserver* observer);
    void UnregisterEventHandler(IAudioDeviceManagerObserver* observer);

    AudioDeviceManager(const AudioDeviceManager&) = delete;
    AudioDeviceManager& operator=(const AudioDeviceManager&) = delete;

private:
    AudioDeviceManager();
    ~AudioDeviceManager();

    struct Impl;
    std::shared_ptr<Impl> m_impl;
};
} // namespace Korvel::AudIO
