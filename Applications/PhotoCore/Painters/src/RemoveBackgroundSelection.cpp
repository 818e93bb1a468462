/*
 * Turns active lassos or a background-removal result into a one-byte coverage mask and prepares
 * the undo entries that go with it. RemovalSmoothing decides whether the current selection can be
 * rebuilt, and its value is what RebuildFromRemoval takes as the smoothing of the traced outline.
 * Differences and CheckMaskSize compare frames without changing them. HideLassos writes through
 * the undo and counts on its caller for the transaction. The functions keep no state of their own,
 * so everything comes from the engine and undo passed in.
 */
#include "RemoveBackgroundSelection.h"

#include <Korvel/PhotoCore/IPhotoCoreBrush.h>
#include <Korvel/PhotoCore/LassoUtil.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SettingsPainterRemoveBackground.h>

#include <Korvel/Index.h>
#include <Korvel/Proc/Color.h>

#include <boost/throw_exception.hpp>

#include <string>

namespace Korvel::PhotoCore::Painters::RemoveBackgroundSelection
{
Blender::IBlender::Initializer BlenderSettings()
{
    Blender::IBlender::Initializer settings(Blender::IBlender::Initializer::MASK_TYPE_FRAME, Proc::Color::White(0));
    settings.SetOpacity(166).SetRangeMin(255).SetRangeMax(0);
    return settings;
}

std::vector<ShapeInfo> ActiveLassos(IPhotoCoreDrawer& engine)
{
    return engine.GetShapeActiveItems(SHAPE_TYPE_LASSO);
}

std::optional<std::int32_t> RemovalSmoothing(const IPhotoCoreUndo& undo)
{
    // The mask is tested first, so its info is read only when there is a selection.
    if (!undo.GetMask(NO_INDEX))
        return std::nullopt;
    const MaskInfo& info = undo.GetMaskInfo(NO_INDEX);
    if (info.extension.initializer.GetMaskType() != Blender::IBlender::Initializer::MASK_TYPE_PALETTE)
        return std::nullopt;
    // The pointer form of dynamic_cast yields null both for settings of another type and for no
    // settings at all, so one test covers the two.
    const auto* settings = dynamic_cast<const SettingsPainterSelCommonRemoveBackground*>(
        info.extension.painterSettings.get());
    if (!settings)
        return std::nullopt;
    return settings->smoothBoundary;
}

FramePtr RebuildFromRemoval(IPhotoCoreDrawer& engine, std::int32_t smooth)
{
    FramePtr rebuilt = engine.CreateEmptyMask();
    const auto outline =
        engine.GetMaskContours({IPhotoCoreBrush::INDEX_SELECT_FOUND, IPhotoCoreBrush::INDEX_SELECT_FOREGROUND});
    // Without an outline the caller still gets a frame, the empty mask, and not a null pointer.
    if (!outline)
        return rebuilt;
    const IMaskContours::Contours& contours = outline->GetMaskContours(
        smooth, IPhotoCoreBrush::INDEX_SELECT_FOREGROUND, IPhotoCoreBrush::INDEX_SELECT_BACKGROUND);
    CoreUtil::PaintContours(contours, rebuilt, Proc::Color::White(0), true);
    return rebuilt;
}

Proc::CropInfo Differences(const Proc::IDataVideo& a, const Proc::IDataVideo& b)
{
    Proc::CropInfo rect = Proc::CropInfo::Empty();
    const auto first = a.GetPlane(0);
    const auto second = b.GetPlane(0);
    // Just the area common to both masks is compared, so neither row is read past its end; pixels
    // outside it never count as a difference.
    const std::uint32_t width = std::min(a.GetFrameInfo().width, b.GetFrameInfo().width);
    const std::uint32_t height = std::min(a.GetFrameInfo().height, b.GetFrameInfo().height);
    for (std::uint32_t y = 0; y < height; ++y)
    {
        const std::uint8_t* p = first.GetRow(y);
        const std::uint8_t* q = second.GetRow(y);
        for (std::uint32_t x = 0; x < width; ++x)
            if (p[x] != q[x])
                rect.Apart(x, y);
    }
    return rect;
}

void CheckMaskSize(const Proc::IDataVideo& mask, const Proc::IDataVideo& picture)
{
    const Conf::FrameInfo m = mask.GetFrameInfo();
    const Conf::FrameInfo p = picture.GetFrameInfo();
    if (m.width == p.width && m.height == p.height)
        return;
    boost::throw_exception(AddStack(PhotoCoreException("The selection mask is " + std::to_string(m.width) + "x" +
                                                       std::to_string(m.height) + ", the picture " +
                                                       std::to_string(p.width) + "x" + std::to_string(p.height)))
                               << TagPhotoCoreErrorCode(PhotoCoreError::MaskSizeMismatch),
                           BOOST_CURRENT_LOCATION);
}

void HideLassos(IPhotoCoreDrawer& engine, IPhotoCoreUndo& undo)
{
    // The list is returned by value, so storing shapes inside the loop does not disturb the walk.
    for (const ShapeInfo& lasso : ActiveLassos(engine))
    {
        ShapeInfo hidden(lasso.GetImpl());
        hidden.GetImpl().SetVisible(false);
        hidden.GetImpl().SetToolId(IToolsId::NONE);
        undo.SetShape(hidden, nullptr);
    }
}
}
