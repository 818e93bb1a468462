/*
 * Records on disk the temporary links of this process and clears away those left by processes that
 * have ended. Add and Remove update the set of links and then the record: OpenRecord makes it when
 * a link needs one, WriteRecord rewrites it whole, and CloseRecord deletes it with the last link.
 * Add and Remove hold m_mutex throughout, as the private methods do not lock it themselves.
 * RemoveStaleLinks works on the records of others and takes the mutex just to recognise its own.
 */
#include "TemporaryLinkRegistry.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <QString>

#include <glog/logging.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::Rv
{
namespace
{
const char kRecordSuffix[] = ".links";
const char kUnpublishedSuffix[] = ".new";
// An unpublished record younger than this may be one another process is about to lock.
constexpr auto kUnpublishedGrace = std::chrono::minutes(1);

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Only names that TemporaryHardLink makes (".<name>.link-<suffix>") are ever removed, whatever
// a record says.
bool LooksLikeTemporaryLink(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    return name.size() > 1 && name[0] == '.' && name.find(".link-") != std::string::npos;
}

std::string ReadAll(int fd)
{
    std::string content;
    char buffer[4096];
    for (;;)
    {
        const ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR)
            continue;
        // End of file and any error other than an interruption both end the read, and what was
        // read so far is returned.
        if (count <= 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

// Empty parts are dropped and a last part without its NUL is kept: "a\0b" gives "a" from 0 to 1,
// then "b" from 2 to the end.
std::vector<std::string> SplitAtNul(const std::string& content)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < content.size())
    {
        const std::size_t end = content.find('\0', start);
        const std::size_t stop = end == std::string::npos ? content.size() : end;
        if (stop > start)
            parts.push_back(content.substr(start, stop - start));
        start = stop + 1;
    }
    return parts;
}

// A record that its process made and has not yet locked and published: left alone while that
// process lives, and while it is young (its process may live where this one cannot see it).
bool MayStillBePublished(const std::string& recordPath)
{
    const std::string name = std::filesystem::path(recordPath).filename().string();
    // strtol stops at the first dot, so "1234.987.new" gives 1234. A name without a leading number
    // gives 0, which must not reach kill, where 0 means the whole process group.
    const pid_t pid = static_cast<pid_t>(std::strtol(name.c_str(), nullptr, 10));
    // Signal 0 is not delivered and just tests for the process; EPERM means that it exists but
    // belongs to another user.
    if (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))
        return true;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(recordPath, error);
    return !error && std::filesystem::file_time_type::clock::now() - written < kUnpublishedGrace;
}

// Removes what the record of a process that is gone lists; false when its process still runs.
bool RemoveLinksOfDeadRecord(const std::string& recordPath, int& removed)
{
    // O_NOFOLLOW refuses a record that is a symbolic link, so no file elsewhere is read as a
    // record.
    const int fd = ::open(recordPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // LOCK_NB makes the call fail at once while the owner holds its lock, instead of waiting until
    // that process ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(fd);
        return false;
    }
    for (const std::string& link : SplitAtNul(ReadAll(fd)))
    {
        struct stat status;
        // lstat judges the name itself, so a symbolic link or a folder under a listed name is left
        // alone. A link that is already gone is skipped too.
        if (!LooksLikeTemporaryLink(link) || ::lstat(link.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (::unlink(link.c_str()) == 0)
        {
            ++removed;
            LOG(INFO) << "Removed the temporary link " << link << " of a program that ended without removing it";
        }
        else
            LOG(WARNING) << "Can not remove the stale temporary link " << link << ": " << std::strerror(errno);
    }
    ::unlink(recordPath.c_str());
    ::close(fd);
    // True means that the record was dealt with, even if some of its links could not be unlinked.
    return true;
}
}

TemporaryLinkRegistry::TemporaryLinkRegistry(std::string folder)
    : m_folder(std::move(folder))
{
}

TemporaryLinkRegistry::~TemporaryLinkRegistry()
{
    CloseRecord();
}

TemporaryLinkRegistry& TemporaryLinkRegistry::Instance()
{
    // Never destroyed: links may be removed by objects that outlive static destruction order.
    static TemporaryLinkRegistry* registry = new TemporaryLinkRegistry(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() +
        "/Lumetra/temporary-links");
    return *registry;
}

void TemporaryLinkRegistry::Add(const std::string& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A multiset: a path added twice stays listed until it is removed twice.
    m_links.insert(link);
    // If the record could not be opened, the link stays in the set, and the next Add tries again
    // and writes all links held by then.
    if (m_record >= 0 || OpenRecord())
        WriteRecord();
}

void TemporaryLinkRegistry::Remove(const std::string& link)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_links.find(link);
    if (found == m_links.end())
        return;
    // Erasing by iterator drops one copy; erasing by value would drop every equal path.
    m_links.erase(found);
    if (m_links.empty())
        CloseRecord();
    else if (m_record >= 0)
        WriteRecord();
}

int TemporaryLinkRegistry::RemoveStaleLinks()
{
    std::error_code error;
    std::vector<std::string> records;
    // The error overloads do not throw, and a missing folder simply yields no records. Paths are
    // collected first, so the folder is not altered while it is being read.
    for (std::filesystem::directory_iterator entry(m_folder, error), end; !error && entry != end;
         entry.increment(error))
    {
        const std::string path = entry->path().string();
        if (EndsWith(path, kRecordSuffix) || (EndsWith(path, kUnpublishedSuffix) && !MayStillBePublished(path)))
            records.push_back(path);
    }
    int removed = 0;
    for (const std::string& record : records)
    {
        {
            // The lock ends with this block, so threads in Add and Remove do not wait while
            // records are processed.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (record == m_recordPath)
                continue;
        }
        RemoveLinksOfDeadRecord(record, removed);
    }
    return removed;
}

// The record is made and locked under a name that clean-ups skip, then published by a rename,
// so that no clean-up can take a record for dead between its creation and its locking.
bool TemporaryLinkRegistry::OpenRecord()
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    // Gives names like "1234.987654.new", later "1234.987654.links". MayStillBePublished reads the
    // process id back from the front; the random part keeps apart records made under the same id.
    const std::string base = m_folder + "/" + std::to_string(::getpid()) + "." +
                             std::to_string(QRandomGenerator::global()->generate());
    const std::string unpublished = base + kUnpublishedSuffix;
    // O_CLOEXEC matters for the lock: a program started from this one would otherwise inherit the
    // descriptor and could hold the lock after this process has ended. O_EXCL refuses a name
    // already in use.
    const int fd = ::open(unpublished.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        LOG(WARNING) << "Can not record temporary links in " << m_folder << ": " << std::strerror(errno);
        return false;
    }
    const std::string published = base + kRecordSuffix;
    // The lock belongs to the open file and not to its name, so it survives the rename.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(unpublished.c_str(), published.c_str()) != 0)
    {
        LOG(WARNING) << "Can not record temporary links in " << m_folder << ": " << std::strerror(errno);
        ::unlink(unpublished.c_str());
        ::close(fd);
        return false;
    }
    m_record = fd;
    m_recordPath = published;
    return true;
}

void TemporaryLinkRegistry::CloseRecord()
{
    // Lets the destructor run after Remove has already closed the record. Below, the name is
    // unlinked before the descriptor is closed, so the record is never visible without its lock.
    if (m_record < 0)
        return;
    ::unlink(m_recordPath.c_str());
    ::close(m_record);
    m_record = -1;
    m_recordPath.clear();
}

void TemporaryLinkRegistry::WriteRecord()
{
    std::string content;
    for (const std::string& link : m_links)
    {
        content += link;
        content += '\0';
    }
    // Truncating first removes the tail that a shorter list would leave behind. pwrite at offset 0
    // ignores the file position, and a partial write counts as a failure.
    if (::ftruncate(m_record, 0) != 0 || ::pwrite(m_record, content.data(), content.size(), 0) !=
                                              static_cast<ssize_t>(content.size()))
        LOG(WARNING) << "Can not write the record of temporary links " << m_recordPath << ": "
                     << std::strerror(errno);
}
}
