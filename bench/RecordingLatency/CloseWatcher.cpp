/*
 * Notes on a background thread when files in a folder tree are closed after writing, and answers
 * questions about those closes from other threads. The constructor sets the first inotify watch
 * and then starts the thread, which appends closes with their time and adds watches for folders it
 * sees created. One mutex guards both the folder list and the close list, and queries copy matches
 * out under it. An eventfd ends the thread's endless wait when the object is destroyed.
 */
#include "CloseWatcher.h"

#include "Lumetra/Testing/MovingContent.h"

#include <chrono>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace Latency
{
namespace
{
bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The length test has to come first: for a text shorter than the suffix the unsigned
    // subtraction would wrap round and compare would throw std::out_of_range.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}

CloseWatcher::CloseWatcher(const std::string& folder)
    : m_fd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)), m_wakeFd(eventfd(0, EFD_CLOEXEC))
{
    // Without both descriptors no thread starts and no folder is listed, so queries find no closes
    // and the destructor has nothing to join.
    if (m_fd < 0 || m_wakeFd < 0)
        return;
    Watch(folder);
    m_reader = std::thread([this] { Run(); });
}

CloseWatcher::~CloseWatcher()
{
    if (m_reader.joinable())
    {
        // An eventfd takes writes of 8 bytes. The thread must be joined before the descriptors are
        // closed, as it polls and reads them until then.
        const std::uint64_t one = 1;
        (void)!write(m_wakeFd, &one, sizeof one);
        m_reader.join();
    }
    if (m_fd >= 0)
        close(m_fd);
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

void CloseWatcher::Watch(const std::string& folder)
{
    const int watch = inotify_add_watch(m_fd, folder.c_str(), IN_CLOSE_WRITE | IN_CREATE | IN_ONLYDIR);
    if (watch < 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_folders.emplace_back(watch, folder);
}

bool CloseWatcher::IsWatching(const std::string& folder) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& watched : m_folders)
        if (watched.second == folder)
            return true;
    return false;
}

void CloseWatcher::Run()
{
    alignas(inotify_event) char buffer[16384];
    pollfd fds[] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    for (;;)
    {
        // A poll that fails, for example when a signal interrupts it, is simply tried again.
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        const ssize_t length = read(m_fd, buffer, sizeof buffer);
        // One time is taken for the whole batch, so closes delivered by the same read carry the
        // same time.
        const std::int64_t now = Lumetra::Testing::MonotonicNanoseconds();
        for (ssize_t at = 0; at < length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events vary in length: the header is followed by len bytes of name, padding
            // included.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            std::string folder;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                for (const auto& [watch, path] : m_folders)
                    if (watch == event->wd)
                        folder = path;
            }
            // An event without a name concerns the watched folder itself, and one with an unlisted
            // watch number has no path to build.
            if (folder.empty() || event->len == 0)
                continue;
            const std::string path = folder + "/" + event->name;
            // Watch takes m_mutex itself, so the lookup above must have released it; the mutex is
            // not recursive.
            if ((event->mask & IN_CREATE) && (event->mask & IN_ISDIR))
                Watch(path);
            else if (event->mask & IN_CLOSE_WRITE)
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_closes.push_back({path, now});
            }
        }
    }
}

std::vector<CloseWatcher::Close> CloseWatcher::ClosesAfter(std::int64_t from, const std::string& suffix) const
{
    std::vector<Close> found;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Close& close : m_closes)
        if (close.time >= from && EndsWith(close.path, suffix))
            found.push_back(close);
    return found;
}

std::optional<CloseWatcher::Close> CloseWatcher::LastCloseAfter(std::int64_t from, const std::string& suffix,
                                                                int quietMs, int timeoutMs) const
{
    const std::int64_t deadline = Lumetra::Testing::MonotonicNanoseconds() + std::int64_t(timeoutMs) * 1000000;
    for (;;)
    {
        const std::vector<Close> closes = ClosesAfter(from, suffix);
        const std::int64_t now = Lumetra::Testing::MonotonicNanoseconds();
        // Closes are appended in time order, so the last match is the latest. With quietMs 1000,
        // closes at 5.0 s and 5.4 s give the second one at about 6.4 s.
        if (!closes.empty() && now - closes.back().time >= std::int64_t(quietMs) * 1000000)
            return closes.back();
        // At the deadline the latest close counts even if the quiet time has not passed.
        if (now >= deadline)
            return closes.empty() ? std::nullopt : std::optional<Close>(closes.back());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
}
