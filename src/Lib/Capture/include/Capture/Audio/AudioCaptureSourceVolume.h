#pragma once

#include "Capture/CaptureSourceProxy.h"

#include <Korvel/PropagateConstPtr.h>

namespace Korvel::Rv
{
// Applies the input's volume (a gain, 1.0 = unchanged). A change while capturing takes effect
// on the reading thread before the next packet; otherwise at once.
class AudioCaptureSourceVolume : public CaptureSourceProxy<IAudioCaptureSource>
{
public:
    AudioCaptureSourceVolume(boost::intrusive_ptr<IAudioCaptureSource> inner, double initialVolume);
    ~AudioCaptureSourceVolume() override;

    // Any thread. A negative or non-finite volume is refused.
    void SetVolume(double volume) override;
    // The volume applied last; -1.0 when none could be (no volume filter).
    double GetVolume() const override;
    bool DoesVolumeControlAvailable() const override;
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
} // namespace Korvel::Rv
