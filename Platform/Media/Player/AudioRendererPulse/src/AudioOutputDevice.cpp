#include "PulseAudioRenderer.h"

namespace Korvel::Player
{
namespace
{
// What the window's player waits for a sound server to answer before it plays on a steady clock.
constexpr std::chrono::seconds CONNECT_WAIT(1);

class AudioOutputDevice final : public RefCounted<IAudioOutputDevice>
{
public:
    explicit AudioOutputDevice(std::chrono::milliseconds connectWait)
        : m_renderer(new Details::PulseAudioRenderer(connectWait))
    {
    }

    IVolumeControl* GetVolumeControl() override { return m_renderer.get(); }
    boost::intrusive_ptr<IAudioRenderer> GetAudioRenderer() override { return m_renderer; }

private:
    const boost::intrusive_ptr<Details::PulseAudioRenderer> m_renderer;
};
}

boost::intrusive_ptr<IAudioOutputDevice> CreateAudioOutputDevice()
{
    return CreateAudioOutputDevice(CONNECT_WAIT);
}

boost::intrusive_ptr<IAudioOutputDevice> CreateAudioOutputDevice(std::chrono::milliseconds connectWait)
{
    return new AudioOutputDevice(connectWait);
}
}
