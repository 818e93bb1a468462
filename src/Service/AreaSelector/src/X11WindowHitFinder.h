#pragma once

#include "Native/WindowList.h"

#include <QPoint>

#include <chrono>

#include <cstdint>
#include <optional>
#include <vector>

namespace Korvel::Rv::Service::AreaSelector
{
// Finds the top-level windows under a point on the screen DISPLAY names. The stacking list
// (one tree query and pipelined geometry requests) and the descriptions of windows asked for
// are kept between calls and read again only after the X server reported a change: a window
// created, destroyed, mapped, unmapped, moved, resized, restacked or reparented, or a
// property of a described window (or of the root) changed. GUI thread only.
//
// The connection is told of those changes only while picking goes on: when no call came for
// `idleRelease` (the event loop running), it is closed with all that was kept, so that the
// server piles up no events for it during a long recording; the next call opens it again.
class X11WindowHitFinder
{
public:
    explicit X11WindowHitFinder(std::chrono::milliseconds idleRelease = std::chrono::seconds(2));
    ~X11WindowHitFinder();
    X11WindowHitFinder(const X11WindowHitFinder&) = delete;
    X11WindowHitFinder& operator=(const X11WindowHitFinder&) = delete;

    // Whether the window list asks the same X server (the platform's X11 list, not a stand-in).
    static bool AppliesTo(const Native::IWindowList& list);

    // The client windows of the mapped top-level windows whose frames contain the point,
    // front to back; nothing when the server cannot be asked.
    std::optional<std::vector<std::uint32_t>> ClientsAt(const QPoint& point);
    // The description of `client` from `list`, kept until the window changes.
    CFDictionaryPtr Describe(Native::IWindowList& list, std::uint32_t client);
    // Changes whenever something kept was dropped: what was derived from the windows before
    // is stale then. As of the last ClientsAt or Describe, which take in the server's reports.
    std::uint64_t Generation() const;
    // The server's reports taken in so far.
    std::uint64_t EventsTakenIn() const;

private:
    struct Impl;
    Impl* m_impl;
};
}
