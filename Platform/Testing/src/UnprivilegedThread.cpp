#include "Lumetra/Testing/UnprivilegedThread.h"

#include <grp.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Lumetra::Testing
{
namespace
{
constexpr id_t UNCHANGED = static_cast<id_t>(-1);

uid_t UnprivilegedUser()
{
    const passwd* entry = ::getpwnam("nobody");
    return entry ? entry->pw_uid : 65534;
}

gid_t UnprivilegedGroup()
{
    const group* entry = ::getgrnam("nogroup");
    return entry ? entry->gr_gid : 65534;
}

// The C library's setresuid() and its kin change every thread of the process; the system calls
// themselves change the calling thread only.
void ThreadCall(long result, const char* what)
{
    if (result != 0)
        throw std::runtime_error(std::string("UnprivilegedThread: ") + what + ": " + std::strerror(errno));
}
}

UnprivilegedThread::UnprivilegedThread()
{
    if (::geteuid() != 0)
        return;
    m_group = ::getegid();
    const int count = ::getgroups(0, nullptr);
    m_groups.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (count > 0 && ::getgroups(count, m_groups.data()) != count)
        throw std::runtime_error("UnprivilegedThread: cannot read the supplementary groups");
    const gid_t group = UnprivilegedGroup();
    const uid_t user = UnprivilegedUser();
    ThreadCall(::syscall(SYS_setgroups, 0, nullptr), "setgroups");
    ThreadCall(::syscall(SYS_setresgid, UNCHANGED, group, UNCHANGED), "setresgid");
    // The real and saved user ids stay root, so the destructor may switch back; the effective
    // id, which file access is checked against, is nobody's, and leaving root as the effective
    // user drops the effective capabilities with it.
    ThreadCall(::syscall(SYS_setresuid, UNCHANGED, user, UNCHANGED), "setresuid");
    m_switched = true;
}

UnprivilegedThread::~UnprivilegedThread()
{
    if (!m_switched)
        return;
    // Back to root first: that gives the capabilities back, which the group calls need. The
    // tests after this one must not run as nobody unnoticed.
    if (::syscall(SYS_setresuid, UNCHANGED, 0, UNCHANGED) != 0 ||
        ::syscall(SYS_setresgid, UNCHANGED, m_group, UNCHANGED) != 0 ||
        ::syscall(SYS_setgroups, m_groups.size(), m_groups.data()) != 0)
    {
        std::fprintf(stderr, "UnprivilegedThread: cannot become root again: %s\n", std::strerror(errno));
        std::abort();
    }
}
}
