/*
 * Geometry helpers for an outline of integer points with y pointing down, and the placing of its
 * handle buttons in a scene.
 */
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>

#include <Korvel/VovudEro/PicKitUtil/Custom/PointButtonItem.h>

#include <QGraphicsScene>
#include <QGraphicsView>

namespace Korvel::VovudEro::Helper
{
// Sums the trapezoids under the edges, giving twice the signed area: the square (0,0), (10,0),
// (10,10), (0,10), clockwise on screen, gives -200. The 64-bit operands keep the products from
// overflowing an int.
std::int64_t GetPolygonArea2(const QPolygon& polygon)
{
    const int count = polygon.size();
    if (count == 0)
        return 0;
    std::int64_t area2 = 0;
    for (int i = 0; i < count; ++i)
    {
        const QPoint& earlier = polygon[i == 0 ? count - 1 : i - 1];
        const QPoint& later = polygon[i];
        area2 += (std::int64_t(later.x()) - earlier.x()) * (std::int64_t(later.y()) + earlier.y());
    }
    return area2;
}

// True means clockwise with y pointing down; an area of 0 counts as counter-clockwise.
bool GetPolygonOrientation(std::int64_t area2)
{
    return area2 < 0;
}

bool GetPolygonOrientation(const QPolygon& polygon)
{
    return GetPolygonOrientation(GetPolygonArea2(polygon));
}

// Only the size of rect counts, its position is ignored: at width 100 an x of 120 becomes 99.
QPoint& CheckBounds(QPoint& point, const QRect& rect)
{
    if (point.x() < 0)
        point.setX(0);
    else if (point.x() >= rect.width())
        point.setX(rect.width() - 1);
    if (point.y() < 0)
        point.setY(0);
    else if (point.y() >= rect.height())
        point.setY(rect.height() - 1);
    return point;
}

void FixPositionBtn(const QPointF& pos, PointButtonItem* button)
{
    const QSizeF size = button->widget() ? QSizeF(button->widget()->size()) : button->size();
    const QPointF origin(size.width() / 2, size.height() / 2);
    button->setTransformOriginPoint(origin);
    QPointF position = pos - origin;

    QGraphicsScene* scene = button->scene();
    const QList<QGraphicsView*> views = scene ? scene->views() : QList<QGraphicsView*>();
    if (views.isEmpty())
    {
        button->setScale(1.0);
        button->setPos(position);
        return;
    }
    const QGraphicsView* view = views.first();
    const double zoom = view->transform().m11();
    // Cancels the zoom so that the handle keeps its size on screen, 0.5 at zoom 2. It scales about
    // the origin set above, so its centre stays where it is.
    button->setScale(1.0 / zoom);
    // In a zoomed-in view a scene point right of or below the centre shows on the far edge of its
    // pixel; the handle follows it there.
    const QPointF centre = view->sceneRect().center();
    if (zoom > 1)
    {
        if (position.x() > centre.x())
            position.rx() += 1;
        if (position.y() > centre.y())
            position.ry() += 1;
    }
    button->setPos(position);
}
}
