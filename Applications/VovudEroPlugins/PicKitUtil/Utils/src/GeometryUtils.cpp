/*
 * Free functions for mapping, turning and shifting points, and for finding the middle of what a
 * scene's first view shows.
 */
#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>

#include <Korvel/VovudEro/IScene.h>

#include <QGraphicsView>

#include <cmath>

namespace Korvel::VovudEro
{
// When zoomed in, a point beyond the reference maps to the far edge of its enlarged pixel: at
// scale 4 with reference 0, x = 10 gives 11 * 4 - 1 = 43, the last of 40 to 43.
QPointF FixMapPointHack(const QPointF& reference, const QTransform& transform, QPointF point)
{
    const double k = transform.m11() > 1 ? 1.0 : 0.0;
    const double dx = reference.x() < point.x() ? k : 0.0;
    const double dy = reference.y() < point.y() ? k : 0.0;
    return transform.map(QPointF(point.x() + dx, point.y() + dy)) - QPointF(dx, dy);
}

QPointF GetVisibleCenter(IScene* scene)
{
    // The plug-ins store the result as a new shape's position: never hand them NaN.
    const QPointF defaultPosition(0.5, 0.5);
    if (!scene)
        return defaultPosition;
    const QRectF rect = scene->GetWorkspaceRect();
    const QList<QGraphicsView*> views = scene->views();
    if (views.isEmpty() || rect.isEmpty())
        return defaultPosition;
    QGraphicsView* view = views.first();
    const QPointF topLeft = view->mapToScene(QPoint(0, 0));
    const QPointF bottomRight = view->mapToScene(QPoint(view->viewport()->width(), view->viewport()->height()));
    const QPointF centre = topLeft + (bottomRight - topLeft) * 0.5;
    // A fraction of the workspace, not clamped: centre x 150 in a 200-wide workspace at 0 gives
    // 0.75, and a view scrolled away can give less than 0 or more than 1.
    return QPointF((centre.x() - rect.x()) / rect.width(), (centre.y() - rect.y()) / rect.height());
}

// The angle is in degrees; with y pointing down, 90 turns (1, 0) about the origin to (0, 1),
// clockwise on screen.
QPointF RotatePoint(const QPointF& point, double angle, const QPointF& centre)
{
    const double radians = angle * 3.141592653589793 / 180;
    const QPointF d = point - centre;
    return QPointF(centre.x() + d.x() * std::cos(radians) - d.y() * std::sin(radians),
                   centre.y() + d.x() * std::sin(radians) + d.y() * std::cos(radians));
}

QPointF ShiftPoint(const QPointF& point, double distance, const QPointF& direction)
{
    // The direction's length does not matter: (3, 4) with distance 10 shifts by (6, 8). A zero
    // direction has no unit vector.
    const double length = std::sqrt(direction.x() * direction.x() + direction.y() * direction.y());
    if (length == 0)
        return point;
    return QPointF(direction.x() / length * distance + point.x(), direction.y() / length * distance + point.y());
}
}
