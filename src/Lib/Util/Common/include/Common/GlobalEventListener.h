#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Time/IClock.h"

#include <chrono>
#include <memory>

class QKeyEvent;
class QMouseEvent;

namespace Korvel::Util
{
// Reports mouse-button and key presses and releases of the whole desktop, whichever
// application has the focus, as Qt events stamped with the given clock. Events are observed,
// never consumed. Desktop-wide input is read only while at least one listener listens.
//
// The operations are called on the input thread, one event at a time; subclasses that pass
// what they record to other threads guard their own state. The constructor only chooses the
// sources: nothing is delivered before StartListening(), which a subclass calls as the last
// step of its own constructor, so that no event reaches a half-built object. In the same way a
// subclass calls StopListening() first in its destructor (the base destructor stops delivery
// too, but by then the subclass is gone).
class GlobalEventListener
{
public:
    using TimePoint = std::chrono::time_point<Korvel::Time::IClock, std::chrono::microseconds>;

    explicit GlobalEventListener(const std::shared_ptr<Korvel::Time::IClock>& clock);
    virtual ~GlobalEventListener();

    virtual void OnMousePressed(QMouseEvent* event, const TimePoint& time);
    virtual void OnMouseReleased(QMouseEvent* event, const TimePoint& time);
    virtual void OnKeyPressed(QKeyEvent* event, const TimePoint& time);
    virtual void OnKeyReleased(QKeyEvent* event, const TimePoint& time);

protected:
    // Installs the sources chosen by the constructor; from now on events are delivered. Calling
    // it while listening does nothing.
    void StartListening();
    // Ends delivery now (the keyboard source first, then the button source) and waits for a
    // running call to end. Calling it again does nothing; StartListening() starts again.
    void StopListening();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
