/*
 * Paints brush strokes into a selection mask and stores the result as an undo step. The painters
 * here share one stroke routine, PaintStroke, and differ in the operation given to it, the blender
 * and the index set on the brush. Strokes gather in m_alpha, with m_paintedRect bounding the
 * change, and reach the undo list when Save runs.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrush.h>

#include "BrushStroke.h"

#include <algorithm>

namespace Korvel::PhotoCore::Painters
{
std::uint8_t OpacityToIndex(std::int32_t opacity)
{
    const std::int32_t percent = std::clamp(opacity, 0, 100);
    // Adding 0.5 before the cast rounds to nearest: 50 gives 127.5 + 0.5 = 128, 100 gives 255, and
    // 150 is first clamped to 100.
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(percent * 255.0 / 100.0 + 0.5));
}

IPhotoCorePainter* PhotoCorePainterSelBrush::Create(const Initializer& initializer)
{
    return new PhotoCorePainterSelBrush(initializer, false);
}

PhotoCorePainterSelBrush::PhotoCorePainterSelBrush(const Initializer& initializer, bool startEmpty)
    : PhotoCorePainterImpl(initializer),
      PhotoCorePainterBrush(initializer, initializer.blendersFactory->CreateBlender(PaletteBlenderSettings()), startEmpty),
      m_settings(initializer.painterSettings)
{
}

IPhotoCorePainter::PaintPatch PhotoCorePainterSelBrush::PaintXY(unsigned x, unsigned y)
{
    return PaintStroke<Replace>(x, y, true, true);
}

void PhotoCorePainterSelBrush::Save(bool force)
{
    if (!m_changed && !force)
        return;
    // A true result ends the save before AddMask, even when force is set.
    if (FixTransparency(true))
        return;
    m_undo->AddMask(m_alpha, MaskInfo(m_paintedRect, MaskInfo::MaskInfoEx(m_settings, PaletteBlenderSettings())));
}

// m_index is computed from m_nonIndexedSettings, so the class must declare that member first.
// Settings that are null or of another type give 255.
PhotoCorePainterSelBrushNoneIndexed::PhotoCorePainterSelBrushNoneIndexed(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer),
      PhotoCorePainterBrush(initializer, initializer.blendersFactory->CreateBlender(DefaultBlenderSettings()), false),
      m_nonIndexedSettings(dynamic_cast<const SettingsPainterSelBrushNonIndexed*>(initializer.painterSettings.get())),
      m_index(m_nonIndexedSettings ? OpacityToIndex(m_nonIndexedSettings->opacity) : 255)
{
    if (m_brush)
        m_brush->SetIndex(m_index & 0xFF);
}

IPhotoCorePainter::PaintPatch PhotoCorePainterSelBrushNoneIndexed::PaintXY(unsigned x, unsigned y)
{
    return PaintStroke<Raise>(x, y, true, true);
}

PhotoCorePainterSelSmooth::PhotoCorePainterSelSmooth(const Initializer& initializer,
                                                     const Blender::IBlender::Initializer& blenderSettings)
    : PhotoCorePainterImpl(initializer),
      PhotoCorePainterBrush(initializer, initializer.blendersFactory->CreateBlender(blenderSettings), false)
{
    const auto* settings = dynamic_cast<const SettingsPainterSelSmooth*>(initializer.painterSettings.get());
    // The mode is picked once, here, so strokes need not look at the settings again; null settings
    // or settings of another type paint with PaintXYPlus.
    m_paintMode = settings && settings->isEraser ? &PhotoCorePainterSelSmooth::PaintXYMinus
                                                 : &PhotoCorePainterSelSmooth::PaintXYPlus;
    if (m_brush)
        m_brush->SetIndex(255);
}

IPhotoCorePainter::PaintPatch PhotoCorePainterSelSmooth::PaintXY(unsigned x, unsigned y)
{
    return (this->*m_paintMode)(x, y);
}

IPhotoCorePainter::PaintPatch PhotoCorePainterSelSmooth::PaintXYPlus(unsigned x, unsigned y)
{
    return PaintStroke<Raise>(x, y, true, true);
}

IPhotoCorePainter::PaintPatch PhotoCorePainterSelSmooth::PaintXYMinus(unsigned x, unsigned y)
{
    return PaintStroke<Lower>(x, y, true, true);
}
}
