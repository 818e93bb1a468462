#pragma once

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrush.h>

namespace Korvel::PhotoCore::Painters
{
// Paints a colour with an opacity through the soft brush's mask; the stroke becomes a new
// editing step of the image.
class PhotoCorePainterColorBrush final : public PhotoCorePainterSelSmooth
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer) { return new PhotoCorePainterColorBrush(initializer); }
    explicit PhotoCorePainterColorBrush(const Initializer& initializer);

    void Save(bool force) override;
};
}
