#include "GrabSession.h"

#include "Native/Services.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Korvel::Rv::ScreenDetail
{
struct GrabSession::State
{
    std::mutex mutex;
    std::unique_ptr<Native::IFrameGrabber> grabber;
    QRect rect;

    void EndLocked()
    {
        if (grabber)
        {
            grabber->End();
            grabber.reset();
        }
        rect = QRect();
    }
};

namespace
{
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
    return m_state->grabber && m_state->grabber->Grab(frame);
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

QRect GrabSession::Rect() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->rect;
}
}
