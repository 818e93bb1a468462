#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace Korvel::Rv
{
// Turns SIGTERM and SIGINT into a normal end of the event loop, so that the program's tear-down
// runs and the exit code is the loop's. The signal handler only writes the signal number into a
// pipe; the GUI thread reads it and quits the loop. A request that arrives before the loop runs
// is kept and ends the loop as soon as it starts. The previous signal actions are restored when
// the object is destroyed. Build it on the GUI thread after the application object; one at a time.
class TerminationSignals : public QObject
{
public:
    TerminationSignals();
    ~TerminationSignals() override;

    // Call right before the event loop is entered.
    void OnEventLoopStarting();
    // Number of termination requests received.
    int GetRequestCount() const;

private:
    void OnSignalReadable();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
