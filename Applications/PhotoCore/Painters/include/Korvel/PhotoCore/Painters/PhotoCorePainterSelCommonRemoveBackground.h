#pragma once

// What the marking brush and the eraser of background removal share: after a stroke, either the
// marks are stored as they are, or the engine segments the picture from them by grab-cut and the
// segmentation becomes the selection.

#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoCore/SettingsPainterRemoveBackground.h>

#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Korvel::PhotoCore::Painters
{
class PhotoCorePainterCommonRemoveBackground
{
public:
    // Pictures of up to this many pixels are segmented while the caller waits; larger ones in
    // the background, with the segmentation's progress reported.
    static constexpr std::uint32_t WAIT_PIXELS = 1048576;
    // Whether a picture of this size is segmented while the caller waits.
    static bool WaitsForSegmentation(const Conf::FrameInfo& picture);

    // What became of a stroke's marks.
    enum class Outcome
    {
        Stored,     // stored as a mask step, no segmentation needed
        Segmenting, // the engine took the segmentation (ended already when it was waited for)
        Refused,    // the engine was busy with another step: once that step has ended, the
                    // stroke's changes are stored over its result as a mask step of their own
    };

    // `mask` is the working mask after the stroke (the picture's size, brush index values),
    // `start` a copy of the mask it started from and `info` describes it (its bounds
    // are the painted rectangle). With `force` the picture is segmented again whatever changed.
    static Outcome ApplyGrabCut(const boost::intrusive_ptr<const SettingsPainterSelCommonRemoveBackground>& settings,
                                IPhotoCoreDrawer& engine, const boost::intrusive_ptr<IPhotoCoreUndo>& undo,
                                const boost::intrusive_ptr<Proc::IDataVideo>& mask,
                                const boost::intrusive_ptr<const Proc::IDataVideo>& start, const MaskInfo& info,
                                bool force);

    // The pixels where `mask` differs from `start`, laid over a copy of `current`; `mask` itself
    // when there is no current mask or no start.
    static boost::intrusive_ptr<Proc::IDataVideo> ChangesOver(const boost::intrusive_ptr<Proc::IDataVideo>& current,
                                                              const boost::intrusive_ptr<const Proc::IDataVideo>& start,
                                                              const boost::intrusive_ptr<Proc::IDataVideo>& mask);

    // Whether the stroke gives the segmentation anything new: both kinds of marks exist (counting
    // the one being painted) and, within the painted rectangle, an object mark covers what was
    // not object, or a background mark covers object or is the first background mark.
    static bool NeedsSegmentation(IPhotoCoreDrawer& engine, const boost::intrusive_ptr<IPhotoCoreUndo>& undo,
                                  const boost::intrusive_ptr<Proc::IDataVideo>& mask, const MaskInfo& info);

protected:
    ~PhotoCorePainterCommonRemoveBackground() = default;
};
}
