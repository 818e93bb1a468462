#pragma once

#include "Native/FrameGrabber.h"

#include <QRect>

#include <cstddef>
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
    // True while the grabber hands out its shared memory as the frames' memory.
    bool UsesSharedMemory() const;

    // Has the grabber make up to `segments` shared-memory segments and fill each once (the server
    // writes every page), then reads every page here as well, so that later grabs into them fault
    // on neither side. The segments stay with the grabber, free for the next grabs. Answers how
    // many it made: 0 when the grabber copies instead (no shared memory, or its limit reached).
    std::size_t WarmSegments(std::size_t segments);
    // The distinct shared-memory segments this grab has handed out since it began.
    std::size_t SegmentsSeen() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
}
