#pragma once

#include <Korvel/Player/IAudioRenderer.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <chrono>

namespace Korvel::Player
{
// Volume 0…100 of the sound output (values outside are clamped); 100 is the sink's normal volume.
class IVolumeControl
{
public:
    virtual ~IVolumeControl() = default;
    virtual void SetVolume(int volume) = 0;
    virtual int GetVolume() const = 0;
};

// The sound output of one player: its renderer goes to the engine's output setup.
class IAudioOutputDevice : public virtual IRefCountable
{
public:
    // Owned by the device.
    virtual IVolumeControl* GetVolumeControl() = 0;
    virtual boost::intrusive_ptr<IAudioRenderer> GetAudioRenderer() = 0;
};

// A PulseAudio output on the default sink of the default server. Without a sound server the
// renderer's Open fails and the engine plays on a steady clock.
boost::intrusive_ptr<IAudioOutputDevice> CreateAudioOutputDevice();
// The same, whose open waits `connectWait` for the sound server to answer (the one above waits a
// second).
boost::intrusive_ptr<IAudioOutputDevice> CreateAudioOutputDevice(std::chrono::milliseconds connectWait);
}
