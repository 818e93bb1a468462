/*
 * Works out where the capture area belongs each time the window is looked up: the starting area,
 * shifted by the window's movement, then pushed back inside the screens.
 */
#include "WindowTracker.h"

#include "Native/Screens.h"
#include "Native/Services.h"
#include "Native/WindowList.h"

#include <algorithm>
#include <cmath>

namespace Korvel::Rv::ScreenDetail
{
namespace
{
// Stays empty when no screens are known, and KeptInside then leaves the rectangle alone.
QRect ScreensBounds()
{
    QRect bounds;
    if (const auto screens = Native::Services::Screens())
        for (const Native::ScreenInfo& screen : screens->List())
            bounds = bounds.united(screen.geometry);
    return bounds;
}

// The rectangle shifted (never resized) so that it lies inside `bounds` where it fits.
QRect KeptInside(QRect rect, const QRect& bounds)
{
    if (bounds.isEmpty())
        return rect;
    // On a screen from 0 to 1919, an area 800 wide at 1500 moves to 1120. The width test also
    // keeps std::clamp's lower limit from exceeding its upper one, which is undefined.
    if (rect.width() <= bounds.width())
        rect.moveLeft(std::clamp(rect.left(), bounds.left(), bounds.right() - rect.width() + 1));
    if (rect.height() <= bounds.height())
        rect.moveTop(std::clamp(rect.top(), bounds.top(), bounds.bottom() - rect.height() + 1));
    return rect;
}
}

WindowTracker::WindowTracker(std::uint32_t window, const QRect& area) : m_window(window), m_area(area), m_current(area)
{
}

QRect WindowTracker::Update()
{
    const auto list = Native::Services::WindowList();
    const CFDictionaryPtr description = list ? list->Describe(m_window) : nullptr;
    if (!description || !description->onScreen)
        return m_current;
    const QPoint origin(static_cast<int>(std::lround(description->bounds.origin.x)),
                        static_cast<int>(std::lround(description->bounds.origin.y)));
    if (!m_originKnown)
    {
        m_origin = origin;
        m_originKnown = true;
    }
    // Measured from the first origin, not the previous one, so a push from the screen edge does
    // not add up: the area returns when the window does.
    m_current = KeptInside(m_area.translated(origin - m_origin), ScreensBounds());
    return m_current;
}
}
