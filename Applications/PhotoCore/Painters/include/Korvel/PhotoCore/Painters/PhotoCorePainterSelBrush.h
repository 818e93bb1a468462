#pragma once

// The selection brushes: the indexed brush that writes the brush values into the mask, the
// eraser that clears it, their non-indexed variants that treat the mask as a coverage (values
// only rise, strength set by an opacity), and the soft brush that raises the mask towards the
// brush or lowers it towards the brush's complement.

#include <Korvel/PhotoCore/Painters/PhotoCorePainterBrush.h>

#include <Korvel/PhotoCore/SettingsPainterBrush.h>

#include <cstdint>

namespace Korvel::PhotoCore::Painters
{
// Writes the brush values into the mask, replacing what was there; shown through the palette.
class PhotoCorePainterSelBrush : public PhotoCorePainterBrush
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    PhotoCorePainterSelBrush(const Initializer& initializer, bool startEmpty);

    PaintPatch PaintXY(unsigned x, unsigned y) override;
    // Stores the working mask as a new mask step, unless it lies only on transparent pixels.
    void Save(bool force) override;

protected:
    boost::intrusive_ptr<const ISettingsPainter> m_settings;
};

// Raises the mask to the brush values, whose strength the settings' opacity sets. The painters
// built on it store their own result.
class PhotoCorePainterSelBrushNoneIndexed : public PhotoCorePainterBrush, public Blender::IBlenderSettingsProvider
{
public:
    explicit PhotoCorePainterSelBrushNoneIndexed(const Initializer& initializer);

    PaintPatch PaintXY(unsigned x, unsigned y) override;

protected:
    boost::intrusive_ptr<const SettingsPainterSelBrushNonIndexed> m_nonIndexedSettings;
    std::int32_t m_index;
};

// The soft brush: raises the mask to the brush values, or with the eraser flag lowers it to their
// complement. Paints with the full index 255; the painters built on it store their own result.
class PhotoCorePainterSelSmooth : public PhotoCorePainterBrush
{
public:
    PhotoCorePainterSelSmooth(const Initializer& initializer, const Blender::IBlender::Initializer& blenderSettings);

    PaintPatch PaintXY(unsigned x, unsigned y) override;
    PaintPatch PaintXYPlus(unsigned x, unsigned y);
    PaintPatch PaintXYMinus(unsigned x, unsigned y);

private:
    using PaintMode = PaintPatch (PhotoCorePainterSelSmooth::*)(unsigned, unsigned);
    PaintMode m_paintMode;
};

// The brush value of an opacity in percent (clamped to 0..100): 100 paints 255, 50 paints 128.
std::uint8_t OpacityToIndex(std::int32_t opacity);
}
