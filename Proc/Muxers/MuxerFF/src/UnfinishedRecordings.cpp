/*
 * Finds recordings whose process ended before finishing them and cuts off their incomplete end.
 * While an UnfinishedRecording lives, it keeps a record file that names the recording and holds a
 * lock on it. The kernel drops the lock when the process ends, so the clean-up takes a record it
 * can lock as left behind, cuts the named file and removes the record. Failing to make a record is
 * logged and not reported to the caller.
 */
#include <Korvel/Proc/UnfinishedRecordings.h>

#include "WholeClusterEnd.h"

#include <glog/logging.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace Korvel::Proc
{
namespace
{
namespace fs = std::filesystem;

const char RECORD_SUFFIX[] = ".recording";
// A record is made and then locked: one younger than this whose process lives may be between.
constexpr auto LOCKING_GRACE = std::chrono::minutes(1);

// The user's data folder as the desktop names it.
fs::path RecordsFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base = data && *data ? fs::path(data) : fs::path(home ? home : "") / ".local/share";
    return base / "Lumetra/unfinished-recordings";
}

// The process id is the start of the file name: strtol stops at the first dot, so
// 1234.987.recording gives 1234. Signal 0 only asks whether the process exists, and EPERM means
// that it does but may not be signalled from here.
bool MayBeBeingLocked(const fs::path& record)
{
    const pid_t pid = static_cast<pid_t>(std::strtol(record.filename().c_str(), nullptr, 10));
    const bool lives = pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
    std::error_code error;
    const auto written = fs::last_write_time(record, error);
    return lives && !error && fs::file_time_type::clock::now() - written < LOCKING_GRACE;
}

// The path a record names; empty when its writing was cut short (the path ends with a NUL).
std::string RecordedPath(int descriptor)
{
    std::string content;
    char buffer[4096];
    // Each read starts at the offset collected so far, so a short or interrupted read goes on from
    // there; 0 means the end of the file.
    for (ssize_t count; (count = ::pread(descriptor, buffer, sizeof(buffer), static_cast<off_t>(content.size()))) != 0;)
    {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return {};
        content.append(buffer, static_cast<std::size_t>(count));
    }
    if (content.size() < 2 || content.back() != '\0')
        return {};
    content.pop_back();
    return content;
}

// Cuts the file of a record whose process is gone and removes the record; false when the record
// belongs to a running process.
bool CutFileOfEndedRecord(const fs::path& record)
{
    const int descriptor = ::open(record.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    bool cut = false;
    // Not getting the lock means that the recording still runs or that another clean-up has the
    // record. The lock is kept until the close below, so two clean-ups don't work on one record at
    // once.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && !MayBeBeingLocked(record))
    {
        const std::string path = RecordedPath(descriptor);
        if (!path.empty())
        {
            const std::int64_t bytes = MuxerDetails::CutBackToLastWholeElement(path);
            if (bytes > 0)
            {
                LOG(WARNING) << "Cut the unfinished end (" << bytes << " bytes) of " << path
                             << ", left by a recording that ended without finishing it";
                cut = true;
            }
        }
        ::unlink(record.c_str());
    }
    ::close(descriptor);
    return cut;
}
}

int CutRecordingsLeftByEndedProcesses()
{
    std::error_code error;
    // The paths are collected first because CutFileOfEndedRecord removes records, and whether a
    // directory iterator notices that is unspecified. A missing folder ends the loop at once and
    // gives 0.
    std::vector<fs::path> records;
    for (fs::directory_iterator entry(RecordsFolder(), error), end; !error && entry != end; entry.increment(error))
    {
        if (entry->path().extension() == RECORD_SUFFIX)
            records.push_back(entry->path());
    }
    int cut = 0;
    for (const fs::path& record : records)
        cut += CutFileOfEndedRecord(record) ? 1 : 0;
    return cut;
}

UnfinishedRecording::UnfinishedRecording(const std::string& path)
{
    const fs::path folder = RecordsFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    // The process id must come first, as MayBeBeingLocked reads it from there. The random number
    // keeps several recordings of one process apart.
    const std::string name = std::to_string(::getpid()) + "." + std::to_string(std::random_device()()) + RECORD_SUFFIX;
    const fs::path record = folder / name;
    const int descriptor = ::open(record.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
    {
        LOG(WARNING) << "Can not keep a record of the unfinished recording " << path << " in " << folder.string()
                     << ": " << std::strerror(errno);
        return;
    }
    // Waits out a clean-up that found the record before it was locked.
    while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR)
    {
    }
    // The path is made absolute because the clean-up may run in another working directory. The NUL
    // comes last, so RecordedPath can tell a whole path from a shortened one.
    const std::string content = fs::absolute(path, error).string() + '\0';
    if (::write(descriptor, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        LOG(WARNING) << "Can not write the record of the unfinished recording " << path << ": " << std::strerror(errno);
    // The descriptor stays open as long as the object lives, since closing it would drop the lock.
    m_record = descriptor;
    m_recordPath = record.string();
}

// The record is removed before the close drops its lock; the other way round, a clean-up could
// take it for one left behind.
UnfinishedRecording::~UnfinishedRecording()
{
    if (m_record < 0)
        return;
    ::unlink(m_recordPath.c_str());
    ::close(m_record);
}
}
