#include "Native/DockStandIn.h"

#include <QMenu>

#include <algorithm>

namespace Native
{
DockStandIn& DockStandIn::Instance()
{
    static DockStandIn dock;
    return dock;
}

void DockStandIn::SetMenu(QMenu* menu)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_menu = menu;
}

QMenu* DockStandIn::InstalledMenu() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_menu.data();
}

int DockStandIn::AddClickHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int id = m_nextId++;
    m_handlers.emplace_back(id, std::move(handler));
    return id;
}

void DockStandIn::RemoveClickHandler(int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                    [id](const auto& entry) { return entry.first == id; }),
                     m_handlers.end());
}

void DockStandIn::Click()
{
    std::vector<std::pair<int, std::function<void()>>> handlers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        handlers = m_handlers;
    }
    for (auto& entry : handlers)
        if (entry.second)
            entry.second();
}
}
