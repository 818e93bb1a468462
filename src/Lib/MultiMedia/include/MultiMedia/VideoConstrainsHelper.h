#pragma once

#include <MultiMedia/ConstraintTypes.h>

#include <Korvel/Conf/IPreset.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Proc/Size.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Rv::MultiMedia
{
// The video values an output preset may take, from the constraint data of its video codec, its
// container (found by the preset's file extension) and the frame-rate and resize filters.
//
// Binding a preset (constructor or SetPreset) reads the filters' lists; a preset whose video
// stream has no codec id makes it throw boost::bad_optional_access (the preset is bound anyway).
// Errors of the constraint data (an unknown codec or container) propagate from the list calls.
class VideoConstrainsHelper
{
public:
    // Name of the frame-rate entry meaning "keep the source's rate"
    // (SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE).
    static const std::string FRAME_RATE_ORIGINAL; // "Auto"

    VideoConstrainsHelper();
    explicit VideoConstrainsHelper(boost::intrusive_ptr<const Conf::IPreset> preset);
    // The same with another source of constraint data.
    VideoConstrainsHelper(boost::intrusive_ptr<const Conf::IPreset> preset, DataHelperFactory dataHelpers);
    ~VideoConstrainsHelper();
    VideoConstrainsHelper(const VideoConstrainsHelper&) = delete;
    VideoConstrainsHelper& operator=(const VideoConstrainsHelper&) = delete;

    void SetPreset(boost::intrusive_ptr<const Conf::IPreset> preset);

    // Rates that both codec and container allow (either list when the other has none, the
    // frame-rate filter's list when neither has); ("Auto", mark) alone when they share none.
    std::vector<NamedFrameRate> GetAvailableFps() const;
    std::vector<Proc::Size> GetAvailableResolutions() const;
    std::vector<std::string> GetAvailableResizeModes() const;
    // Without IResize::FRAME_SIZE_CUSTOM_SCALE.
    std::vector<std::string> GetAvailableFrameSizeModes() const;
    // (minimum, maximum) bits per second of the video codec; -1 for a side the codec does not
    // name; (0, 0) when the codec has no bitrate constraint or the preset no video codec.
    std::pair<std::int64_t, std::int64_t> GetAvailableBitrates() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
