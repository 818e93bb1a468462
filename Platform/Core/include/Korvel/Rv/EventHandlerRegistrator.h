#pragma once

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/Core/EventPublisher.h"
#include "Korvel/Core/SyncExecutePolicy.h"

namespace Korvel::Rv
{
namespace Detail
{
template <class Observer>
Observer ObserverOfPublisher(const Core::EventPublisher<Observer>*);

// The observer type of an interface that derives from EventPublisher<Observer>.
template <class Interface>
using ObserverOf = decltype(ObserverOfPublisher(static_cast<const Interface*>(nullptr)));
}

// Implements the registration half of an observable interface over an observer list that it
// holds: derive from EventHandlerRegistrator<IMyInterface> instead of IMyInterface and notify
// through Handlers().PerformAll(...).
template <class Interface, class ExecutePolicy = Core::SyncExecutePolicy>
class EventHandlerRegistrator : public Interface
{
public:
    using Observer = Detail::ObserverOf<Interface>;
    using HandlerList = Core::EventHandlerList<Observer, ExecutePolicy>;

    void RegisterEventHandler(Observer* handler) override { m_handlers.RegisterEventHandler(handler); }
    void UnregisterEventHandler(Observer* handler) override { m_handlers.UnregisterEventHandler(handler); }

protected:
    HandlerList& Handlers() { return m_handlers; }
    const HandlerList& Handlers() const { return m_handlers; }

private:
    HandlerList m_handlers;
};
}
