/*
 * Passes key and mouse events to the tool's input while that input is ready. In each handler the
 * null check comes first, since the event is dereferenced last; false means either a withheld
 * event or one the input declined.
 */
#include <ScreenPainting/ReadyGatedTool.h>

namespace Korvel::Rv::Service::ScreenPainting
{
bool ReadyGatedTool::HandleKeyPressed(QKeyEvent* event)
{
    return event && Input().IsReady() && Input().KeyPressed(*event);
}

bool ReadyGatedTool::HandleKeyReleased(QKeyEvent* event)
{
    return event && Input().IsReady() && Input().KeyReleased(*event);
}

bool ReadyGatedTool::HandleMousePressed(QGraphicsSceneMouseEvent* event)
{
    return event && Input().IsReady() && Input().MousePressed(*event);
}

bool ReadyGatedTool::HandleMouseReleased(QGraphicsSceneMouseEvent* event)
{
    return event && Input().IsReady() && Input().MouseReleased(*event);
}

bool ReadyGatedTool::HandleMouseMoved(QGraphicsSceneMouseEvent* event)
{
    return event && Input().IsReady() && Input().MouseMoved(*event);
}
}
