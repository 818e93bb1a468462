/*
 * Paints object or background marks with a brush and, on Save, hands them to ApplyGrabCut, which
 * decides whether to segment from them.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrushRemoveBackground.h>

namespace Korvel::PhotoCore::Painters
{
namespace
{
boost::intrusive_ptr<const SettingsPainterSelCommonRemoveBackground> MarkingSettings(
    const boost::intrusive_ptr<const ISettingsPainter>& settings)
{
    // Null settings or settings of another type become a null pointer, which the segmentation
    // request reads as a smoothBoundary of 0.
    return dynamic_cast<const SettingsPainterSelCommonRemoveBackground*>(settings.get());
}
}

IPhotoCorePainter* PhotoCorePainterSelBrushRemoveBackground::Create(const Initializer& initializer)
{
    return new PhotoCorePainterSelBrushRemoveBackground(initializer);
}

PhotoCorePainterSelBrushRemoveBackground::PhotoCorePainterSelBrushRemoveBackground(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterSelBrush(initializer, false)
{
    // Keeps the mask from before the first stroke as a separate copy; ChangesOver compares with it
    // to tell new marks from older ones.
    if (m_alpha)
        m_start = m_alpha->Copy(Proc::IDataVideo::COPY_DEEP);
}

void PhotoCorePainterSelBrushRemoveBackground::Save(bool force)
{
    if (!m_changed && !force)
        return;
    if (FixTransparency(true))
        return;
    const MaskInfo info(m_paintedRect, MaskInfo::MaskInfoEx(m_settings, PaletteBlenderSettings()));
    m_outcome = ApplyGrabCut(MarkingSettings(m_settings), *m_drawer, m_undo, m_alpha, m_start, info, false);
    ++m_operationCount;
}
}
