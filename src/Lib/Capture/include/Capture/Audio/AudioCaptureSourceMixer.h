#pragma once

#include "Capture/CaptureSourceBase.h"

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Proc/IFilterFactory.h>

#include <vector>

namespace Korvel::Rv
{
// Mixes finished audio chains into one track. The sources are configured by the factory before
// they are added; they start, stop and terminate with the mixer.
class AudioCaptureSourceMixer : public CaptureSourceBase<IAudioMultiCaptureSource>
{
public:
    explicit AudioCaptureSourceMixer(boost::intrusive_ptr<Proc::IFilterFactory> filterFactory);
    ~AudioCaptureSourceMixer() override;

    // Level 100 is unity gain. Sources are added before the first Read.
    void AddSource(boost::intrusive_ptr<IAudioCaptureSource> source, int level);

    void StartCapture() override;
    void StopCapture() override;
    bool IsCapturing() const override;
    void SetSettings(const CaptureSettings& settings, const Provider& provider) override;
    // A default input (type Invalid, volume 1.0).
    Provider GetProvider() const override;

    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    std::int64_t GetDuration() const override;
    // The format of the mixed track (signed 16-bit); null without sources.
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override;
    // The mixer first, then every source.
    void Terminate() override;
    bool IsTerminated() const override;

    // The volume of each input is set on its own source.
    void SetVolume(double volume) override;
    double GetVolume() const override;
    bool DoesVolumeControlAvailable() const override;
    std::vector<boost::intrusive_ptr<IAudioCaptureSource>> GetSources() const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
} // namespace Korvel::Rv
