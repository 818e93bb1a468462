#pragma once

#include <Korvel/VovudEro/PicKitUtil/DrawingToolBaseLassoPolygon.h>

namespace Korvel::VovudEro
{
// The polygon lasso: clicks add corners joined by straight sides; a click near the first corner
// or a double click closes the outline. A rubber band follows the mouse from the last corner.
class DrawingToolBasePolygon : public DrawingToolBaseLassoPolygon
{
public:
    // View pixels from the first corner within which a click closes the outline.
    static constexpr int CLOSING_DISTANCE = 25;

    using DrawingToolBaseLassoPolygon::DrawingToolBaseLassoPolygon;

    bool HandleMousePressEvent(QMouseEvent* event) override;
    bool HandleMouseMoveEvent(QMouseEvent* event) override;
    bool HandleMouseDoubleClickEvent(QMouseEvent* event) override;
    void HandlePaintEvent(QPaintEvent* event, QPaintDevice* device) override;
    void updateCursor() override;

    // A click at the scene point would close the outline.
    bool CanBeCompleted(const QPointF& point) const;

private:
    // The truncated view distance between the outline's first point and a scene point.
    int ViewDistanceToStart(const QPointF& point) const;
};
}
