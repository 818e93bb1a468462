/*
 * Hands a resize's resolution to the core settings and scales the active shapes to the new frame
 * size. PrepareEffect handles the resolution before the effect; ProcessShape needs its result.
 */
#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/GeometryHelpers.h>

#include <Korvel/PhotoCore/IPhotoCoreShape.h>

namespace Korvel::PhotoCore::Helpers
{
ResizeHelper::ResizeHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo)
    : ApplyEffectHelper(timer, undo, s_applyWithMask_alphaStop)
{
}

void ResizeHelper::PrepareEffect(const IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::Ptr settings,
                                 SettingsCore& core) const
{
    ApplyEffectHelper::PrepareEffect(frames, settings, core);
    auto& resize = dynamic_cast<ResizeSettings&>(*settings);
    // Zero and the -1 written below both mean that no resolution is carried. The settings object
    // is shared with the caller, who sees the reset.
    if (resize.resolution > 1e-5)
    {
        core.passThrough.resolution = resize.resolution;
        // Carried over once: the stored step does not set it again.
        resize.resolution = -1.0;
    }
}

void ResizeHelper::ProcessShape(IPhotoCoreShape& shapes, const boost::intrusive_ptr<const Proc::IDataVideo>& result,
                                IEffectSettings::Ptr)
{
    // The undo storage must still describe the frame before the resize, or both sizes would match
    // and the shapes stay unscaled.
    const Conf::FrameInfo before = m_undo->GetDrawableFrameInfo();
    const Conf::FrameInfo after = result->GetFrameInfo();
    if (before == after)
        return;
    for (const ShapeInfo& shape : shapes.GetShapeActiveItems(SHAPE_TYPE_ALL))
        shapes.SetShape(shape.Resize(before, after), nullptr);
}
}
