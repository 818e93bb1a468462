#pragma once

// The apply helpers of the effects that work with a second image or with the selection mask: the
// image blender, grab-cut segmentation and background removal.

#include <Korvel/PhotoCore/ApplyEffectHelper.h>
#include <Korvel/PhotoCore/MaskInfo.h>

#include <Korvel/Proc/CropInfo.h>

namespace Korvel::PhotoCore::Helpers
{
// The second input of a blend takes the first one's pixel format. For the blend-source painter,
// Prepare gives a source frame the selection mask.
class BlendHelper : public ApplyEffectHelper
{
public:
    BlendHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo);

    // Only the format of the second input changes: no alpha is kept aside and no frame shrunk.
    void PrepareFrames(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr settings,
                       const SettingsCore& core) override;

    // Replaces `frame` by a new frame that carries the mask: as its alpha when its format has one,
    // else as two extra planes (the mask and the mask converted for the frame's format, which the
    // helper keeps alive). The frame object passed in is left as it was.
    void Prepare(boost::intrusive_ptr<Proc::IDataVideo>& frame, const boost::intrusive_ptr<Proc::IDataVideo>& mask);

private:
    boost::intrusive_ptr<Proc::IDataVideo> m_mask;
};

// Grab-cut: the segmentation reads a full-size mark mask (the current selection with its "found"
// marks cleared, the run's strokes copied in), and its result becomes a new selection mask rather
// than a new image.
class GrabCutHelper : public TwoInputEffectHelper
{
public:
    GrabCutHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo);

    void PrepareFrames(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr settings,
                       const SettingsCore& core) override;
    // Stores the result as a mask and hands back null: the run adds no image step.
    void Postprocess(boost::intrusive_ptr<Proc::IDataVideo>& result) override;

private:
    // Grows the mask description's box by every "found" pixel of the mask.
    void AddFoundPixels(const Proc::IDataVideo& mask);

    MaskInfo m_maskInfo;
    Proc::CropInfo m_runRectangle;
};

// Background removal: the position the effect settled on is written back into the step's stored
// effect settings.
class RemoveBackgroundHelper : public ApplyEffectHelper
{
public:
    RemoveBackgroundHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo);

    void PostprocessEffect(SettingsCore& core, const boost::intrusive_ptr<Proc::IEffect>& effect) override;
};
}
