/*
 * Brushes over a background-removal selection to add to it or take from it, then stores the edited
 * mask through StoreHidingLassos. Start puts the selection into m_alpha and must come before the
 * strokes, which would be lost if it replaced that mask later.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelSmoothRemoveBackground.h>

#include "RemoveBackgroundSelection.h"

#include <Korvel/PhotoCore/IPhotoCoreBrush.h>
#include <Korvel/PhotoCore/LassoUtil.h>

#include <Korvel/Index.h>

namespace Korvel::PhotoCore::Painters
{
IPhotoCorePainter* PhotoCorePainterSelSmoothRemoveBackground::Create(const Initializer& initializer)
{
    return new PhotoCorePainterSelSmoothRemoveBackground(initializer);
}

// The PhotoCorePainterSelSmooth constructor has already set the brush index to 255; this body runs
// after it, so INDEX_TEST is what strokes use.
PhotoCorePainterSelSmoothRemoveBackground::PhotoCorePainterSelSmoothRemoveBackground(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer),
      PhotoCorePainterSelSmooth(initializer, RemoveBackgroundSelection::BlenderSettings()),
      m_smoothSettings(dynamic_cast<const SettingsPainterSelSmoothRemoveBackground*>(initializer.painterSettings.get()))
{
    // The brush values reach 255 at full strength.
    if (m_brush)
        m_brush->SetIndex(IPhotoCoreBrush::INDEX_TEST);
}

void PhotoCorePainterSelSmoothRemoveBackground::Start(unsigned, unsigned)
{
    const std::vector<ShapeInfo> lassos = RemoveBackgroundSelection::ActiveLassos(*m_drawer);
    if (!lassos.empty())
    {
        // Painted straight into m_alpha, so strokes edit the shape of the first lasso. m_changed
        // is not set here: without a stroke, only a forced Save stores it.
        CoreUtil::PaintLasso(lassos.front(), m_alpha, m_paintedRect, true);
        return;
    }
    // A selection that another tool made is smoothed as it is.
    if (const auto smooth = RemoveBackgroundSelection::RemovalSmoothing(*m_undo))
    {
        FramePtr rebuilt = RemoveBackgroundSelection::RebuildFromRemoval(*m_drawer, *smooth);
        // Must be measured before m_alpha is replaced; afterwards the mask would be compared with
        // itself.
        m_paintedRect = RemoveBackgroundSelection::Differences(*m_alpha, *rebuilt);
        m_alpha = rebuilt;
    }
}

void PhotoCorePainterSelSmoothRemoveBackground::Save(bool force)
{
    if (!m_changed && !force)
        return;
    if (FixTransparency(true))
        return;
    const ISettingsPainter::ConstPtr settings = m_smoothSettings ? m_smoothSettings->Clone() : nullptr;
    const MaskInfo info(m_paintedRect, MaskInfo::MaskInfoEx(settings, RemoveBackgroundSelection::BlenderSettings()));
    RemoveBackgroundSelection::StoreHidingLassos(*m_drawer, *m_undo, [&] {
        RemoveBackgroundSelection::CheckMaskSize(*m_alpha, *m_video);
        m_undo->AddMask(m_alpha, info);
    });
}
}
