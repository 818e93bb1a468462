/*
 * Draws a freehand selection: a left press starts it, moves extend it and the release closes it at
 * its first point. Points go to the selection rounded to whole scene units, while the exact ones
 * are kept for the painted outline. A non-empty points list is the sign that a selection is under
 * way.
 */
#include <Korvel/VovudEro/PicKitUtil/DrawingToolBaseLasso.h>

#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>

namespace Korvel::VovudEro
{
bool DrawingToolBaseLasso::HandleMousePressEvent(QMouseEvent* event)
{
    const QPointF point = view.mapToScene(event->pos());
    if (event->button() != Qt::LeftButton)
    {
        return true;
    }
    StartSelection(point.toPoint());
    points.append(point);
    view.viewport()->update();
    idle = false;
    return true;
}

bool DrawingToolBaseLasso::HandleMouseMoveEvent(QMouseEvent* event)
{
    if (!points.isEmpty())
    {
        const QPointF point = view.mapToScene(event->pos());
        ContinueSelection(point.toPoint());
        points.append(point);
        view.viewport()->update();
    }
    return true;
}

bool DrawingToolBaseLasso::HandleMouseReleaseEvent(QMouseEvent* event)
{
    if (points.isEmpty())
    {
        return true;
    }
    ContinueSelection(view.mapToScene(event->pos()).toPoint());
    // The release position is sent first, then the selection ends on its starting point, which
    // closes the loop. Finish also empties points.
    Finish(points.first());
    return true;
}

void DrawingToolBaseLasso::HandlePaintEvent(QPaintEvent*, QPaintDevice* device)
{
    if (points.isEmpty())
    {
        return;
    }
    QPainter painter(device);
    painter.setPen(OutlinePen());
    // The points are kept in scene coordinates and mapped at paint time, so the outline stays on
    // the picture after zooming or scrolling.
    painter.drawPolyline(view.mapFromScene(QPolygonF(points)));
}

void DrawingToolBaseLasso::updateCursor()
{
    SetModeCursor(QStringLiteral(":/PicKitUtil/Cursors/lasso.png"));
}
}
