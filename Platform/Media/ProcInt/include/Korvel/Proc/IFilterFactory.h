#pragma once

#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Proc/ICodecFactory.h>
#include <Korvel/Proc/ICutFilter.h>
#include <Korvel/Proc/IFilterAudio.h>
#include <Korvel/Proc/IFilterVideo.h>
#include <Korvel/Proc/IProcessingFilter.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Proc/Settings.h>
#include <Korvel/Proc/TIFilterJoin.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc
{
class SettingsFilterAudioVolume;   // KvSettings
class SettingsFilterCutController; // KvSettings

// Makes the stream filters. Every operation takes an implementation name (ImplNames::DEFAULT
// except the cut filter, ImplNames::KORVEL); an unknown name or settings class throws ProcException.
class IFilterFactory : public virtual IRefCountable
{
public:
    ~IFilterFactory() override = default;

    // A video filter chosen by the settings' class: SettingsResizer (output of exactly the target
    // size; pass-through when the size is unchanged), SettingsFilterVideoMixer (viewable as
    // IFilterVideoMixer), SettingsFrameUploader (guaranteed CPU frames) ...
    virtual boost::intrusive_ptr<IFilterVideo> CreateVideoFilter(boost::intrusive_ptr<IStreamVideo> input,
                                                                 const Settings& settings,
                                                                 const std::string& implName) = 0;
    // A sample-format converter; its output is set with SetOutputSampleInfo.
    virtual boost::intrusive_ptr<IFilterAudio> CreateAudioConverter(boost::intrusive_ptr<IStreamAudio> input,
                                                                    const std::string& implName) = 0;
    // A resampler to `output` (unset fields: as the input); may be changed with SetOutputSampleInfo.
    virtual boost::intrusive_ptr<IFilterAudio> CreateAudioResampler(boost::intrusive_ptr<IStreamAudio> input,
                                                                    const Conf::SampleInfo& output,
                                                                    const std::string& implName) = 0;
    // A volume filter; factor 1.0 leaves the audio unchanged. SetSettings changes the factor from
    // the next packet on.
    virtual boost::intrusive_ptr<IFilterAudio> CreateAudioVolume(boost::intrusive_ptr<IStreamAudio> input,
                                                                 const SettingsFilterAudioVolume& settings,
                                                                 const std::string& implName) = 0;
    // A mixer of audio inputs (aligned by time stamp; a late input contributes silence after a
    // bound); level 100 = unity gain, the sum is clipped.
    virtual boost::intrusive_ptr<TIFilterJoin<IStreamAudio>> CreateAudioMixer(const std::string& implName) = 0;
    virtual boost::intrusive_ptr<ICutFilter> CreateCutFilter(boost::intrusive_ptr<ICodecFactory> codecFactory,
                                                             const SettingsFilterCutController& settings,
                                                             const std::string& implName) = 0;
    virtual boost::intrusive_ptr<IProcessingFilter> CreateProcessingFilter(boost::intrusive_ptr<IStreamVideo> input,
                                                                           const std::string& implName) = 0;
};
}
