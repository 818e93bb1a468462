/*
 * Runs parec as a child process and reads its raw sound through a pipe on a thread of its own. The
 * reader stores the left channel and the arrival time of each chunk under a mutex, and ClickTimes
 * turns both into steady-clock times under the same mutex, so it can be called while recording
 * goes on. Destruction ends the child first, which closes the pipe and lets the reader finish
 * before it is joined.
 */
#include "SinkMonitorRecorder.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PlayerSignalsTesting
{
namespace
{
// Runs `args` with its standard output on `out`; the child's id, or -1.
pid_t Spawn(const char* const* args, int out, int closeInChild)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they were added, so out must be duplicated before it is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, closeInChild);
    posix_spawn_file_actions_addclose(&actions, out);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, const_cast<char* const*>(args), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(int pid)
{
    // kill takes 0 and -1 as whole groups of processes, so a child that was not started must stop
    // here.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}
}

SinkMonitorRecorder::SinkMonitorRecorder()
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const char* const record[] = {"parec", "-d", "@DEFAULT_MONITOR@", "--raw", "--format=s16le", "--rate=48000",
                                  "--channels=2", "--latency-msec=5", nullptr};
    const pid_t pid = Spawn(record, fds[1], fds[0]);
    // The parent's copy of the write end must go: while it is open, read would not see the end of
    // the pipe and the destructor's join would hang.
    close(fds[1]);
    if (pid < 0)
    {
        close(fds[0]);
        return;
    }
    m_pid = pid;
    m_reader = std::thread([this, fd = fds[0]] { ReadLoop(fd); });
}

SinkMonitorRecorder::~SinkMonitorRecorder()
{
    Stop(m_pid);
    if (m_reader.joinable())
        m_reader.join();
}

void SinkMonitorRecorder::ReadLoop(int fd)
{
    std::vector<char> pending;
    char buffer[4096];
    for (;;)
    {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        const auto arrived = std::chrono::steady_clock::now();
        pending.insert(pending.end(), buffer, buffer + got);
        // A read may end inside a 4-byte frame: of 10 bytes, two frames are used and 2 bytes wait
        // in pending for the next read.
        const std::size_t frames = pending.size() / 4;
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = 0; i < frames; ++i)
        {
            std::int16_t left;
            std::memcpy(&left, &pending[i * 4], 2);
            m_left.push_back(left);
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(frames * 4));
        m_chunks.push_back({arrived, m_left.size()});
    }
    close(fd);
}

std::vector<std::chrono::steady_clock::time_point> SinkMonitorRecorder::ClickTimes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::chrono::steady_clock::time_point> clicks;
    std::size_t quiet = 0;
    std::size_t chunk = 0;
    for (std::size_t i = 0; i < m_left.size(); ++i)
    {
        if (std::abs(m_left[i]) < 8000)
        {
            ++quiet;
            continue;
        }
        // 4800 quiet samples are 100 ms. Shorter dips inside a burst do not start a new click, and
        // a loud sound within the recording's first 100 ms is left out.
        if (quiet >= RATE / 10)
        {
            // The last endFrame equals m_left.size(), as both change under one lock, so this
            // search ends; i only grows, so chunk need not go back.
            while (m_chunks[chunk].endFrame <= i)
                ++chunk;
            // Each chunk arrived at the earliest once its last sample was recorded, and the samples
            // before it at the sound's own rate: every chunk from the click's on bounds the click's
            // time from above, and a reader woken late only loosens the bound of its own chunk.
            auto heard = std::chrono::steady_clock::time_point::max();
            for (std::size_t k = chunk; k < m_chunks.size() && m_chunks[k].endFrame - i <= RATE; ++k)
            {
                // A chunk that ends 4800 samples after the click and arrived at time T puts the
                // click no later than T - 100 ms.
                const auto samplesAfter = static_cast<std::int64_t>(m_chunks[k].endFrame - i);
                heard = std::min(heard, m_chunks[k].arrived - std::chrono::microseconds(samplesAfter * 1000000 / RATE));
            }
            clicks.push_back(heard);
        }
        quiet = 0;
    }
    return clicks;
}
}
