#pragma once

// A handler that passes a copy of every drawer event it receives to the handlers of its own list:
// one link of the chain from the shape items through the shape history and the undo storage to
// the undo manager.

#include <Korvel/PhotoCore/IDrawerEventHandler.h>

namespace Korvel::PhotoCore
{
class DrawerEventForwarder : public virtual DrawerEventHandlerList, public virtual IDrawerEventHandler
{
public:
    void HandleUndo(const DrawerEventUndo& event) override;
    void HandleFrame(const DrawerEventFrame& event) override;
    void HandleChangeToSave(const DrawerEventChangeToSave& event) override;
    void HandleFrameTemporary(const DrawerEventFrameTemporary& event) override;
    void HandleForeground(const DrawerEventForeground& event) override;
    void HandleToolIdChange(const DrawerEventToolIdChange& event) override;
    void HandleChangeShapeItem(const DrawerEventShapeItem& event) override;
};
}
