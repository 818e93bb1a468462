#pragma once

#include <Korvel/VovudEro/PicKitUtil/DrawingToolBaseLassoPolygon.h>

namespace Korvel::VovudEro
{
// The freehand lasso: the outline follows the dragged mouse and closes when the button is let go.
class DrawingToolBaseLasso : public DrawingToolBaseLassoPolygon
{
public:
    using DrawingToolBaseLassoPolygon::DrawingToolBaseLassoPolygon;

    bool HandleMousePressEvent(QMouseEvent* event) override;
    bool HandleMouseMoveEvent(QMouseEvent* event) override;
    bool HandleMouseReleaseEvent(QMouseEvent* event) override;
    void HandlePaintEvent(QPaintEvent* event, QPaintDevice* device) override;
    void updateCursor() override;
};
}
