#pragma once

#include "Native/FrameGrabber.h"

#include <QRect>

#include <memory>

namespace Korvel::Rv::ScreenDetail
{
// The platform grabber of one capture run. The grabber works on the X connection of the thread
// that began it (the capture thread), so it is ended before that connection goes: by End(),
// from any thread while the capture thread lives, or by the capture thread itself when it exits.
class GrabSession
{
public:
    GrabSession();
    ~GrabSession();
    GrabSession(const GrabSession&) = delete;
    GrabSession& operator=(const GrabSession&) = delete;

    // Begins grabbing the root rectangle on the calling thread (ending an earlier grab first).
    bool Begin(const QRect& rootRect);
    bool Grab(Native::FrameBuffer& frame);
    void End();

    bool IsBegun() const;
    QRect Rect() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
}
