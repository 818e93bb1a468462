#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace Korvel::Rv
{
// Turns the system's requests to end the program (SIGTERM, SIGINT, SIGHUP, and the session
// manager's end of session) into a normal end of the event loop, so that the program's tear-down
// runs and the exit code is the loop's. The signal handler only writes the signal number into a
// pipe; the GUI thread reads it and passes the request to the termination hook, whose observers
// decide (the common module asks the application object to quit). With no observer the loop
// ends at once. When the loop still runs GRACE_MS after a request (a modal window held the quit
// back), it is ended all the same, so that a recording in progress is finalised rather than
// killed. A request that arrives before the loop runs is kept and handled as soon as it starts.
// The previous signal actions are restored when the object is destroyed. Build it on the GUI
// thread after the application object; one at a time.
class TerminationSignals : public QObject
{
public:
    static constexpr int GRACE_MS = 5000;

    explicit TerminationSignals(int graceMs = GRACE_MS);
    ~TerminationSignals() override;

    // Call right before the event loop is entered.
    void OnEventLoopStarting();
    // Number of termination requests received.
    int GetRequestCount() const;

private:
    void OnSignalReadable();
    void HandleRequest();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
