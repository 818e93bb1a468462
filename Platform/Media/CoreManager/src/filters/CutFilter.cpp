/*
 * Hands out the cutting streams. All streams wrapped by one filter share its constant timeline, so
 * video and audio are cut at the same times, and the timeline lives until its last user is gone. A
 * null input gives a null stream.
 */
#include "CutFilter.h"

#include "CutStreams.h"

namespace Korvel::Core::Details
{
CutFilter::CutFilter(const Proc::SettingsFilterCutController& settings)
    : m_timeline(std::make_shared<const CutTimeline>(settings))
{
}

boost::intrusive_ptr<Proc::IStreamVideo> CutFilter::WrapVideo(boost::intrusive_ptr<Proc::IStreamVideo> input)
{
    if (!input)
        return nullptr;
    return new CutVideoStream(std::move(input), m_timeline);
}

boost::intrusive_ptr<Proc::IStreamAudio> CutFilter::WrapAudio(boost::intrusive_ptr<Proc::IStreamAudio> input)
{
    if (!input)
        return nullptr;
    return new CutAudioStream(std::move(input), m_timeline);
}
}
