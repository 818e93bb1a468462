#pragma once

#include <functional>
#include <memory>

namespace Korvel::Rv::Module::Common
{
// An observer of the process-wide termination hook: while it lives, every request of the
// system to end the program (SIGTERM, SIGINT, SIGHUP, or the session manager's end of session)
// calls its function on the GUI thread, in the order the handlers were built. The program
// never ends by the request itself; the function decides (the common module asks the
// application object to quit).
class TerminationHandler
{
public:
    explicit TerminationHandler(const std::function<void()>& onTerminate);
    ~TerminationHandler();
    TerminationHandler(const TerminationHandler&) = delete;
    TerminationHandler& operator=(const TerminationHandler&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The system's side of the hook: passes one termination request to every handler, on the
// calling thread. Returns false when no handler exists; the request is then the caller's to
// carry out. Handlers that are built or destroyed meanwhile are safe to meet.
bool RequestTermination();
}
