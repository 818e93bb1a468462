#pragma once

#include "AreaSelector/Area.h"

#include <QColor>
#include <QPainterPath>
#include <QRegion>
#include <QVector>

#include <memory>

namespace Korvel::Rv::Service::DesktopCanvas
{
class IDesktopView;
}

namespace Korvel::Rv::Service::AreaSelector
{
// Keeping rectangles on the screens. Rectangles have inclusive corners; the screen region is
// the canvas's GetSceneBoundingRegion().

extern const QColor defaultFrameBackgroundColor;

// The rectangle a frame of width `width` drawn outside `rect` takes (odd widths put the extra
// unit on the top and left).
QRect GetOuterRect(const QRect& rect, int width);
QPainterPath HoledRectPainterPath(const QRectF& outer, const QRectF& inner);
bool IsRectEntirelyInRegion(const QRect& rect, const QRegion& region);
// The reference point of a side; for a side only the coordinate across it counts.
QPoint GetRectSidePoint(const QRect& rect, RectSide side);
// Moves `side` of `rect` to `point`, keeping at least 16 x 16.
void MoveRectSide(QRect& rect, RectSide side, const QPoint& point);
double GetPointSquareLength(const QPoint& point);
// The largest part of moving `side` from `point` by `delta` that keeps the rectangle in
// `region`; null when none does.
QRect FindBestRectangle(const QRect& rect, RectSide side, const QPoint& point, const QPoint& delta,
                        const QRegion& region);
// The best of the full, horizontal-only and vertical-only moves; `rect` when none works.
QRect CorrectRectangle(const QRect& rect, RectSide side, const QPoint& point, const QPoint& delta,
                       const QRegion& region);
QRect FindRectWithMaxWidth(const QVector<QRect>& rects);
// The widest piece of `rect` inside `region`, at least 16 x 16.
QRect CropRectByRegion(const QRect& rect, const QRegion& region);
// `rect` moved (same size) onto the screens.
QRect AdjustRectToScreens(const QRect& rect, const std::shared_ptr<DesktopCanvas::IDesktopView>& view);
QRect CropAndAdjustRectToScreens(const QRect& rect, const std::shared_ptr<DesktopCanvas::IDesktopView>& view);
}
