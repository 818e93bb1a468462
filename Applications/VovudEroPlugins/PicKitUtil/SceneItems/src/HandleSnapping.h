#pragma once

// What the handles share when they snap a drag to a group's natural size, aspect or angle.

#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>

#include <QGraphicsView>
#include <QPointF>

namespace Korvel::VovudEro::detail
{
// Directions and changes closer to 0 than this count as none.
constexpr double SnapEpsilon = 0.00001;
// Screen pixels from the natural size or aspect within which a drag snaps to it.
constexpr double SnapScreenDistance = 20.0;

// The horizontal zoom of the view that shows the scene point, 1 without a view.
inline double ViewScaleAt(IResizeRotatable& target, const QPointF& scenePos)
{
    const QGraphicsView* view = target.GetBestViewForScenePoint(scenePos);
    return view ? view->transform().m11() : 1.0;
}

// A scale factor of 1 within the stored precision.
inline bool IsUnitScale(double value)
{
    return value >= 0.99999 && value <= 1.00001;
}
}
