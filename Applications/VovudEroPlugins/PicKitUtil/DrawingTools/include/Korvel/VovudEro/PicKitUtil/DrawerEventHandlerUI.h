#pragma once

#include <Korvel/VovudEro/PicKitUtil/EventHandlerUI.h>

#include <Korvel/PhotoCore/IDrawerEventHandler.h>

namespace Korvel::VovudEro
{
// Receives the photo core's drawer events on whichever thread raises them and runs the matching
// ...Internal handler with a copy of the event later on the GUI thread, in the order raised.
// Subclasses override only the handlers they need; the others do nothing.
class DrawerEventHandlerUI : public virtual EventHandlerUI<PhotoCore::IDrawerEventHandler>
{
public:
    void HandleUndo(const DrawerEventUndo& event) override;
    void HandleFrame(const DrawerEventFrame& event) override;
    void HandleChangeToSave(const DrawerEventChangeToSave& event) override;
    void HandleFrameTemporary(const DrawerEventFrameTemporary& event) override;
    void HandleForeground(const DrawerEventForeground& event) override;
    void HandleToolIdChange(const DrawerEventToolIdChange& event) override;
    void HandleChangeShapeItem(const DrawerEventShapeItem& event) override;
    ~DrawerEventHandlerUI() override = default;

protected:
    virtual void HandleUndoInternal(const DrawerEventUndo&) {}
    virtual void HandleFrameInternal(const DrawerEventFrame&) {}
    virtual void HandleChangeToSaveInternal(const DrawerEventChangeToSave&) {}
    virtual void HandleFrameTemporaryInternal(const DrawerEventFrameTemporary&) {}
    virtual void HandleForegroundInternal(const DrawerEventForeground&) {}
    virtual void HandleToolIdChangeInternal(const DrawerEventToolIdChange&) {}
    virtual void HandleChangeShapeItemInternal(const DrawerEventShapeItem&) {}
};
}
