#pragma once

#include <Korvel/PhotoCore/Painters/PhotoCorePainterBrush.h>

namespace Korvel::PhotoCore::Painters
{
// Clears the mask under the brush, whatever the brush value.
class PhotoCorePainterSelEraser : public PhotoCorePainterBrush
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    PhotoCorePainterSelEraser(const Initializer& initializer, const Blender::IBlender::Initializer& blenderSettings);

    PaintPatch PaintXY(unsigned x, unsigned y) override;
    // Stores the working mask as a new mask step; transparent pixels play no part.
    void Save(bool force) override;

protected:
    boost::intrusive_ptr<const ISettingsPainter> m_settings;
};

// The eraser shown as a coverage of one tint.
class PhotoCorePainterSelEraserNonIndexed : public PhotoCorePainterSelEraser, public Blender::IBlenderSettingsProvider
{
public:
    explicit PhotoCorePainterSelEraserNonIndexed(const Initializer& initializer);
};
}
