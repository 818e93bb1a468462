#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>

namespace Korvel::Rv::ScreenDetail
{
// Moves a window input's capture area along with its window. The area keeps its size; it
// moves by as much as the window moved since the first look, and stays inside the screens.
// While the window cannot be read (closed, unmapped) the area stays where it was.
class WindowTracker
{
public:
    WindowTracker(std::uint32_t window, const QRect& area);

    // The area for the next grab.
    QRect Update();

private:
    std::uint32_t m_window;
    QRect m_area;
    QPoint m_origin;
    bool m_originKnown = false;
    QRect m_current;
};
}
