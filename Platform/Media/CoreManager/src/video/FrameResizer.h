#pragma once

// Resizing of single frames by SettingsResizer, shared by the resizer filter and the resizer effect.

#include "ImageScaler.h"

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Core::Details
{
// Where the pixels of one resize come from and go to.
struct ResizePlan
{
    Conf::FrameInfo output;  // size and pixel aspect of the result
    Rect source;             // the part of the input that is used (crop, fill)
    Rect destination;        // where it lands in the output (smart fit pads around it)
    bool passThrough = false; // the input already is the result
};

// The plan for an input of `input` size. Crop edges (ignored in MODE_EXACT) that leave nothing
// are ignored. For subsampled formats give the chroma shifts so that padded positions stay on the
// chroma grid.
ResizePlan PlanResize(const Proc::SettingsResizer& settings, const Conf::FrameInfo& input, int shiftW = 0,
                      int shiftH = 0);

// How a bilinear resize by whole factors (2:1, 3:1 ... each way) of an 8-bit packed RGB picture
// is made.
enum class WholeFactorReduction
{
    Filtered, // by swscale, as every other resize
    Averaged, // each pixel the average of the block under it (ReduceByWholeFactors)
};

// Applies SettingsResizer to frames: the same frame object when nothing changes, else a new frame
// of the same pixel format from `frames`, with the input's time stamp and duration.
class FrameResizer
{
public:
    FrameResizer(boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames, WholeFactorReduction reduction);

    void SetSettings(const Proc::SettingsResizer& settings);
    const Proc::SettingsResizer& GetSettings() const { return m_settings; }

    boost::intrusive_ptr<Proc::IDataVideo> Resize(const boost::intrusive_ptr<Proc::IDataVideo>& frame);

private:
    boost::intrusive_ptr<const Proc::IFactoryDataVideo> m_frames;
    Proc::SettingsResizer m_settings;
    WholeFactorReduction m_reduction;
    ImageScaler m_scaler;
};
}
