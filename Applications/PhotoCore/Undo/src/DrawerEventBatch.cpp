#include "DrawerEventBatch.h"

#include <algorithm>

namespace Korvel::PhotoCore
{
void DrawerEventBatch::Collect(const Handler::DrawerEventFrame& event)
{
    const bool known = std::any_of(m_frames.begin(), m_frames.end(),
                                   [&event](const Handler::DrawerEventFrame& kept) { return kept.reason == event.reason; });
    if (!known)
        m_frames.push_back(event);
}

bool DrawerEventBatch::Collect(const Handler::DrawerEventToolIdChange& event)
{
    if (m_toolIdChange && m_toolIdChange->toolId != IToolsId::NONE)
        return false;
    m_toolIdChange = event;
    return true;
}

bool DrawerEventBatch::IsEmpty() const
{
    return !m_undo && !m_changeToSave && !m_toolIdChange && m_frames.empty() && m_shapes.empty();
}

void DrawerEventBatch::DeliverTo(const DrawerEventHandlerList& handlers) const
{
    if (m_undo)
        handlers.PerformAll(&Handler::HandleUndo, *m_undo);
    if (m_changeToSave)
        handlers.PerformAll(&Handler::HandleChangeToSave, *m_changeToSave);
    if (m_toolIdChange)
        handlers.PerformAll(&Handler::HandleToolIdChange, *m_toolIdChange);
    for (const Handler::DrawerEventFrame& event : m_frames)
        handlers.PerformAll(&Handler::HandleFrame, event);
    for (const Handler::DrawerEventShapeItem& event : m_shapes)
        handlers.PerformAll(&Handler::HandleChangeShapeItem, event);
}
}
