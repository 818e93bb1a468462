#pragma once

#include <QPoint>

namespace Korvel::VovudEro
{
// What a selection tool does with an outline drawn by the lasso and polygon bases. Points are
// picture pixels (scene points rounded).
class IDrawingToolSelectArea
{
public:
    virtual ~IDrawingToolSelectArea() = default;

    virtual void StartSelection(const QPoint& point) = 0;
    virtual void ContinueSelection(const QPoint& point) = 0;
    virtual void FinishSelection(const QPoint& point) = 0;
    // Chooses the cursor: DRAWING and CURSOR_DRAWING the drawing cursor, MOVING the move cursor,
    // anything else the arrow.
    virtual int GetSelectionMode() const = 0;

    static constexpr int DRAWING = 8;
    static constexpr int CURSOR_DRAWING = -2;
    static constexpr int MOVING = -1;
};
}
