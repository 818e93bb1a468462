#pragma once

#include <ScreenPainting/IDrawingTool.h>

namespace Korvel::Rv::Service::ScreenPainting
{
// What a drawing tool does with its input once it is ready for it.
class IToolInput
{
public:
    virtual ~IToolInput() = default;
    // Whether the tool has everything it draws with (a scene, a storage, its settings...).
    virtual bool IsReady() const = 0;
    // True when the tool used the event.
    virtual bool KeyPressed(QKeyEvent& event) = 0;
    virtual bool KeyReleased(QKeyEvent& event) = 0;
    virtual bool MousePressed(QGraphicsSceneMouseEvent& event) = 0;
    virtual bool MouseReleased(QGraphicsSceneMouseEvent& event) = 0;
    virtual bool MouseMoved(QGraphicsSceneMouseEvent& event) = 0;
};

// A drawing tool that hands the painting scene's input to its IToolInput only when there is an
// event and the tool is ready; otherwise the event is not used and goes to the next handler.
class ReadyGatedTool : public IDrawingTool
{
public:
    bool HandleKeyPressed(QKeyEvent* event) override;
    bool HandleKeyReleased(QKeyEvent* event) override;
    bool HandleMousePressed(QGraphicsSceneMouseEvent* event) override;
    bool HandleMouseReleased(QGraphicsSceneMouseEvent* event) override;
    bool HandleMouseMoved(QGraphicsSceneMouseEvent* event) override;

protected:
    virtual IToolInput& Input() = 0;
};
}
