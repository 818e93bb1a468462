#pragma once

// The photo editor's shape tool: a left-button drag on free space draws a new shape of the current
// preset, which the shape tools panel hands over on request; the release stores it.

#include <Korvel/VovudEro/PicKitUtil/DrawingToolBaseShape.h>

#include <QPointF>

#include <memory>

namespace Korvel::VovudEro::VovudEroShape
{
class DrawingToolShape : public DrawingToolBaseShape
{
    Q_OBJECT

public:
    static std::shared_ptr<IDrawingTool> Create(QGraphicsView& view,
                                                boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer,
                                                PhotoCore::IToolsId::Value toolId);

    DrawingToolShape(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer,
                     PhotoCore::IToolsId::Value toolId);

    bool HandleMousePressEvent(QMouseEvent* event) override;
    bool HandleMouseMoveEvent(QMouseEvent* event) override;
    bool HandleMouseReleaseEvent(QMouseEvent* event) override;

    // The hit radius of 10 view pixels in scene units.
    double IgnoreArea() const;

signals:
    // Asks the shape tools panel for the shape to draw; an empty shape afterwards means none.
    void RequestSettings(PhotoCore::ShapeInfo& shape);

protected:
    IShapeGroup* CreateItem(const PhotoCore::ShapeInfo& info) override;

private:
    // The shape placed along the drag from the press point to the current point.
    PhotoCore::ShapeInfo PlaceShape(const PhotoCore::ShapeInfoBase& source, QPointF current) const;
    bool HasUnstoredGroup() const;

    QPointF pressPoint;
};
}
