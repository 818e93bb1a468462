/*
 * Keeps an ordered list of lasso polygons and reports changes to it through one signal,
 * applyChanges. Polygons enter through Store, which ties their own changed signal to the same
 * NoteChange path that adding, removing and clearing end in. Three flags steer that path: enabled
 * decides whether a change is noted, locked holds the signal back, and pending remembers that one
 * is owed until Notify or an unlock sends it.
 */
#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygonsHelper.h>

#include <algorithm>

namespace Korvel::VovudEro
{
LassoPolygonsHelper::LassoPolygonsHelper() = default;

LassoPolygonsHelper::~LassoPolygonsHelper() = default;

const LassoPolygonsHelper::PolygonList& LassoPolygonsHelper::Polygons() const
{
    return polygons;
}

LassoPolygon& LassoPolygonsHelper::operator[](int index)
{
    return *polygons[std::size_t(index)];
}

LassoPolygonsHelper::PolygonList::iterator LassoPolygonsHelper::FindIf(std::function<bool(const LassoPolygon&)> predicate)
{
    return std::find_if(polygons.begin(), polygons.end(), [&](const PolygonPtr& polygon) { return predicate(*polygon); });
}

LassoPolygonsHelper::PolygonList::const_iterator
LassoPolygonsHelper::FindIf(std::function<bool(const LassoPolygon&)> predicate) const
{
    return std::find_if(polygons.begin(), polygons.end(), [&](const PolygonPtr& polygon) { return predicate(*polygon); });
}

void LassoPolygonsHelper::ForEach(std::function<void(LassoPolygon&)> action)
{
    for (const PolygonPtr& polygon : polygons)
        action(*polygon);
}

void LassoPolygonsHelper::Add(QGraphicsView& view, ICallBackHelper& callback, bool minus, const QPolygon& points,
                              const QPolygon& buttonPoints)
{
    Store(polygons.end(), PolygonPtr::create(view, callback, minus, points, buttonPoints));
}

void LassoPolygonsHelper::Insert(int index, QGraphicsView& view, ICallBackHelper& callback, bool minus,
                                 const QPolygon& points, const QPolygon& buttonPoints)
{
    Store(polygons.begin() + index, PolygonPtr::create(view, callback, minus, points, buttonPoints));
}

// The index must name an existing polygon, since neither the lookup nor the erase checks it.
void LassoPolygonsHelper::Remove(int index, bool clear)
{
    if (clear)
        polygons[std::size_t(index)]->Clear();
    polygons.erase(polygons.begin() + index);
    NoteChange();
}

void LassoPolygonsHelper::Clear(bool clearPolygons)
{
    // Clearing an empty list changes nothing, so no signal goes out.
    if (polygons.empty())
        return;
    if (clearPolygons)
    {
        for (const PolygonPtr& polygon : polygons)
            polygon->Clear();
    }
    while (!polygons.empty())
        polygons.pop_back();
    NoteChange();
}

std::pair<LassoPolygonsHelper::PolygonPtr, int> LassoPolygonsHelper::FindCurrentPoint(const QPoint& point) const
{
    if (polygons.empty())
        return {PolygonPtr(), -1};
    PolygonPtr found;
    int index = -1;
    for (const PolygonPtr& polygon : polygons)
    {
        for (int i = 0; i < polygon->GetCount(); ++i)
        {
            if (polygon->at(i).position == point)
            {
                index = i;
                break;
            }
        }
        if (index >= 0)
        {
            found = polygon;
            break;
        }
    }
    // Without a match the last polygon stands in and the check below picks its last point. If that
    // polygon has no points, the index becomes -1.
    if (!found)
        found = polygons.back();
    if (index < 0 || index >= found->GetCount())
        index = found->GetCount() - 1;
    return {found, index};
}

// With notifications enabled, changes made under the lock collapse into one signal: three Add
// calls before the unlock give a single applyChanges, and no change gives none.
void LassoPolygonsHelper::LockNotifications(bool lock)
{
    locked = lock;
    if (!lock && pending && enabled)
    {
        pending = false;
        emit applyChanges();
    }
}

void LassoPolygonsHelper::Notify()
{
    if (!locked && pending && enabled)
    {
        pending = false;
        emit applyChanges();
    }
}

void LassoPolygonsHelper::EnableNotifications(bool enable)
{
    // Drops an owed signal, so earlier changes are not reported after the switch.
    pending = false;
    enabled = enable;
}

void LassoPolygonsHelper::OnChanged()
{
    NoteChange();
}

void LassoPolygonsHelper::Store(PolygonList::iterator where, PolygonPtr polygon)
{
    // This must come before the insert, because the move there empties the pointer.
    connect(polygon.data(), &LassoPolygon::changed, this, &LassoPolygonsHelper::OnChanged);
    polygons.insert(where, std::move(polygon));
    NoteChange();
}

void LassoPolygonsHelper::NoteChange()
{
    if (!enabled)
        return;
    pending = true;
    if (!locked)
    {
        // Cleared before the emit, so that a change a slot notes under a lock is not wiped
        // afterwards.
        pending = false;
        emit applyChanges();
    }
}
}
