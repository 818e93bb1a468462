#include "PulseAudioRenderer.h"

namespace Korvel::Player
{
namespace
{
class AudioOutputDevice final : public RefCounted<IAudioOutputDevice>
{
public:
    IVolumeControl* GetVolumeControl() override { return m_renderer.get(); }
    boost::intrusive_ptr<IAudioRenderer> GetAudioRenderer() override { return m_renderer; }

private:
    const boost::intrusive_ptr<Details::PulseAudioRenderer> m_renderer{new Details::PulseAudioRenderer()};
};
}

boost::intrusive_ptr<IAudioOutputDevice> CreateAudioOutputDevice()
{
    return new AudioOutputDevice();
}
}
