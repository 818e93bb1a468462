#include <Korvel/PhotoCore/DrawerEventForwarder.h>

namespace Korvel::PhotoCore
{
void DrawerEventForwarder::HandleUndo(const DrawerEventUndo& event)
{
    PerformAll(&IDrawerEventHandler::HandleUndo, event);
}

void DrawerEventForwarder::HandleFrame(const DrawerEventFrame& event)
{
    PerformAll(&IDrawerEventHandler::HandleFrame, event);
}

void DrawerEventForwarder::HandleChangeToSave(const DrawerEventChangeToSave& event)
{
    PerformAll(&IDrawerEventHandler::HandleChangeToSave, event);
}

void DrawerEventForwarder::HandleFrameTemporary(const DrawerEventFrameTemporary& event)
{
    PerformAll(&IDrawerEventHandler::HandleFrameTemporary, event);
}

void DrawerEventForwarder::HandleForeground(const DrawerEventForeground& event)
{
    PerformAll(&IDrawerEventHandler::HandleForeground, event);
}

void DrawerEventForwarder::HandleToolIdChange(const DrawerEventToolIdChange& event)
{
    PerformAll(&IDrawerEventHandler::HandleToolIdChange, event);
}

void DrawerEventForwarder::HandleChangeShapeItem(const DrawerEventShapeItem& event)
{
    PerformAll(&IDrawerEventHandler::HandleChangeShapeItem, event);
}
}
