#pragma once

#include "CutTimeline.h"

#include <Korvel/Proc/ICutFilter.h>
#include <Korvel/Proc/SettingsFilterCutController.h>

#include <memory>

namespace Korvel::Core::Details
{
// Wraps streams so that they leave out the spans the settings remove and close the time line: the
// data after a removed span follows the data before it without a gap.
// - Video: a frame is kept when at least half the time it is shown lies in kept spans; it is
//   stamped with the result time of the first kept moment it shows, and lasts as long as it is
//   shown within kept spans (a frame without a duration lasts until the next frame, the last one a
//   frame period). Frames are whole: the frames on both sides of a join are source frames.
// - Audio: the samples of removed spans are dropped to the sample; a packet is stamped with the
//   result time of its first kept sample.
// Reading ends once the source passes the last kept span. Seeking takes result times.
class CutFilter final : public RefCounted<Proc::ICutFilter>
{
public:
    explicit CutFilter(const Proc::SettingsFilterCutController& settings);

    boost::intrusive_ptr<Proc::IStreamVideo> WrapVideo(boost::intrusive_ptr<Proc::IStreamVideo> input) override;
    boost::intrusive_ptr<Proc::IStreamAudio> WrapAudio(boost::intrusive_ptr<Proc::IStreamAudio> input) override;

private:
    std::shared_ptr<const CutTimeline> m_timeline;
};
}
