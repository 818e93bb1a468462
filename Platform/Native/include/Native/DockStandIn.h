#pragma once

// The Dock has no counterpart on Linux. Its menu is kept in memory (nothing is shown) and
// "Dock clicks" are delivered by whatever the program treats as one (a second start);
// tests read the installed menu and simulate clicks.

#include <QPointer>

#include <functional>
#include <mutex>
#include <vector>

class QMenu;

namespace Native
{
class DockStandIn
{
public:
    static DockStandIn& Instance();

    void SetMenu(QMenu* menu);
    QMenu* InstalledMenu() const;

    // Returns an id for RemoveClickHandler.
    int AddClickHandler(std::function<void()> handler);
    void RemoveClickHandler(int id);
    // Calls every click handler in the order they were added.
    void Click();

private:
    DockStandIn() = default;
    mutable std::mutex m_mutex;
    QPointer<QMenu> m_menu;
    std::vector<std::pair<int, std::function<void()>>> m_handlers;
    int m_nextId = 1;
};
}
