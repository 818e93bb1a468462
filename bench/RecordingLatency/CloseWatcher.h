#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Latency
{
// Watches a folder and the folders created in it (inotify) for files closed after writing, and
// notes when (CLOCK_MONOTONIC nanoseconds, read as the event arrives).
class CloseWatcher
{
public:
    struct Close
    {
        std::string path;
        std::int64_t time = 0;
    };

    explicit CloseWatcher(const std::string& folder);
    ~CloseWatcher();
    CloseWatcher(const CloseWatcher&) = delete;
    CloseWatcher& operator=(const CloseWatcher&) = delete;

    bool IsWatching() const { return m_fd >= 0; }
    // Whether the folder is watched yet (a folder made in a watched one is, once its creation
    // was read).
    bool IsWatching(const std::string& folder) const;

    // The last close of a file whose name ends with `suffix`, at or after `from`, once no further
    // close of such a file has come for `quietMs` (waiting at most `timeoutMs`); nothing when
    // none came.
    std::optional<Close> LastCloseAfter(std::int64_t from, const std::string& suffix, int quietMs, int timeoutMs) const;

private:
    void Watch(const std::string& folder);
    void Run();
    std::vector<Close> ClosesAfter(std::int64_t from, const std::string& suffix) const;

    int m_fd = -1;
    int m_wakeFd = -1;
    mutable std::mutex m_mutex;
    std::vector<std::pair<int, std::string>> m_folders;
    std::vector<Close> m_closes;
    std::thread m_reader;
};
}
