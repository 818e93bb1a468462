#include "UtilApp/NamedLock.h"

#include <glog/logging.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::Util
{
namespace
{
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (home.empty())
    {
        if (const passwd* entry = getpwuid(getuid()))
            home = entry->pw_dir ? entry->pw_dir : "";
    }
    return home;
}

void MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1))
    {
        mkdir(path.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos)
            break;
    }
}

std::string SafeName(const std::string& name)
{
    std::string safe = name;
    for (char& ch : safe)
    {
        const bool allowed = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                             ch == '.' || ch == '-' || ch == '_';
        if (!allowed)
            ch = '_';
    }
    return safe;
}

// The process id written in a lock file, for the log.
std::string HolderOf(int fd)
{
    char buffer[32] = {};
    const ssize_t length = pread(fd, buffer, sizeof(buffer) - 1, 0);
    if (length <= 0)
        return "an unknown process";
    std::string pid(buffer, static_cast<std::size_t>(length));
    pid.erase(pid.find_last_not_of("\n ") + 1);
    return "process " + pid;
}
}

std::string NamedLock::DefaultFolder()
{
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    struct stat info = {};
    if (!runtime.empty() && runtime[0] == '/' && stat(runtime.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return runtime;
    std::string cache = Environment("XDG_CACHE_HOME");
    if (cache.empty() || cache[0] != '/')
        cache = HomeFolder() + "/.cache";
    return cache + "/korvel";
}

std::string NamedLock::PathOf(const std::string& name, const std::string& folder)
{
    return folder + "/korvel-" + SafeName(name) + ".lock";
}

std::unique_ptr<NamedLock> NamedLock::TryAcquire(const std::string& name, const std::string& folder)
{
    MakeFolders(folder);
    const std::string path = PathOf(name, folder);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": cannot open " << path << ": " << std::strerror(errno);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const int error = errno;
        if (error == EWOULDBLOCK)
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the lock " << name << " is held by " << HolderOf(fd);
        else
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": cannot lock " << path << ": " << std::strerror(error);
        close(fd);
        return nullptr;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": cannot note the holder in " << path;
    return std::unique_ptr<NamedLock>(new NamedLock(fd, path));
}

NamedLock::NamedLock(int fd, std::string path)
    : m_fd(fd)
    , m_path(std::move(path))
{
}

NamedLock::~NamedLock()
{
    // The file stays: removing it would let a later start lock a new file while an old
    // opener still waits on the previous one.
    close(m_fd);
}
}
