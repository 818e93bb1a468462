#pragma once

class QGraphicsSceneMouseEvent;
class QKeyEvent;

namespace Korvel::Rv::Service::ScreenPainting
{
class IKeyboardHandler
{
public:
    virtual ~IKeyboardHandler() = default;
    // True when the tool used the event.
    virtual bool HandleKeyPressed(QKeyEvent* event) = 0;
    virtual bool HandleKeyReleased(QKeyEvent* event) = 0;
};

class IMouseHandler
{
public:
    virtual ~IMouseHandler() = default;
    // True when the tool used the event.
    virtual bool HandleMousePressed(QGraphicsSceneMouseEvent* event) = 0;
    virtual bool HandleMouseReleased(QGraphicsSceneMouseEvent* event) = 0;
    virtual bool HandleMouseMoved(QGraphicsSceneMouseEvent* event) = 0;
};

// A painting tool: the input of the painting scene while the tool is active.
class IDrawingTool : public IKeyboardHandler, public IMouseHandler
{
};
}
