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

// What a FrameResizer resizes.
enum class ResizedFrames
{
    // Frames of a stream (recordings, picture-in-picture, conversions): every size by swscale on
    // the calling thread, so that what they show does not depend on the ratio.
    Stream,
    // Pictures one at a time (editing steps, pictures saved at a size, previews): a bilinear
    // reduction by whole factors (2:1, 3:1 ... each way) of 8-bit packed RGB is the average of
    // each block (ReduceByWholeFactors); a bilinear reduction of such a picture to a quarter or
    // less of a side that is no whole-factor one first averages the blocks of the largest whole
    // factors that leave at least twice the result's size, and swscale's bilinear filter makes
    // the result from those averages, colours at full width (a thumbnail of a large photo reads
    // each source pixel once); swscale shares the rows of other large RGB pictures among threads,
    // with the same result as on one.
    Pictures,
};

// Applies SettingsResizer to frames: the same frame object when nothing changes, else a new frame
// of the same pixel format from `frames`, with the input's time stamp and duration.
class FrameResizer
{
public:
    FrameResizer(boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames, ResizedFrames resized);

    void SetSettings(const Proc::SettingsResizer& settings);
    const Proc::SettingsResizer& GetSettings() const { return m_settings; }

    boost::intrusive_ptr<Proc::IDataVideo> Resize(const boost::intrusive_ptr<Proc::IDataVideo>& frame);

private:
    // Block averages, then swscale from them (see ResizedFrames::Pictures); false, with nothing
    // written, when the pair has no such blocks.
    bool AverageBlocksThenScale(const ImageRef& from, const ImageRef& to);

    boost::intrusive_ptr<const Proc::IFactoryDataVideo> m_frames;
    Proc::SettingsResizer m_settings;
    ResizedFrames m_resized;
    ImageScaler m_scaler;
    ImageScaler m_averagesScaler; // from the block averages, colours at full width
};
}
