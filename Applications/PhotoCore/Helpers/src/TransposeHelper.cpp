/*
 * Turns the active shapes together with the frame, using the drawable size from before the turn
 * and the quarter turns in the settings.
 */
#include <Korvel/PhotoCore/GeometryHelpers.h>

#include <Korvel/PhotoCore/IPhotoCoreShape.h>

#include <Korvel/Proc/SettingsEffectTranspose.h>

namespace Korvel::PhotoCore::Helpers
{
TransposeHelper::TransposeHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo)
    : ApplyEffectHelper(timer, undo, s_applyWithMask_alphaStop)
{
}

void TransposeHelper::ProcessShape(IPhotoCoreShape& shapes, const boost::intrusive_ptr<const Proc::IDataVideo>&,
                                   IEffectSettings::Ptr settings)
{
    const Conf::FrameInfo frame = m_undo->GetDrawableFrameInfo();
    const auto& transpose = dynamic_cast<const Proc::SettingsEffectTranspose&>(settings->GetEffectSettings());
    // No comparison of sizes guards this loop: a half turn keeps the frame's size and still moves
    // the shapes.
    for (const ShapeInfo& shape : shapes.GetShapeActiveItems(SHAPE_TYPE_ALL))
        shapes.SetShape(shape.Transpose(frame, transpose), nullptr);
}
}
