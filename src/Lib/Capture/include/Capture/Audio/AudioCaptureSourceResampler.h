#pragma once

#include "Capture/CaptureSourceProxy.h"

#include <Korvel/Proc/IFilterAudio.h>
#include <Korvel/Proc/IFilterFactory.h>

namespace Korvel::Rv
{
// Converts the chain's packets to the format of the recording's audio quality (see
// SampleInfoOfAudioQuality); a quality outside the table leaves the packets' own format.
class AudioCaptureSourceResampler : public CaptureSourceProxy<IAudioCaptureSource>
{
public:
    explicit AudioCaptureSourceResampler(boost::intrusive_ptr<IAudioCaptureSource> inner);
    ~AudioCaptureSourceResampler() override;

    // Configures the inner source, then makes the resample filter over it.
    void SetSettings(const CaptureSettings& settings, const Provider& provider) override;
    // Through the filter when there is one.
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    // The format this link delivers: the filter's output, else the inner source's.
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override;

private:
    boost::intrusive_ptr<Proc::IFilterFactory> m_filterFactory;
    boost::intrusive_ptr<Proc::IFilterAudio> m_filter;
};
} // namespace Korvel::Rv
