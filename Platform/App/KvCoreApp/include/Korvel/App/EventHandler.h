#pragma once

#include <QByteArray>

namespace Korvel::App
{
// A handler of the windowing system's native events, asked before Qt handles an event.
// Returning true consumes the event; `result` is the value the windowing system receives then.
class EventHandler
{
public:
    virtual ~EventHandler() = default;
    virtual bool OnNativeEvent(const QByteArray& eventType, void* message, long* result) = 0;
};
}
