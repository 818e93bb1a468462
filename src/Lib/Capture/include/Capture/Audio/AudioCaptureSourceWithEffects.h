#pragma once

#include "Capture/CaptureSourceBase.h"
#include "Capture/ICaptureClock.h"

#include <Korvel/PropagateConstPtr.h>

#include <QString>

#include <memory>

namespace Korvel::Rv
{
// Click sounds: mixes a click-down sound into the audio where a mouse button was pressed and a
// click-up sound where it was released, anywhere on the desktop. The sounds are "clickdown.wav"
// and "clickup.wav" of the application's sound folder, or the user's own click-down file alone.
// Expects the resampler's output (signed 16-bit at the recording quality) from its inner source.
class AudioCaptureSourceWithEffects : public CaptureSourceBase<IAudioCaptureSource>
{
public:
    // Listens to the desktop's mouse buttons from now on. Both must be non-null.
    AudioCaptureSourceWithEffects(boost::intrusive_ptr<IAudioCaptureSource> inner, std::shared_ptr<ICaptureClock> clock);
    ~AudioCaptureSourceWithEffects() override;

    // Configures the inner source, then loads the sounds.
    void SetSettings(const CaptureSettings& settings, const Provider& provider) override;
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;

    void StartCapture() override;
    void StopCapture() override;
    bool IsCapturing() const override;
    Provider GetProvider() const override;
    std::int64_t GetDuration() const override;
    void Terminate() override;
    bool IsTerminated() const override;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override;
    void SetVolume(double volume) override;
    double GetVolume() const override;
    bool DoesVolumeControlAvailable() const override;

    // The folder of the default click sounds: "../Resources/resources/sounds" from the given
    // application folder, or the application folder itself when that does not exist.
    static QString DefaultSoundFolder(const QString& applicationDir);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
} // namespace Korvel::Rv
