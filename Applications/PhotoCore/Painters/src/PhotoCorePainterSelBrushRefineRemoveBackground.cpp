/*
 * Refines the edge of a background-removal selection where the user brushes over it. Start settles
 * that selection in m_baseMask, strokes go to the separate m_alpha, GetPatch shows both, and Save
 * has m_refiner work out the stored mask from the two. Start therefore has to run first: without
 * m_baseMask, GetPatch falls back to the base class and a save that gets as far as storing throws.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrushRefineRemoveBackground.h>

#include "RemoveBackgroundSelection.h"

#include <Korvel/PhotoCore/LassoUtil.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/Index.h>

#include <boost/throw_exception.hpp>

namespace Korvel::PhotoCore::Painters
{
IPhotoCorePainter* PhotoCorePainterSelBrushRefineRemoveBackground::Create(const Initializer& initializer)
{
    return new PhotoCorePainterSelBrushRefineRemoveBackground(initializer);
}

PhotoCorePainterSelBrushRefineRemoveBackground::PhotoCorePainterSelBrushRefineRemoveBackground(
    const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterSelBrush(initializer, true),
      m_displayBlender(initializer.blendersFactory->CreateBlender(RemoveBackgroundSelection::BlenderSettings())),
      m_refiner(new EdgeRefiner)
{
}

PhotoCorePainterSelBrushRefineRemoveBackground::~PhotoCorePainterSelBrushRefineRemoveBackground() = default;

void PhotoCorePainterSelBrushRefineRemoveBackground::Start(unsigned, unsigned)
{
    const std::vector<ShapeInfo> lassos = RemoveBackgroundSelection::ActiveLassos(*m_drawer);
    // The base is a deep copy, so work on it leaves the stored mask alone. With no stored mask,
    // the branches below may still supply a base.
    if (const FramePtr current = m_undo->GetMask(NO_INDEX))
        m_baseMask = current->Copy(Proc::IDataVideo::COPY_DEEP);
    if (!lassos.empty())
    {
        // An active lasso outranks the stored mask: the base starts again empty and takes the
        // shape of the first lasso alone.
        m_baseMask = m_drawer->CreateEmptyMask();
        CoreUtil::PaintLasso(lassos.front(), m_baseMask, m_paintedRect, true);
        return;
    }
    // A selection that another tool made is refined as it is.
    if (const auto smooth = RemoveBackgroundSelection::RemovalSmoothing(*m_undo))
    {
        FramePtr rebuilt = RemoveBackgroundSelection::RebuildFromRemoval(*m_drawer, *smooth);
        m_paintedRect = RemoveBackgroundSelection::Differences(*m_alpha, *rebuilt);
        m_baseMask = rebuilt;
    }
}

IPhotoCorePainter::PaintPatch PhotoCorePainterSelBrushRefineRemoveBackground::GetPatch(const Proc::CropInfo& rect) const
{
    // This test must come before the sizes below: they are unsigned, so an inverted rectangle
    // would wrap to a huge width.
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return PaintPatch{};
    if (!m_baseMask)
        return PhotoCorePainterSelBrush::GetPatch(rect);
    ++m_operationCount;
    ++m_patchedCount;
    const std::uint32_t width = rect.right - rect.left;
    const std::uint32_t height = rect.bottom - rect.top;
    const auto cropped = [&](const FramePtr& frame) {
        FramePtr copy = frame->Copy(Proc::IDataVideo::COPY_FOR_READING);
        copy->Crop(rect.left, rect.top, width, height);
        return copy;
    };
    FramePtr overlay;
    if (m_overlay)
    {
        overlay = m_overlay->Copy(Proc::IDataVideo::COPY_FOR_READING);
        overlay->Crop(rect.left - m_overlayOffsetX, rect.top - m_overlayOffsetY, width, height);
    }
    // The cropped copies start at 0, so the blenders get a rectangle in those coordinates: left
    // 10, right 30, top 5, bottom 15 become {0, 20, 0, 10}.
    const Proc::CropInfo whole{0, width, 0, height};
    const FramePtr base = m_displayBlender->Process(cropped(m_video), cropped(m_baseMask), whole, overlay, 0, 0);
    // The second pass lays the stroke over a picture that already shows the base selection, so it
    // needs the first one's result.
    return PaintPatch{m_blender->Process(base, cropped(m_alpha), whole, overlay, 0, 0), rect};
}

void PhotoCorePainterSelBrushRefineRemoveBackground::Save(bool force)
{
    if (!m_changed && !force)
        return;
    if (FixTransparency(true))
        return;
    if (!m_baseMask)
        boost::throw_exception(AddStack(PhotoCoreException("There is no selection whose edge could be refined"))
                                   << TagPhotoCoreErrorCode(PhotoCoreError::MaskMissing),
                               BOOST_CURRENT_LOCATION);
    const MaskInfo info(m_paintedRect, MaskInfo::MaskInfoEx(m_settings, RemoveBackgroundSelection::BlenderSettings()));
    RemoveBackgroundSelection::StoreHidingLassos(*m_drawer, *m_undo, [&] {
        const FramePtr picture = m_undo->GetVideo(NO_INDEX);
        // A forced save without a stroke has nothing to refine and stores the base selection
        // itself.
        const FramePtr refined =
            m_changed ? m_refiner->Process(m_alpha, m_baseMask, picture, m_paintedRect) : m_baseMask;
        RemoveBackgroundSelection::CheckMaskSize(*refined, *picture);
        m_undo->AddMask(refined, info);
    });
    ++m_operationCount;
}
}
