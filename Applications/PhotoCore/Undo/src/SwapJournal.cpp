#include "SwapJournal.h"

#include <glog/logging.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::PhotoCore
{
namespace
{
const std::string JOURNAL_PREFIX = ".swap-";
const std::string JOURNAL_SUFFIX = ".journal";
constexpr int OPEN_ATTEMPTS = 5;

std::atomic<unsigned> s_journalCount{0};

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// True while the path still names the file open at fd: a sweeper may have removed it meanwhile.
bool StillNamed(int fd, const std::string& path)
{
    struct stat open{};
    struct stat named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev
           && open.st_ino == named.st_ino;
}

std::vector<std::string> ReadNames(int fd)
{
    std::string text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(fd, buffer, sizeof(buffer))) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        if (end > start)
            names.push_back(text.substr(start, end - start));
    return names;
}

bool IsFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

struct DeadJournal
{
    std::string path;
    int fd;
    std::vector<std::string> names;
};
}

bool SwapJournal::IsJournalName(const std::string& name)
{
    return name.size() > JOURNAL_PREFIX.size() + JOURNAL_SUFFIX.size() && name.rfind(JOURNAL_PREFIX, 0) == 0
           && EndsWith(name, JOURNAL_SUFFIX);
}

int SwapJournal::Sweep(const ioPath& folder)
{
    std::set<std::string> liveNames;
    std::vector<DeadJournal> dead;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.std_path(), error))
    {
        const std::string name = entry.path().filename().string();
        if (!IsJournalName(name))
            continue;
        const std::string path = entry.path().string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status{};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        {
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd, path))
        {
            // A live store holds it (or it went meanwhile): its files are never touched.
            const std::vector<std::string> names = ReadNames(fd);
            liveNames.insert(names.begin(), names.end());
            ::close(fd);
            continue;
        }
        dead.push_back({path, fd, ReadNames(fd)});
    }

    for (const DeadJournal& journal : dead)
    {
        int removed = 0;
        for (const std::string& name : journal.names)
        {
            if (!IsFileName(name) || IsJournalName(name) || liveNames.count(name) != 0)
                continue;
            const std::string path = (folder / name).native();
            struct stat status{};
            if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::unlink(path.c_str()) == 0)
                ++removed;
        }
        ::unlink(journal.path.c_str());
        ::close(journal.fd);
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": removed " << removed << " frame files left by a store that ended"
                     << " without cleaning up (" << journal.path << ")";
    }
    return static_cast<int>(dead.size());
}

SwapJournal::SwapJournal(const ioPath& folder)
{
    Sweep(folder);
    if (!Open(folder))
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": no swap journal in " << folder.utf8string()
                   << "; its files may outlive a crash";
}

SwapJournal::~SwapJournal()
{
    // Without Close the journal stays, and the next store in the folder deletes its files.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SwapJournal::Open(const ioPath& folder)
{
    for (int attempt = 0; attempt < OPEN_ATTEMPTS; ++attempt)
    {
        const std::string name = JOURNAL_PREFIX + std::to_string(::getpid()) + "-" + std::to_string(s_journalCount++)
                                 + JOURNAL_SUFFIX;
        const std::string path = (folder / name).native();
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << path << ": " << std::strerror(errno);
            return false;
        }
        // A sweeper that found the file before it was locked has removed it: take another one.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd, path))
        {
            ::close(fd);
            continue;
        }
        m_path = path;
        m_fd = fd;
        return true;
    }
    return false;
}

void SwapJournal::Record(const std::string& name)
{
    if (m_fd < 0)
        return;
    const std::string line = name + "\n";
    if (::write(m_fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << m_path << ": " << std::strerror(errno);
}

void SwapJournal::Close()
{
    if (m_fd < 0)
        return;
    ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}
}
