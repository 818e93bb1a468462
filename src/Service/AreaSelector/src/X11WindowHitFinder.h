#pragma once

#include <QPoint>

#include <cstdint>
#include <optional>
#include <vector>

namespace Native
{
class IWindowList;
}

namespace Korvel::Rv::Service::AreaSelector
{
// Finds, with one tree query and pipelined geometry requests, the top-level windows under a
// point, so that a pick describes only those instead of every window on the desktop.
class X11WindowHitFinder
{
public:
    X11WindowHitFinder();
    ~X11WindowHitFinder();
    X11WindowHitFinder(const X11WindowHitFinder&) = delete;
    X11WindowHitFinder& operator=(const X11WindowHitFinder&) = delete;

    // Whether the window list asks the same X server (the platform's X11 list, not a stand-in).
    static bool AppliesTo(const Native::IWindowList& list);

    // The client windows of the mapped top-level windows that contain the point, front to back;
    // nothing when the server cannot be asked.
    std::optional<std::vector<std::uint32_t>> ClientsAt(const QPoint& point);

private:
    struct Impl;
    Impl* m_impl;
};
}
