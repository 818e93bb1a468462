#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/Core/SyncExecutePolicy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Korvel::Core
{
// List of observers (not owned) with synchronous notification.
//
// - RegisterEventHandler appends unless the observer is null or already present;
//   UnregisterEventHandler removes the first match; order of registration is kept.
// - A notification pass copies the list under the list mutex, releases it, and then calls the
//   observers of the copy in registration order on the caller's thread while holding the
//   notification mutex, so passes over one list never overlap. Both mutexes are recursive: an
//   observer may register, unregister or notify again from inside a call.
// - An observer that was unregistered during the pass (by itself or by another observer) and
//   not registered again is skipped for the rest of that pass, so an observer that unregisters
//   and destroys another one cannot make the pass call a dead object.
// - An observer's exception ends the pass and propagates to the notifier.
template <class T, class ExecutePolicy = SyncExecutePolicy>
class EventHandlerList : public virtual EventPublisher<T>
{
public:
    using Handler = T;
    using Handlers = std::vector<T*>;

    EventHandlerList() = default;
    EventHandlerList(const EventHandlerList&) = delete;
    EventHandlerList& operator=(const EventHandlerList&) = delete;
    ~EventHandlerList() override = default;

    void RegisterEventHandler(T* handler) override
    {
        if (!handler)
            return;
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        if (std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end())
            m_handlers.push_back(handler);
    }

    void UnregisterEventHandler(T* handler) override
    {
        if (!handler)
            return;
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        auto found = std::find(m_handlers.begin(), m_handlers.end(), handler);
        if (found == m_handlers.end())
            return;
        m_handlers.erase(found);
        ++m_removals;
    }

    // Calls `(handler->*method)(args...)` for every observer; the arguments are copied once
    // and the copies are handed to each observer. `method` is a member function of T (or of a
    // base of T), or anything else std::invoke can call with a T* first.
    template <class Method, class... Arguments>
    void PerformAll(Method method, Arguments&&... arguments) const
    {
        PerformForEachEventHandler(
            [method, bound = std::make_tuple(std::forward<Arguments>(arguments)...)](T* handler) mutable {
                std::apply([&](auto&... values) { std::invoke(method, handler, values...); }, bound);
            });
    }

    // One notification pass with an arbitrary call per observer.
    void PerformForEachEventHandler(const std::function<void(T*)>& call) const
    {
        if (!call)
            return;
        ExecutePolicy::Execute([this, &call] { RunPass(call); });
    }

    bool IsEmpty() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        return m_handlers.empty();
    }

    std::size_t Count() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        return m_handlers.size();
    }

    bool Contains(const T* handler) const
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        return std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end();
    }

    // A copy of the registered observers, in registration order.
    Handlers GetEventHandlers() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        return m_handlers;
    }

    void ClearEventHandlers()
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        if (m_handlers.empty())
            return;
        m_handlers.clear();
        ++m_removals;
    }

private:
    void RunPass(const std::function<void(T*)>& call) const
    {
        Handlers snapshot;
        std::uint64_t removalsAtSnapshot = 0;
        {
            std::lock_guard<std::recursive_mutex> lock(m_listMutex);
            snapshot = m_handlers;
            removalsAtSnapshot = m_removals;
        }
        std::lock_guard<std::recursive_mutex> notification(m_notificationMutex);
        for (T* handler : snapshot)
        {
            if (!StillRegistered(handler, removalsAtSnapshot))
                continue;
            call(handler);
        }
    }

    bool StillRegistered(const T* handler, std::uint64_t removalsAtSnapshot) const
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        if (m_removals == removalsAtSnapshot)
            return true;
        return std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end();
    }

    mutable std::recursive_mutex m_listMutex;
    mutable std::recursive_mutex m_notificationMutex;
    Handlers m_handlers;
    std::uint64_t m_removals = 0;
};
}
