/*
 * Decides whether a failed connection is worth repeating. Remember stores the time and a snapshot
 * of the server's sockets, and StillHolds compares both with the present. The socket paths are
 * worked out anew for each snapshot, so with no server named a change of environment can end a
 * remembered failure too. Nothing here locks, so calls from several threads must be serialised by
 * the caller.
 */
#include "PulseClient/FailedConnection.h"

#include <cstdlib>
#include <sstream>

#include <sys/stat.h>

namespace Native::Pulse
{
namespace
{
// One entry of a server string: "unix:/path", "/path", "{machine-id}unix:/path", "tcp:host"...
std::string SocketPathOf(std::string entry)
{
    // "{id}unix:/run/p" loses the braces, then "unix:", and gives "/run/p"; "tcp:host" gives an
    // empty string.
    if (!entry.empty() && entry.front() == '{')
    {
        const std::size_t end = entry.find('}');
        if (end == std::string::npos)
            return {};
        entry.erase(0, end + 1);
    }
    if (entry.rfind("unix:", 0) == 0)
        entry.erase(0, 5);
    return !entry.empty() && entry.front() == '/' ? entry : std::string();
}
} // namespace

std::vector<std::string> ServerSocketPaths(const std::string& server)
{
    std::string text = server;
    if (text.empty())
        if (const char* fromEnvironment = std::getenv("PULSE_SERVER"))
            text = fromEnvironment;
    std::vector<std::string> paths;
    if (text.empty())
    {
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
            paths.push_back(std::string(runtime) + "/pulse/native");
        paths.push_back("/var/run/pulse/native");
        return paths;
    }
    std::istringstream entries(text);
    for (std::string entry; entries >> entry;)
        if (std::string path = SocketPathOf(entry); !path.empty())
            paths.push_back(std::move(path));
    return paths;
}

bool FailedConnection::SocketState::operator==(const SocketState& other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && changedNs == other.changedNs;
}

FailedConnection::FailedConnection(std::string server, std::chrono::milliseconds keepFor,
                                   std::function<Clock::time_point()> now)
    : m_server(std::move(server))
    , m_keepFor(keepFor)
    , m_now(std::move(now))
{
}

void FailedConnection::Remember()
{
    // With zero nothing is recorded, so StillHolds stays false.
    if (m_keepFor.count() <= 0)
        return;
    m_failed = true;
    m_failedAt = m_now();
    m_socketsAtFailure = Sockets();
}

void FailedConnection::Forget()
{
    m_failed = false;
    m_socketsAtFailure.clear();
}

bool FailedConnection::StillHolds() const
{
    // The sockets are looked up only for a failure that hasn't expired. With 500 ms it holds at
    // 499 and no longer at 500. A remote server has no paths, so only time ends it.
    return m_failed && m_now() - m_failedAt < m_keepFor && Sockets() == m_socketsAtFailure;
}

// The socket itself, not what a link to it names: a server that comes up replaces the socket.
std::vector<FailedConnection::SocketState> FailedConnection::Sockets() const
{
    std::vector<SocketState> states;
    for (const std::string& path : ServerSocketPaths(m_server))
    {
        struct stat status = {};
        SocketState state;
        if (::lstat(path.c_str(), &status) == 0)
        {
            state.exists = true;
            state.device = status.st_dev;
            state.inode = status.st_ino;
            state.changedNs = static_cast<long long>(status.st_ctim.tv_sec) * 1000000000LL + status.st_ctim.tv_nsec;
        }
        // A missing socket keeps its place in the list, so its appearance counts as a change.
        states.push_back(state);
    }
    return states;
}
} // namespace Native::Pulse
