#pragma once

// One step of the magnetic lasso's edge following: where the next outline point goes when the
// cursor has moved far enough from the last one.

#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <QPoint>
#include <QRect>

#include <optional>

namespace Korvel::VovudEro::LassoMagnet
{
struct Step
{
    QPoint lastPoint;      // the point the outline continues from afterwards
    bool addPoint = false; // whether that point is to be added to the outline
};

// The corner of the picture (w x h) that `point` lies at or beyond, if any.
std::optional<QPoint> CornerOf(const QPoint& point, int width, int height);

// From `lastPoint` towards `mouse` with the step length `step` (20 view pixels in scene units):
// nothing while the cursor is nearer than a step; otherwise the midpoint, or the picture's corner
// it lies at, or the border pixel where the line across the movement leaves the picture, or the
// strongest change of value along that line in planes 0, 1, 2 of the 8-bit planar `workFrame`.
// With the whole line outside the picture the point is clamped into `sceneRect` and added only a
// step away from `polygonLast`. Without a work frame the point follows the cursor, clamped into
// `sceneRect`.
Step Magnetize(const QPoint& lastPoint, const QPoint& mouse, double step,
               const boost::intrusive_ptr<Proc::IDataVideo>& workFrame, const QRect& sceneRect,
               const QPoint& polygonLast);
}
