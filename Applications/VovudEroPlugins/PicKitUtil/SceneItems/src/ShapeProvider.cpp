#include <Korvel/VovudEro/PicKitUtil/PixmapItem.h>
#include <Korvel/VovudEro/PicKitUtil/ShapeProvider.h>

#include <QBitmap>

namespace Korvel::VovudEro
{
namespace
{
// Pictures up to this many pixels have their outline taken from the full picture.
constexpr qint64 ExactShapePixels = 4000000;
// Outlines with more elements than this are replaced by the coarse one.
constexpr int MaxShapeElements = 1000;
constexpr int CoarseSide = 300;

// The outline of the picture taken from a copy that fits 300 x 300, scaled back.
QPainterPath CoarseShape(const QPixmap& pixmap)
{
    const QPixmap small = pixmap.scaled(CoarseSide, CoarseSide, Qt::KeepAspectRatio, Qt::FastTransformation);
    QGraphicsPixmapItem item(small);
    item.setShapeMode(QGraphicsPixmapItem::MaskShape);
    const QPainterPath path = item.shape().simplified();
    return QTransform::fromScale(double(pixmap.width()) / small.width(), double(pixmap.height()) / small.height())
        .map(path);
}
}

ShapeProvider::ShapeProvider(PixmapItem* item) : pixmapItem(item) {}

QPainterPath ShapeProvider::GetShape() const
{
    return shapePath;
}

QRectF ShapeProvider::GetItemRect() const
{
    return QRectF(pixmapItem->pixmap().rect());
}

IShapeProvider::RectAdjustment ShapeProvider::GetRectAdjustment() const
{
    return {0, 0, 0, 0};
}

void ShapeProvider::SetTransform(const QTransform& transform)
{
    pixmapItem->setTransform(transform);
}

bool ShapeProvider::PixmapIsRectangular() const
{
    return pixmapItem->pixmap().mask().isNull();
}

void ShapeProvider::Setup()
{
    const QGraphicsPixmapItem::ShapeMode mode = pixmapItem->shapeMode();
    pixmapItem->setShapeMode(QGraphicsPixmapItem::MaskShape);
    const QPixmap pixmap = pixmapItem->pixmap();
    if (qint64(pixmap.width()) * pixmap.height() <= ExactShapePixels || PixmapIsRectangular())
    {
        shapePath = pixmapItem->shape().simplified();
        if (shapePath.elementCount() > MaxShapeElements)
            shapePath = CoarseShape(pixmap);
    }
    else
    {
        shapePath = CoarseShape(pixmap);
    }
    pixmapItem->setShapeMode(mode);
}
}
