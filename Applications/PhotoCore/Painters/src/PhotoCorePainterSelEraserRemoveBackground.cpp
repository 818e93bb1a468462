/*
 * Erases marks from a background-removal mask and, on Save, asks for a new segmentation from those
 * that are left. Strokes edit m_alpha, while m_start keeps the mask from before them for
 * ApplyGrabCut.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraserRemoveBackground.h>

#include "BrushStroke.h"

namespace Korvel::PhotoCore::Painters
{
namespace
{
// Clears the mask values above the brush value.
struct ClearAboveBrush
{
    // Returns whether the pixel changed: with a brush value of 120, a mask value of 200 becomes 0
    // and gives true, while 120 or less stays and gives false.
    static bool Apply(std::uint8_t& m, std::uint8_t v) { return v < m ? (m = 0, true) : false; }
};
}

IPhotoCorePainter* PhotoCorePainterSelEraserRemoveBackground::Create(const Initializer& initializer)
{
    return new PhotoCorePainterSelEraserRemoveBackground(initializer);
}

PhotoCorePainterSelEraserRemoveBackground::PhotoCorePainterSelEraserRemoveBackground(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterSelEraser(initializer, PaletteBlenderSettings())
{
    if (m_alpha)
        m_start = m_alpha->Copy(Proc::IDataVideo::COPY_DEEP);
}

IPhotoCorePainter::PaintPatch PhotoCorePainterSelEraserRemoveBackground::PaintXY(unsigned x, unsigned y)
{
    return PaintStroke<ClearAboveBrush>(x, y, false, true);
}

void PhotoCorePainterSelEraserRemoveBackground::Save(bool force)
{
    if (!m_changed && !force)
        return;
    const MaskInfo info(m_paintedRect, MaskInfo::MaskInfoEx(m_settings, PaletteBlenderSettings()));
    // The last argument forces the run because NeedsSegmentation looks for added marks: pixels
    // that merely lost one would not count.
    m_outcome = ApplyGrabCut(dynamic_cast<const SettingsPainterSelCommonRemoveBackground*>(m_settings.get()),
                             *m_drawer, m_undo, m_alpha, m_start, info, true);
    ++m_operationCount;
}
}
