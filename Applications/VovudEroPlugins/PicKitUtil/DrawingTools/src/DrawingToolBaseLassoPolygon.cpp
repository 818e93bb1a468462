/*
 * Gives the lasso and polygon tools their common ending, cancelling, outline pen and cursor. A
 * selection is open while idle is false, and Finish closes it, whether it was completed or
 * cancelled.
 */
#include <Korvel/VovudEro/PicKitUtil/DrawingToolBaseLassoPolygon.h>

#include <Korvel/Proc/Color.h>

#include <QGraphicsView>
#include <QPixmap>

namespace Korvel::VovudEro
{
const QPointF DrawingToolBaseLassoPolygon::DIFF_POINT(1.0, 0.0);

DrawingToolBaseLassoPolygon::DrawingToolBaseLassoPolygon(QGraphicsView& view,
                                                         boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
    : DrawingTool(view, std::move(drawer))
{
    // The view must report moves with no button held, since a polygon's open side follows the
    // pointer between clicks.
    SetMouseTracking(true);
}

void DrawingToolBaseLassoPolygon::Finish(const QPointF& point)
{
    // Callers may pass points.first() by reference, so the point has to be used before the list is
    // emptied below.
    FinishSelection(point.toPoint());
    idle = true;
    points.resize(0);
    view.viewport()->update();
}

void DrawingToolBaseLassoPolygon::cancelDrawing()
{
    if (idle)
    {
        return;
    }
    // Cancelling ends one unit to the right of the start, not on it: a selection begun at (10, 20)
    // finishes at (11, 20), which sets it apart from a normal closing.
    Finish(points.isEmpty() ? DIFF_POINT : points.first() + DIFF_POINT);
}

QPen DrawingToolBaseLassoPolygon::OutlinePen() const
{
    QColor colour(Qt::black);
    // The outline stays black when no brush is set.
    if (const auto& brush = drawer->GetBrush())
    {
        const Proc::Color color = brush->GetColor();
        colour = QColor(color.red(), color.green(), color.blue());
    }
    return QPen(QBrush(colour, Qt::SolidPattern), 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
}

void DrawingToolBaseLassoPolygon::SetModeCursor(const QString& drawing)
{
    if (DragModeActivated())
    {
        return;
    }
    switch (GetSelectionMode())
    {
    case DRAWING:
    case CURSOR_DRAWING: view.viewport()->setCursor(QCursor(QPixmap(drawing), 1, 1)); break;
    case MOVING: view.viewport()->setCursor(QCursor(QPixmap(QStringLiteral(":/PicKitUtil/Cursors/move.png")), 1, 1)); break;
    default: view.viewport()->setCursor(Qt::ArrowCursor); break;
    }
}
}
