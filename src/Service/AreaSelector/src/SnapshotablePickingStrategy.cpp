/*
 * Answers picking queries live through the base PickingStrategy or, once a snapshot is taken, from
 * a stored list of areas. A non-empty list is the sole mark of snapshot mode.
 */
#include "AreaSelector/SnapshotablePickingStrategy.h"

namespace Korvel::Rv::Service::AreaSelector
{
SnapshotablePickingStrategy::SnapshotablePickingStrategy() = default;
SnapshotablePickingStrategy::~SnapshotablePickingStrategy() = default;

Area SnapshotablePickingStrategy::PickArea(const QPoint& point)
{
    if (!HasSnapshot())
        return PickingStrategy::PickArea(point);
    // The first hit wins, so the order from GetAllAreas() decides between overlapping areas.
    for (const Area& area : m_snapshot)
        if (area.rect.contains(point, false))
            return area;
    return Area();
}

Area SnapshotablePickingStrategy::GetPickedArea() const
{
    return HasSnapshot() ? Area() : PickingStrategy::GetPickedArea();
}

bool SnapshotablePickingStrategy::IsPickedAreaWindow() const
{
    return !HasSnapshot() && PickingStrategy::IsPickedAreaWindow();
}

bool SnapshotablePickingStrategy::HasSnapshot() const
{
    return !m_snapshot.empty();
}

void SnapshotablePickingStrategy::TakeSnapshot()
{
    m_snapshot = GetAllAreas();
    // One default Area keeps HasSnapshot() true when nothing was found; otherwise picking would go
    // on live.
    if (m_snapshot.empty())
        m_snapshot.push_back(Area());
}

void SnapshotablePickingStrategy::DeleteSnapshot()
{
    m_snapshot.clear();
}
}
