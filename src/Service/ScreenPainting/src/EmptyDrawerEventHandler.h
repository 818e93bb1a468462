#pragma once

#include <Korvel/PhotoCore/IDrawerEventHandler.h>

namespace Korvel::Rv::Service::ScreenPainting
{
// A drawer-event handler that ignores every event; handlers derive and override what they need.
class EmptyDrawerEventHandler : public PhotoCore::IDrawerEventHandler
{
public:
    void HandleUndo(const DrawerEventUndo&) override {}
    void HandleFrame(const DrawerEventFrame&) override {}
    void HandleChangeToSave(const DrawerEventChangeToSave&) override {}
    void HandleFrameTemporary(const DrawerEventFrameTemporary&) override {}
    void HandleForeground(const DrawerEventForeground&) override {}
    void HandleToolIdChange(const DrawerEventToolIdChange&) override {}
    void HandleChangeShapeItem(const DrawerEventShapeItem&) override {}
};
}
