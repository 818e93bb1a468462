#pragma once

#include <memory>
#include <string>

namespace Korvel::Util
{
// One held per-user lock: an exclusive flock on "<folder>/korvel-<name>.lock", released when
// the object goes (or the process ends). Another process, or another NamedLock of this
// process, cannot take the same name meanwhile. The file holds the owner's process id.
class NamedLock
{
public:
    // The lock, or null when someone else holds it (or the lock file cannot be opened; logged).
    static std::unique_ptr<NamedLock> TryAcquire(const std::string& name, const std::string& folder = DefaultFolder());
    // $XDG_RUNTIME_DIR; without it "$XDG_CACHE_HOME/korvel" (default ~/.cache/korvel), created 0700.
    static std::string DefaultFolder();
    // The lock file of a name.
    static std::string PathOf(const std::string& name, const std::string& folder = DefaultFolder());

    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    const std::string& GetPath() const { return m_path; }

private:
    NamedLock(int fd, std::string path);

    int m_fd;
    std::string m_path;
};
}
