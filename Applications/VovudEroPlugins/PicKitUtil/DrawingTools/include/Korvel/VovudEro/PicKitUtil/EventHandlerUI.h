#pragma once

#include <Korvel/Util/FunctorExecutionForwarder.h>

namespace Korvel::VovudEro
{
// An observer of T whose reactions run on the thread that created it (the GUI thread): the
// observer operations only hand a copy of each event to the forwarder. Calls still queued when
// the observer is destroyed are dropped together with the forwarder.
template <class T>
class EventHandlerUI : public virtual T
{
protected:
    EventHandlerUI() = default;
    ~EventHandlerUI() override = default;

    EventHandlerUI(const EventHandlerUI&) = delete;
    EventHandlerUI& operator=(const EventHandlerUI&) = delete;

    Util::FunctorExecutionForwarder forwarder;
};
}
