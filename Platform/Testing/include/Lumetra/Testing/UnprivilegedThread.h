#pragma once

#include <sys/types.h>

#include <vector>

namespace Lumetra::Testing
{
// While it lives, the calling thread acts as the user "nobody" of the group "nogroup" without
// supplementary groups (what `setpriv --reuid=nobody --regid=nogroup --clear-groups` makes of a
// process), so that file permissions hold for it even when the test runs as root: a folder it
// cannot write, a file it cannot read. The thread becomes root again when the object goes.
// Other threads of the test program keep their rights. Without root nothing changes: the test's
// own user is subject to file permissions already. Throws when the switch fails.
class UnprivilegedThread
{
public:
    UnprivilegedThread();
    ~UnprivilegedThread();
    UnprivilegedThread(const UnprivilegedThread&) = delete;
    UnprivilegedThread& operator=(const UnprivilegedThread&) = delete;

    // True when the thread switched from root to the unprivileged user.
    bool Switched() const { return m_switched; }

private:
    bool m_switched = false;
    gid_t m_group = 0;
    std::vector<gid_t> m_groups;
};
}
