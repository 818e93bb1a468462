/*
 * Erases from a selection mask along a brush stroke and stores the mask as an undo step. PaintXY
 * works through PaintStroke, and Save adds m_alpha to m_undo with the painted rectangle, provided
 * something changed or the save is forced.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraser.h>

#include "BrushStroke.h"

namespace Korvel::PhotoCore::Painters
{
IPhotoCorePainter* PhotoCorePainterSelEraser::Create(const Initializer& initializer)
{
    return new PhotoCorePainterSelEraser(initializer, PaletteBlenderSettings());
}

// The blender settings are a parameter so that a derived eraser can blend the mask differently
// while sharing the painting and saving below.
PhotoCorePainterSelEraser::PhotoCorePainterSelEraser(const Initializer& initializer,
                                                     const Blender::IBlender::Initializer& blenderSettings)
    : PhotoCorePainterImpl(initializer),
      PhotoCorePainterBrush(initializer, initializer.blendersFactory->CreateBlender(blenderSettings), false),
      m_settings(initializer.painterSettings)
{
}

IPhotoCorePainter::PaintPatch PhotoCorePainterSelEraser::PaintXY(unsigned x, unsigned y)
{
    return PaintStroke<Clear>(x, y, false, true);
}

void PhotoCorePainterSelEraser::Save(bool force)
{
    if (!m_changed && !force)
        return;
    m_undo->AddMask(m_alpha, MaskInfo(m_paintedRect, MaskInfo::MaskInfoEx(m_settings, PaletteBlenderSettings())));
}

PhotoCorePainterSelEraserNonIndexed::PhotoCorePainterSelEraserNonIndexed(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterSelEraser(initializer, DefaultBlenderSettings())
{
}
}
