/*
 * Creates the built-in filters after checking the request. Video filters are chosen by the class
 * id of their settings, while the others have a method each. The helpers check the implementation
 * name and, where a stream is passed in, that it is not null; both failures throw a ProcException
 * tagged as a filter failure. The new object goes straight into the returned intrusive_ptr, so the
 * caller owns it and the factory keeps no record of it.
 */
#include "FilterFactory.h"

#include "AudioMixerFilter.h"
#include "AudioResamplerFilter.h"
#include "AudioVolumeFilter.h"
#include "CutFilter.h"
#include "FrameRateFilter.h"
#include "FrameUploaderFilter.h"
#include "ProcessingFilter.h"
#include "VideoMixerFilter.h"
#include "VideoResizerFilter.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SettingsFilterCutController.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsFilterVideoMixer.h>
#include <Korvel/Proc/SettingsFrameUploader.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <boost/throw_exception.hpp>

#include <initializer_list>

namespace Korvel::Core::Details
{
namespace
{
// Marked noreturn so that CreateVideoFilter can end with this call and needs no return value after
// it.
[[noreturn]] void ThrowNoFilter(const std::string& what, const std::string& implName)
{
    boost::throw_exception(Korvel::AddStack(Proc::ProcException("No filter " + what + "/" + implName)
                                            << Proc::TagTranscodingErrorCode(Proc::TRANSCODING_ERROR_FILTER_FAILURE)),
                           BOOST_CURRENT_LOCATION);
}

// Names must match exactly, including case. On a mismatch the exception names both the filter and
// the requested implementation.
void RequireImpl(const std::string& what, const std::string& implName, std::initializer_list<std::string> accepted)
{
    for (const std::string& name : accepted)
        if (name == implName)
            return;
    ThrowNoFilter(what, implName);
}

// A template because video and audio inputs are different stream types. Checking here reports a
// missing input when the filter is created, not at its first read.
template <class Stream>
void RequireInput(const boost::intrusive_ptr<Stream>& input, const std::string& what)
{
    if (!input)
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("No input stream for the filter " + what)
                                                << Proc::TagTranscodingErrorCode(Proc::TRANSCODING_ERROR_FILTER_FAILURE)),
                               BOOST_CURRENT_LOCATION);
}
}

// The frame factory is kept for the filters that are given one, the resizer and the video mixer.
FilterFactory::FilterFactory(boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames) : m_frames(std::move(frames)) {}

boost::intrusive_ptr<Proc::IFilterVideo> FilterFactory::CreateVideoFilter(boost::intrusive_ptr<Proc::IStreamVideo> input,
                                                                          const Proc::Settings& settings,
                                                                          const std::string& implName)
{
    const std::string& classId = settings.GetClassId();
    // Checked before the class id is compared, so a null input is reported as such even for
    // settings no filter handles.
    RequireInput(input, classId);
    if (classId == Proc::SettingsResizer::CLASS_ID)
    {
        // The accepted names differ by filter: FFMPEG is valid for the resizer, KORVEL for the
        // mixer and the frame rate, and the uploader takes DEFAULT alone.
        RequireImpl(classId, implName, {Proc::ImplNames::DEFAULT, Proc::ImplNames::FFMPEG});
        // The class id has selected the branch, and the cast confirms the type: an object with
        // this id but another type throws std::bad_cast, not ProcException.
        return new VideoResizerFilter(input, dynamic_cast<const Proc::SettingsResizer&>(settings), m_frames);
    }
    if (classId == Proc::SettingsFilterVideoMixer::CLASS_ID)
    {
        RequireImpl(classId, implName, {Proc::ImplNames::DEFAULT, Proc::ImplNames::KORVEL});
        return new VideoMixerFilter(input, dynamic_cast<const Proc::SettingsFilterVideoMixer&>(settings), m_frames);
    }
    if (classId == Proc::SettingsFilterFrameRate::CLASS_ID)
    {
        RequireImpl(classId, implName, {Proc::ImplNames::DEFAULT, Proc::ImplNames::KORVEL});
        return new FrameRateFilter(input, dynamic_cast<const Proc::SettingsFilterFrameRate&>(settings));
    }
    if (classId == Proc::SettingsFrameUploader::CLASS_ID)
    {
        RequireImpl(classId, implName, {Proc::ImplNames::DEFAULT});
        // The uploader gets only the input; its settings serve to select it and are not passed on.
        return new FrameUploaderFilter(input);
    }
    // Reached when no class id matched. A new video filter needs its own branch above, ending in a
    // return.
    ThrowNoFilter(classId, implName);
}

boost::intrusive_ptr<Proc::IFilterAudio> FilterFactory::CreateAudioConverter(boost::intrusive_ptr<Proc::IStreamAudio> input,
                                                                             const std::string& implName)
{
    // An empty output description leaves each field as in the packet, so the converter changes
    // nothing until SetOutputSampleInfo or SetSettings asks for a format. The input and name
    // checks happen in the called method, so their errors speak of the resampler.
    return CreateAudioResampler(std::move(input), Conf::SampleInfo(), implName);
}

boost::intrusive_ptr<Proc::IFilterAudio> FilterFactory::CreateAudioResampler(boost::intrusive_ptr<Proc::IStreamAudio> input,
                                                                             const Conf::SampleInfo& output,
                                                                             const std::string& implName)
{
    RequireInput(input, "resampler");
    RequireImpl("resampler", implName, {Proc::ImplNames::DEFAULT, Proc::ImplNames::FFMPEG});
    // The pointer is moved only after the checks, which still need it.
    return new AudioResamplerFilter(std::move(input), output);
}

boost::intrusive_ptr<Proc::IFilterAudio> FilterFactory::CreateAudioVolume(boost::intrusive_ptr<Proc::IStreamAudio> input,
                                                                          const Proc::SettingsFilterAudioVolume& settings,
                                                                          const std::string& implName)
{
    RequireInput(input, "volume");
    RequireImpl("volume", implName, {Proc::ImplNames::DEFAULT, Proc::ImplNames::KORVEL});
    return new AudioVolumeFilter(std::move(input), settings);
}

// No input is passed here, so the implementation name is the only thing to check.
boost::intrusive_ptr<Proc::TIFilterJoin<Proc::IStreamAudio>> FilterFactory::CreateAudioMixer(const std::string& implName)
{
    RequireImpl("mixer", implName, {Proc::ImplNames::DEFAULT, Proc::ImplNames::KORVEL});
    return new AudioMixerFilter;
}

// Takes no stream: inputs are supplied later through WrapVideo and WrapAudio, where a null one
// gives null and not an exception. One filter should wrap all streams that are to share a cut,
// since each filter builds its own timeline from the settings.
boost::intrusive_ptr<Proc::ICutFilter> FilterFactory::CreateCutFilter(boost::intrusive_ptr<Proc::ICodecFactory>,
                                                                      const Proc::SettingsFilterCutController& settings,
                                                                      const std::string& implName)
{
    RequireImpl("cut", implName, {Proc::ImplNames::KORVEL, Proc::ImplNames::DEFAULT});
    return new CutFilter(settings);
}

boost::intrusive_ptr<Proc::IProcessingFilter> FilterFactory::CreateProcessingFilter(boost::intrusive_ptr<Proc::IStreamVideo> input,
                                                                                    const std::string& implName)
{
    // The name is checked before the input here, so if both are wrong the error is about the name.
    RequireImpl("processing", implName, {Proc::ImplNames::DEFAULT});
    RequireInput(input, "processing");
    // The effect factory is fetched from the CoreManager singleton at each call, unlike the frame
    // factory, which is handed over at construction.
    return new ProcessingFilter(std::move(input), CoreManager::Instance().GetEffectFactory());
}
}
