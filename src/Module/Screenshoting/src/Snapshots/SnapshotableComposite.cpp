/*
 * Passes each snapshot call on to a list of components whose ownership it shares, one after
 * another on the caller's thread. Being an ISnapshotable itself, it can also be nested in another
 * composite.
 */
#include "Snapshots/SnapshotableComposite.h"

#include <algorithm>

namespace Korvel::Rv::Module::Screenshoting
{
SnapshotableComposite::SnapshotableComposite() = default;
SnapshotableComposite::~SnapshotableComposite() = default;

bool SnapshotableComposite::HasSnapshot() const
{
    // std::all_of is true for an empty range, so without this check a composite with no components
    // would report a snapshot.
    if (m_components.empty())
        return false;
    return std::all_of(m_components.begin(), m_components.end(),
                       [](const std::shared_ptr<ISnapshotable>& component) { return component->HasSnapshot(); });
}

void SnapshotableComposite::TakeSnapshot()
{
    for (const auto& component : m_components)
        component->TakeSnapshot();
}

void SnapshotableComposite::DeleteSnapshot()
{
    for (const auto& component : m_components)
        component->DeleteSnapshot();
}

void SnapshotableComposite::AddComponent(const std::shared_ptr<ISnapshotable>& component)
{
    // Duplicates are kept: a component added twice is asked twice on each call.
    m_components.push_back(component);
}

void SnapshotableComposite::AddComponents(const std::list<std::shared_ptr<ISnapshotable>>& components)
{
    for (const auto& component : components)
        AddComponent(component);
}

void SnapshotableComposite::RemoveComponent(const std::shared_ptr<ISnapshotable>& component)
{
    // Compares pointers, not contents, and does nothing for a component that is not in the list. A
    // snapshot the component holds is not deleted.
    m_components.remove(component);
}

void SnapshotableComposite::RemoveComponents(const std::list<std::shared_ptr<ISnapshotable>>& components)
{
    for (const auto& component : components)
        RemoveComponent(component);
}

std::list<std::shared_ptr<ISnapshotable>> SnapshotableComposite::GetComponents() const
{
    return m_components;
}
}
