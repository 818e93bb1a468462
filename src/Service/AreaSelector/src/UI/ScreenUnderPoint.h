#pragma once

#include <QRect>

#include <list>
#include <optional>

namespace Korvel::Rv::Service::AreaSelector
{
// The first screen rectangle holding `point` (edges included), else the first one; none for
// an empty list.
inline std::optional<QRect> FindScreenUnderPoint(const std::list<QRect>& screens, const QPoint& point)
{
    for (const QRect& rect : screens)
        if (rect.contains(point))
            return rect;
    if (screens.empty())
        return std::nullopt;
    return screens.front();
}
}
