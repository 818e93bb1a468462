#pragma once

// The drawer events of one operation, merged: the latest undo and save-state events, the first
// frame event of each reason, the first tool event with a real tool and every shape event.

#include <Korvel/PhotoCore/IDrawerEventHandler.h>

#include <optional>
#include <vector>

namespace Korvel::PhotoCore
{
class DrawerEventBatch
{
public:
    using Handler = IDrawerEventHandler;

    void Collect(const Handler::DrawerEventUndo& event) { m_undo = event; }
    void Collect(const Handler::DrawerEventChangeToSave& event) { m_changeToSave = event; }
    void Collect(const Handler::DrawerEventFrame& event);
    // False when the event was ignored: a tool event with a real tool is kept already.
    bool Collect(const Handler::DrawerEventToolIdChange& event);
    void Collect(const Handler::DrawerEventShapeItem& event) { m_shapes.push_back(event); }

    bool IsEmpty() const;
    // To every handler, in this order: undo, save state, tool, frames, shapes.
    void DeliverTo(const DrawerEventHandlerList& handlers) const;

private:
    std::optional<Handler::DrawerEventUndo> m_undo;
    std::optional<Handler::DrawerEventChangeToSave> m_changeToSave;
    std::optional<Handler::DrawerEventToolIdChange> m_toolIdChange;
    std::vector<Handler::DrawerEventFrame> m_frames;
    std::vector<Handler::DrawerEventShapeItem> m_shapes;
};
}
