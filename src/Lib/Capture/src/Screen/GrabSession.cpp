#include "GrabSession.h"

#include "Native/Services.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

namespace Korvel::Rv::ScreenDetail
{
struct GrabSession::State
{
    std::mutex mutex;
    std::unique_ptr<Native::IFrameGrabber> grabber;
    QRect rect;
    std::set<const std::uint8_t*> segmentsSeen;

    bool GrabLocked(Native::FrameBuffer& frame)
    {
        if (!grabber || !grabber->Grab(frame))
            return false;
        if (frame.shared)
            segmentsSeen.insert(frame.shared.get());
        return true;
    }

    void EndLocked()
    {
        if (grabber)
        {
            grabber->End();
            grabber.reset();
        }
        rect = QRect();
        segmentsSeen.clear();
    }
};

namespace
{
// Reads one byte of every page, so that this process has the pages mapped before a frame is read.
void TouchPages(const Native::FrameBuffer& frame)
{
    const long pageSize = sysconf(_SC_PAGESIZE);
    const std::size_t step = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
    const std::size_t bytes = static_cast<std::size_t>(frame.bytesPerLine) * std::max(0, frame.height);
    const volatile std::uint8_t* pixels = frame.Pixels();
    std::uint8_t sum = 0;
    for (std::size_t offset = 0; offset < bytes; offset += step)
        sum = static_cast<std::uint8_t>(sum + pixels[offset]);
    if (bytes > 0)
        sum = static_cast<std::uint8_t>(sum + pixels[bytes - 1]);
    static_cast<void>(sum);
}

// Ends, when a thread exits, the grabs it began. Made on the first grab of the thread, after
// the grabber opened the thread's X connection, it is destroyed before that connection.
struct ThreadExitGuard
{
    std::vector<std::weak_ptr<GrabSession::State>> states;

    ~ThreadExitGuard()
    {
        for (const auto& weak : states)
            if (const auto state = weak.lock())
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                state->EndLocked();
            }
    }
};

template <class State>
void EndWhenThreadExits(const std::shared_ptr<State>& state)
{
    static thread_local ThreadExitGuard guard;
    auto& states = guard.states;
    states.erase(std::remove_if(states.begin(), states.end(), [](const auto& weak) { return weak.expired(); }),
                 states.end());
    for (const auto& weak : states)
        if (weak.lock() == state)
            return;
    states.push_back(state);
}
}

GrabSession::GrabSession() : m_state(std::make_shared<State>()) {}

GrabSession::~GrabSession()
{
    End();
}

bool GrabSession::Begin(const QRect& rootRect)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->EndLocked();
    std::unique_ptr<Native::IFrameGrabber> grabber = Native::Services::CreateFrameGrabber();
    if (!grabber)
        return false;
    const bool begun = grabber->Begin(rootRect);
    // Begin may have opened this thread's connection even when it failed.
    m_state->grabber = std::move(grabber);
    EndWhenThreadExits(m_state);
    if (!begun)
    {
        m_state->EndLocked();
        return false;
    }
    m_state->rect = rootRect;
    return true;
}

bool GrabSession::Grab(Native::FrameBuffer& frame)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->GrabLocked(frame);
}

std::size_t GrabSession::WarmSegments(std::size_t segments)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Every frame is held until the last grab, so that each grab needs a segment of its own.
    std::vector<Native::FrameBuffer> held;
    held.reserve(segments);
    while (held.size() < segments)
    {
        Native::FrameBuffer frame;
        frame.shareable = true;
        if (!m_state->GrabLocked(frame) || !frame.shared)
            break;
        TouchPages(frame);
        held.push_back(std::move(frame));
    }
    return held.size();
}

std::size_t GrabSession::SegmentsSeen() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->segmentsSeen.size();
}

void GrabSession::End()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->EndLocked();
}

bool GrabSession::IsBegun() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->grabber != nullptr;
}

bool GrabSession::UsesSharedMemory() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->grabber && m_state->grabber->UsesSharedMemory();
}

QRect GrabSession::Rect() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->rect;
}
}
