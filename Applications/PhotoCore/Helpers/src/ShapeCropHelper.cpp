/*
 * Moves the active shapes along when an effect cuts the frame to a region. The region's size comes
 * from the result; its origin is centred unless the settings are a crop, which supplies its own.
 */
#include <Korvel/PhotoCore/GeometryHelpers.h>

#include <Korvel/PhotoCore/IPhotoCoreShape.h>

#include <Korvel/Proc/SettingsEffectCrop.h>

namespace Korvel::PhotoCore::Helpers
{
ShapeCropHelper::ShapeCropHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo,
                                 HelperSettings::ApplySettings settings)
    : ApplyEffectHelper(timer, undo, settings)
{
}

void ShapeCropHelper::ProcessShape(IPhotoCoreShape& shapes, const boost::intrusive_ptr<const Proc::IDataVideo>& result,
                                   IEffectSettings::Ptr settings)
{
    const Conf::FrameInfo before = m_undo->GetVideo(NO_INDEX)->GetFrameInfo();
    const Conf::FrameInfo after = result->GetFrameInfo();
    if (before == after)
        return;
    // A rotation keeps the centre; a crop keeps its own origin.
    ROI region{(std::int32_t(before.width) - std::int32_t(after.width)) / 2,
               (std::int32_t(before.height) - std::int32_t(after.height)) / 2, std::int32_t(after.width),
               std::int32_t(after.height)};
    if (settings->GetEffectSettings().GetClassId() == Proc::SettingsEffectCrop::CLASS_ID)
    {
        // Expects the crop as already clipped by PrepareEffect, so that its origin fits the
        // result's size.
        const auto& crop = dynamic_cast<const Proc::SettingsEffectCrop&>(settings->GetEffectSettings());
        region.x = std::int32_t(crop.GetX());
        region.y = std::int32_t(crop.GetY());
    }
    for (const ShapeInfo& shape : shapes.GetShapeActiveItems(SHAPE_TYPE_ALL))
        shapes.SetShape(shape.Crop(before, region), nullptr);
}
}
