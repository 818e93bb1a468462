#pragma once

#include <QPointF>
#include <QTransform>

namespace Korvel::VovudEro
{
class IScene;

// The point mapped through the transform; in a zoomed-in view a point right of or below the
// reference lands on the far edge of its source pixel less one device unit.
QPointF FixMapPointHack(const QPointF& reference, const QTransform& transform, QPointF point);

// The centre of the visible part of the scene (its first view) as fractions of the scene's work
// rectangle: 0 at the left or top edge, 1 at the right or bottom edge. (0.5, 0.5), a new shape's
// default position, when there is no scene, no view or no work area to measure against.
QPointF GetVisibleCenter(IScene* scene);

// The point rotated by the angle in degrees around the centre; with y growing downwards a
// positive angle turns clockwise, as QGraphicsItem rotation does.
QPointF RotatePoint(const QPointF& point, double angle, const QPointF& centre);

// The point moved by the distance along the direction; unchanged for a zero direction.
QPointF ShiftPoint(const QPointF& point, double distance, const QPointF& direction);
}
