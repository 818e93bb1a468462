#pragma once

#include "GrabSession.h"

#include <QRect>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace Korvel::Rv::ScreenDetail
{
// Readies a capture run's grab before the run starts. A thread of its own begins the grab, so
// that the grab's X connection (that thread's) is open before the capture thread exists, and has
// the server fill the shared-memory segments the run will grab into: the run's first frames then
// go into memory that neither the server nor this process faults on. The thread only keeps the
// connection open: the run grabs on its capture thread over it (an X connection may be used from
// any thread), and the grab is ended before the thread lets the connection go.
class GrabPreparation
{
public:
    GrabPreparation() = default;
    ~GrabPreparation();
    GrabPreparation(const GrabPreparation&) = delete;
    GrabPreparation& operator=(const GrabPreparation&) = delete;

    // Begins `session` on the rectangle and warms up to `segments` segments, after releasing an
    // earlier preparation; waits until that is done. False when the grab could not begin (the
    // session is ended then, and nothing is kept).
    bool Prepare(GrabSession& session, const QRect& rootRect, std::size_t segments);
    // The segments warmed by the last Prepare.
    std::size_t WarmedSegments() const;
    // Ends the prepared grab (frames that still hold a segment keep their memory) and the thread.
    void Release();

private:
    void Run(GrabSession& session, QRect rootRect, std::size_t segments);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
    bool m_ready = false;
    bool m_begun = false;
    bool m_released = false;
    std::size_t m_warmed = 0;
};
}
