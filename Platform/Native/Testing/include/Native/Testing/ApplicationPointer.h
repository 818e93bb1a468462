#pragma once

#include <QPoint>

#include <functional>
#include <memory>

namespace Native::Testing
{
class XTestInjector;

// Moves the pointer with XTest for a test that runs inside the application's own process, one
// move at a time, each once the application has taken the one before in.
//
// Qt merges pointer motions that wait in its queue together into the last one, and drops a
// motion to the place where it last saw the pointer. Two moves sent back to back, one pixel off
// and back, are merged whenever the application is slower to read them than the test is to send
// them (a busy machine), and the one left is dropped when it comes back to where the pointer
// was: the application then never sees the pointer move at all.
class ApplicationPointer
{
public:
    // How long a move may go untaken before the next one is made anyway: the pointer may be over
    // no window of the application (its window not mapped yet, or letting the pointer through).
    static constexpr int kRetakeMs = 1000;

    explicit ApplicationPointer(XTestInjector& injector);
    ~ApplicationPointer();
    ApplicationPointer(const ApplicationPointer&) = delete;
    ApplicationPointer& operator=(const ApplicationPointer&) = delete;

    // Moves the pointer to `p` and one pixel beside it in turn until, right after a move to `p`
    // that the application delivered to one of its windows during this call, `condition`
    // holds; false when it does not within `timeoutMs`. The pointer is at `p` on success.
    bool Hover(const QPoint& p, const std::function<bool()>& condition, int timeoutMs = 10000);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
