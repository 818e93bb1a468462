#include "Native/Testing/TestWindowProcess.h"

#include "Spawn.h"

#include <chrono>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <cstdlib>
#include <unistd.h>
#include <xcb/xcb.h>

namespace Native::Testing
{
namespace
{
// The server destroys a client's windows when it handles the client's going, which can be a
// while after the process has ended; waits (up to 3 s) until it has.
void WaitUntilWindowIsGone(std::uint32_t window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!xcb_connection_has_error(connection) && std::chrono::steady_clock::now() < deadline)
    {
        xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
        const bool exists = reply != nullptr;
        free(reply);
        if (!exists)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    xcb_disconnect(connection);
}
}

std::string TestWindowProcess::ProgramPath()
{
    return RV_NATIVE_TESTWIN;
}

TestWindowProcess::TestWindowProcess(const std::vector<std::string>& arguments)
{
    m_pid = SpawnProgram(ProgramPath(), arguments, &m_stdin, &m_stdout);
    if (m_pid <= 0)
        return;
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline)
    {
        pollfd fd{m_stdout, POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0)
            continue;
        char ch = 0;
        if (read(m_stdout, &ch, 1) != 1)
            break;
        if (ch != '\n')
        {
            line += ch;
            continue;
        }
        unsigned window = 0;
        int pid = 0;
        if (std::sscanf(line.c_str(), "READY %u %d", &window, &pid) == 2)
        {
            m_window = window;
            return;
        }
        line.clear();
    }
}

std::string TestWindowProcess::ReadLine(int timeoutMs)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_stdout >= 0 && std::chrono::steady_clock::now() < deadline)
    {
        pollfd fd{m_stdout, POLLIN, 0};
        if (poll(&fd, 1, 20) <= 0)
            continue;
        char ch = 0;
        if (read(m_stdout, &ch, 1) != 1)
            break;
        if (ch == '\n')
            return line;
        line += ch;
    }
    return {};
}

TestWindowProcess::~TestWindowProcess()
{
    Close();
}

void TestWindowProcess::Close()
{
    if (m_stdin >= 0)
    {
        close(m_stdin);
        m_stdin = -1;
    }
    if (m_pid > 0)
    {
        // End of input ends the program; fall back to signals if it does not go.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        bool ended = false;
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!ended)
            EndProcess(m_pid);
        m_pid = -1;
        if (m_window != 0)
            WaitUntilWindowIsGone(m_window);
    }
    if (m_stdout >= 0)
    {
        close(m_stdout);
        m_stdout = -1;
    }
}
}
