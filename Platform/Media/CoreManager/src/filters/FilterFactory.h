#pragma once

#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IFilterFactory.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Core::Details
{
// The built-in stream filters: resizer, video mixer and frame rate (by settings class), audio
// converter and resampler, volume, mixer and the cut filter. Implementation names DEFAULT, FFMPEG
// for the resizer and the audio converters, and KORVEL for the cut filter, are accepted. The
// processing chain is not built yet and throws ProcException.
class FilterFactory final : public RefCounted<Proc::IFilterFactory>
{
public:
    explicit FilterFactory(boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames);

    boost::intrusive_ptr<Proc::IFilterVideo> CreateVideoFilter(boost::intrusive_ptr<Proc::IStreamVideo> input,
                                                               const Proc::Settings& settings,
                                                               const std::string& implName) override;
    boost::intrusive_ptr<Proc::IFilterAudio> CreateAudioConverter(boost::intrusive_ptr<Proc::IStreamAudio> input,
                                                                  const std::string& implName) override;
    boost::intrusive_ptr<Proc::IFilterAudio> CreateAudioResampler(boost::intrusive_ptr<Proc::IStreamAudio> input,
                                                                  const Conf::SampleInfo& output,
                                                                  const std::string& implName) override;
    boost::intrusive_ptr<Proc::IFilterAudio> CreateAudioVolume(boost::intrusive_ptr<Proc::IStreamAudio> input,
                                                               const Proc::SettingsFilterAudioVolume& settings,
                                                               const std::string& implName) override;
    boost::intrusive_ptr<Proc::TIFilterJoin<Proc::IStreamAudio>> CreateAudioMixer(const std::string& implName) override;
    boost::intrusive_ptr<Proc::ICutFilter> CreateCutFilter(boost::intrusive_ptr<Proc::ICodecFactory> codecFactory,
                                                           const Proc::SettingsFilterCutController& settings,
                                                           const std::string& implName) override;
    boost::intrusive_ptr<Proc::IProcessingFilter> CreateProcessingFilter(boost::intrusive_ptr<Proc::IStreamVideo> input,
                                                                         const std::string& implName) override;

private:
    boost::intrusive_ptr<const Proc::IFactoryDataVideo> m_frames;
};
}
