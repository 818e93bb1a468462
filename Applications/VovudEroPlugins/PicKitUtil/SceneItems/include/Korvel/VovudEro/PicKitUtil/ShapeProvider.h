#pragma once

#include <Korvel/VovudEro/PicKitUtil/ITransformProvider.h>

namespace Korvel::VovudEro
{
class PixmapItem;

// The outline of a picture item (exact, or coarse for very large masked pictures), its rectangle,
// and its scale transform. The owner runs Setup() again whenever the picture changes.
class ShapeProvider : public virtual IShapeProvider
{
public:
    explicit ShapeProvider(PixmapItem* item);

    QPainterPath GetShape() const override;
    QRectF GetItemRect() const override;
    RectAdjustment GetRectAdjustment() const override;
    // Replaces the item's transform.
    void SetTransform(const QTransform& transform) override;

    // True when the picture has no mask.
    virtual bool PixmapIsRectangular() const;
    // Computes the outline from the picture the item shows now.
    virtual void Setup();

protected:
    PixmapItem* pixmapItem;
    QPainterPath shapePath;
};
}
