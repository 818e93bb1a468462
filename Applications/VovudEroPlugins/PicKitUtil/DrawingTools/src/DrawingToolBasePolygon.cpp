/*
 * Builds a polygon selection click by click: the first left press starts it, further ones add
 * corners, and a press near the first corner or a double click closes it. The idle flag tells a
 * first press from a later one. Moves just trigger a repaint, in which the last side runs to the
 * pointer.
 */
#include <Korvel/VovudEro/PicKitUtil/DrawingToolBasePolygon.h>

#include <QCursor>
#include <QGraphicsView>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

namespace Korvel::VovudEro
{
namespace
{
int TruncatedDistance(const QPointF& a, const QPointF& b)
{
    // Offsets of 3 and 3 give a length of 4.24, which counts as 4.
    return static_cast<int>(QLineF(a, b).length());
}
}

int DrawingToolBasePolygon::ViewDistanceToStart(const QPointF& point) const
{
    // Measured in view pixels, so the closing range feels the same at any zoom. The list must not
    // be empty.
    return TruncatedDistance(view.mapFromScene(points.first()), view.mapFromScene(point));
}

bool DrawingToolBasePolygon::CanBeCompleted(const QPointF& point) const
{
    // The count is tested first, which also protects points.first() from an empty list.
    return points.size() >= 3 && ViewDistanceToStart(point) < CLOSING_DISTANCE;
}

bool DrawingToolBasePolygon::HandleMousePressEvent(QMouseEvent* event)
{
    const QPointF point = view.mapToScene(event->pos());
    if (event->button() != Qt::LeftButton)
    {
        return true;
    }
    if (idle)
    {
        StartSelection(point.toPoint());
    }
    else if (CanBeCompleted(point))
    {
        // The closing press adds no corner. It must return here, because the code below would set
        // idle to false again and reopen the finished selection.
        Finish(points.first());
        return true;
    }
    else
    {
        ContinueSelection(point.toPoint());
    }
    idle = false;
    points.append(point);
    view.viewport()->update();
    return true;
}

bool DrawingToolBasePolygon::HandleMouseMoveEvent(QMouseEvent*)
{
    view.viewport()->update();
    return true;
}

bool DrawingToolBasePolygon::HandleMouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers an ordinary press before the double click; if that press closed the polygon,
    // nothing is left to finish.
    if (points.isEmpty())
    {
        return true;
    }
    ContinueSelection(view.mapToScene(event->pos()).toPoint());
    Finish(points.first());
    return true;
}

void DrawingToolBasePolygon::HandlePaintEvent(QPaintEvent*, QPaintDevice* device)
{
    if (points.isEmpty())
    {
        return;
    }
    QPolygon outline;
    for (const QPointF& point : points)
    {
        // Rounded like the points sent to the selection, so the outline shows the corners actually
        // used.
        outline.append(view.mapFromScene(QPointF(point.toPoint())));
    }
    const QPoint first = outline.first();
    // A paint event carries no pointer position, so it is read from the system.
    const QPoint cursor = view.viewport()->mapFromGlobal(QCursor::pos());
    outline.append(cursor);

    QPainter painter(device);
    painter.setPen(OutlinePen());
    // The ring tells the user that a press here will close the polygon, so its conditions must
    // stay in step with CanBeCompleted.
    if (points.size() > 2 && TruncatedDistance(first, cursor) < CLOSING_DISTANCE)
    {
        // A QRect built from two points includes both, hence the -1: with a distance of 5 around x
        // = 100 it covers 95 to 104, 10 pixels.
        painter.drawEllipse(QRect(QPoint(first.x() - CLOSING_DISTANCE, first.y() - CLOSING_DISTANCE),
                                  QPoint(first.x() + CLOSING_DISTANCE - 1, first.y() + CLOSING_DISTANCE - 1)));
    }
    painter.drawPolyline(outline);
}

void DrawingToolBasePolygon::updateCursor()
{
    SetModeCursor(QStringLiteral(":/PicKitUtil/Cursors/polygon.png"));
}
}
