#pragma once

// Stills of the desktop without this program's windows: every other window is composed from
// its own off-screen picture, so what our windows cover is shown as it would be without them.

#include "Native/CGCompat.h"
#include "Native/WindowList.h"

#include <QRect>

#include <boost/intrusive_ptr.hpp>

namespace Native
{
// Composes a root rectangle from the windows' named pixmaps (Composite extension). Callable
// from any thread (each thread uses its own connection).
class IWindowComposer
{
public:
    virtual ~IWindowComposer() = default;
    // True when the server offers Composite 0.2 or newer and the root visual can be read.
    virtual bool IsAvailable() = 0;
    // The rectangle as the user sees it, with the windows of `own` left out: windows bottom to
    // top over the desktop background (_XROOTPMAP_ID, else black); every fourth byte is 0xFF.
    // Windows that vanish meanwhile are skipped. Null when composing is not possible.
    virtual boost::intrusive_ptr<CGImage> Compose(const QRect& rootRect, const OwnWindows& own) = 0;
};

// Holds automatic redirection of every top-level window for as long as one session lives in
// the process (sessions are counted). Windows keep an off-screen picture only while they are
// redirected, so the program keeps one session for its whole life; a compositing manager's
// own redirection is not disturbed.
class CompositeSession
{
public:
    CompositeSession();
    ~CompositeSession();
    CompositeSession(const CompositeSession&) = delete;
    CompositeSession& operator=(const CompositeSession&) = delete;

    // True while some session holds the redirection.
    static bool IsActive();
};
}
