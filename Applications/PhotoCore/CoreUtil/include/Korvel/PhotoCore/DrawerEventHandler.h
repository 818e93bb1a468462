/*
 * Splits the handling of each drawer event into two virtual steps. The public method that
 * implements the interface passes the event on, by the same reference, to a protected hook with an
 * empty body. Callers use the interface, while derived classes normally override the hooks.
 */
#pragma once

#include <Korvel/PhotoCore/IDrawerEventHandler.h>

namespace Korvel::PhotoCore
{
// A drawer-event handler that passes each event to a virtual counterpart doing nothing, so that a
// derived class overrides only the events it cares about.
class DrawerEventHandler : public virtual IDrawerEventHandler
{
public:
    // These methods can still be overridden; a class that does so bypasses the matching hook
    // unless it forwards the event itself.
    void HandleUndo(const DrawerEventUndo& event) override { HandleUndoInternal(event); }
    void HandleFrame(const DrawerEventFrame& event) override { HandleFrameInternal(event); }
    void HandleChangeToSave(const DrawerEventChangeToSave& event) override { HandleChangeToSaveInternal(event); }
    void HandleFrameTemporary(const DrawerEventFrameTemporary& event) override { HandleFrameTemporaryInternal(event); }
    void HandleForeground(const DrawerEventForeground& event) override { HandleForegroundInternal(event); }
    void HandleToolIdChange(const DrawerEventToolIdChange& event) override { HandleToolIdChangeInternal(event); }
    void HandleChangeShapeItem(const DrawerEventShapeItem& event) override { HandleChangeShapeItemInternal(event); }
    ~DrawerEventHandler() override = default;

protected:
    // An event whose hook is not overridden is dropped silently.
    virtual void HandleUndoInternal(const DrawerEventUndo&) {}
    virtual void HandleFrameInternal(const DrawerEventFrame&) {}
    virtual void HandleChangeToSaveInternal(const DrawerEventChangeToSave&) {}
    virtual void HandleFrameTemporaryInternal(const DrawerEventFrameTemporary&) {}
    virtual void HandleForegroundInternal(const DrawerEventForeground&) {}
    virtual void HandleToolIdChangeInternal(const DrawerEventToolIdChange&) {}
    virtual void HandleChangeShapeItemInternal(const DrawerEventShapeItem&) {}
};
}
