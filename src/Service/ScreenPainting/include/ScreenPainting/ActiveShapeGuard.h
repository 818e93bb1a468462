#pragma once

#include <QPointer>

namespace Korvel::Rv::Service::ScreenPainting
{
// The active group of a tool. The group counts as held only while it is alive; the held group
// is activated, the one it replaces deactivated.
template <class Group>
class ActiveShapeGuard
{
public:
    ActiveShapeGuard() = default;
    ActiveShapeGuard(const ActiveShapeGuard&) = delete;
    ActiveShapeGuard& operator=(const ActiveShapeGuard&) = delete;
    ~ActiveShapeGuard() { Set(nullptr); }

    void Set(Group* group)
    {
        if (m_group && m_group.data() == group)
            return;
        if (m_group)
            m_group->SetActive(false);
        m_group = group;
        if (m_group)
            m_group->SetActive(true);
    }

    // Forgets the group without deactivating it.
    void Clear() { m_group = nullptr; }

    Group* Get() const { return m_group.data(); }
    bool Holds(const Group* group) const { return m_group && m_group.data() == group; }
    explicit operator bool() const { return !m_group.isNull(); }
    Group* operator->() const { return m_group.data(); }

private:
    QPointer<Group> m_group;
};
}
