#pragma once

#include <QGraphicsPixmapItem>
#include <QPixmap>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
class IOneInputEffectVideo;
}

namespace Korvel::VovudEro
{
// A picture item that paints a large picture at the view's scale from a copy resized once by the
// media framework's resizer (kept until the scale or the picture changes), instead of letting Qt
// scale it at every paint.
class PixmapItem : public QGraphicsPixmapItem
{
public:
    // Copies larger than this many pixels (64 MB) are not made: the picture is painted by Qt.
    static constexpr double MaxCachePixels = 4096.0 * 4096.0;

    PixmapItem(const QPixmap& pixmap, QGraphicsItem* parent);
    ~PixmapItem() override;

    // Sets the picture; the resized copy is made again at the next paint.
    void SetPixmap(const QPixmap& pixmap);
    // The item's rectangle mapped through its own transform.
    QRectF GetTransformedBoundingRect() const;
    // The resized copy of the last paint (null before one was needed).
    const QPixmap& GetCache() const;

    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // True when the picture is better painted by Qt itself at this device scale.
    bool PaintsPlainly(double kx, double ky, QSize target) const;
    void MakeCache(QSize target);

    QPixmap cache;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> resizer;
    bool cacheDirty = false;
};
}
