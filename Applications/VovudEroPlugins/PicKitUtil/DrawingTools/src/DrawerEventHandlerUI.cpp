/*
 * Carries photo core events over to the handler's own thread. Each Handle operation passes the
 * forwarder a lambda, which calls the matching Internal hook that a concrete tool can override.
 */
#include <Korvel/VovudEro/PicKitUtil/DrawerEventHandlerUI.h>

namespace Korvel::VovudEro
{
void DrawerEventHandlerUI::HandleUndo(const DrawerEventUndo& event)
{
    // The copy is needed because the lambda may run after the caller's event is gone. Capturing
    // this relies on the forwarder dropping its queued calls when the handler is destroyed.
    forwarder.Forward([this, copy = event] { HandleUndoInternal(copy); });
}

void DrawerEventHandlerUI::HandleFrame(const DrawerEventFrame& event)
{
    forwarder.Forward([this, copy = event] { HandleFrameInternal(copy); });
}

void DrawerEventHandlerUI::HandleChangeToSave(const DrawerEventChangeToSave& event)
{
    forwarder.Forward([this, copy = event] { HandleChangeToSaveInternal(copy); });
}

void DrawerEventHandlerUI::HandleFrameTemporary(const DrawerEventFrameTemporary& event)
{
    forwarder.Forward([this, copy = event] { HandleFrameTemporaryInternal(copy); });
}

void DrawerEventHandlerUI::HandleForeground(const DrawerEventForeground& event)
{
    forwarder.Forward([this, copy = event] { HandleForegroundInternal(copy); });
}

void DrawerEventHandlerUI::HandleToolIdChange(const DrawerEventToolIdChange& event)
{
    forwarder.Forward([this, copy = event] { HandleToolIdChangeInternal(copy); });
}

void DrawerEventHandlerUI::HandleChangeShapeItem(const DrawerEventShapeItem& event)
{
    forwarder.Forward([this, copy = event] { HandleChangeShapeItemInternal(copy); });
}
}
