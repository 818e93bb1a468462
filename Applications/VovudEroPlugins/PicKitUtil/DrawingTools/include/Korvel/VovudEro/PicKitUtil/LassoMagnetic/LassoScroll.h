#pragma once

// The magnetic lasso's scrolling while an outline is drawn: the view scrolls on its own while the
// cursor rests at an edge of the viewport that its scroll bar can still move past.

#include <Korvel/VovudEro/Position.h>

#include <QPoint>

class QGraphicsView;

namespace Korvel::VovudEro::LassoScroll
{
// The edges of the view's viewport that `cursor` (viewport coordinates) lies within `edge` pixels
// of, or beyond, and whose scroll bar is shown and not yet at its end on that side: at most one of
// top and bottom and one of left and right. Position::None when there is none.
Position EdgesToScroll(const QGraphicsView& view, const QPoint& cursor, int edge);

// One step of `step` pixels towards each edge of `edges`; the scroll bars keep their own single
// steps.
void ScrollTowards(QGraphicsView& view, Position edges, int step);
}
