#pragma once

#include <Korvel/VovudEro/PicKitUtil/DrawingTool.h>
#include <Korvel/VovudEro/PicKitUtil/IDrawingToolSelectArea.h>

#include <QPen>
#include <QPointF>
#include <QVector>

namespace Korvel::VovudEro
{
// What the freehand and the polygon lasso share: the outline's points in scene coordinates while
// it is drawn, its closing, and the dashed pen it is shown with. The concrete selection tool
// receives the outline through IDrawingToolSelectArea.
class DrawingToolBaseLassoPolygon : public DrawingTool, public virtual IDrawingToolSelectArea
{
public:
    // Where an outline abandoned before its first point is closed, and how far right of its start
    // an abandoned outline is closed.
    static const QPointF DIFF_POINT;

    DrawingToolBaseLassoPolygon(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer);

    void setActive(bool) override {}
    // Closes the outline in progress one pixel right of its start.
    void cancelDrawing() override;
    bool HandleKeyPressEvent(QKeyEvent*) override { return false; }
    bool HandleMouseReleaseEvent(QMouseEvent*) override { return true; }
    bool HandleMouseDoubleClickEvent(QMouseEvent*) override { return false; }

protected:
    // Closes the outline at the point and forgets it.
    void Finish(const QPointF& point);
    // The dashed pen of the outline, in the colour of the photo core's brush.
    QPen OutlinePen() const;
    // The cursor of the selection mode; `drawing` is the image of the drawing cursor.
    void SetModeCursor(const QString& drawing);

    bool idle = true;
    QVector<QPointF> points;
};
}
