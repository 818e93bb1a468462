#pragma once

// What a connection that could not be made leaves behind: when it failed and the state of the
// sockets the server would listen on. Asking again while nothing of that changed would fail the
// same way, only later: a server that is not there costs the caller a fresh client context,
// its memory pool and a connection attempt per candidate socket every time it is asked.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace Native::Pulse
{
using Clock = std::chrono::steady_clock;

class FailedConnection
{
public:
    // `server` as the context connects to it, empty for the default one. A failure is
    // remembered for at most `keepFor` (zero: never), less when one of the server's sockets
    // appears, goes or is replaced meanwhile.
    FailedConnection(std::string server, std::chrono::milliseconds keepFor,
                     std::function<Clock::time_point()> now = &Clock::now);

    void Remember();
    void Forget();
    // True while a new attempt would meet the remembered failure.
    bool StillHolds() const;

private:
    struct SocketState
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        long long changedNs = 0;
        bool operator==(const SocketState& other) const;
    };
    std::vector<SocketState> Sockets() const;

    std::string m_server;
    std::chrono::milliseconds m_keepFor;
    std::function<Clock::time_point()> m_now;
    bool m_failed = false;
    Clock::time_point m_failedAt;
    std::vector<SocketState> m_socketsAtFailure;
};

// The local sockets a client tries for `server` (a server string as PULSE_SERVER takes it; empty:
// PULSE_SERVER, else the user's and the system's default sockets); none for remote servers.
std::vector<std::string> ServerSocketPaths(const std::string& server);
} // namespace Native::Pulse
