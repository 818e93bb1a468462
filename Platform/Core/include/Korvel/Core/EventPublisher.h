#pragma once

namespace Korvel::Core
{
// Base of every interface that publishes events to observers of type T. Observers are not
// owned; an observer unregisters itself before it goes away.
template <class T>
class EventPublisher
{
public:
    virtual void RegisterEventHandler(T* handler) = 0;
    virtual void UnregisterEventHandler(T* handler) = 0;
    virtual ~EventPublisher() = default;
};
}
