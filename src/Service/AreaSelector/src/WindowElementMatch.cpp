#include "WindowElementMatch.h"

#include <cstdlib>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
// Decorations a window manager draws around a window, or the shadow margin a program draws
// inside its own: no wider than this on any side.
constexpr int kMaxFrameWidth = 64;

bool WithinFrame(const QRect& element, const QRect& bounds)
{
    return std::abs(element.left() - bounds.left()) <= kMaxFrameWidth &&
           std::abs(element.top() - bounds.top()) <= kMaxFrameWidth &&
           std::abs(element.right() - bounds.right()) <= kMaxFrameWidth &&
           std::abs(element.bottom() - bounds.bottom()) <= kMaxFrameWidth;
}

int Score(const WindowElementInfo& info, const QRect& bounds, const QString& name)
{
    int score = 0;
    if (info.rect == bounds)
        score += 4;
    else if (WithinFrame(info.rect, bounds))
        score += 2;
    if (!name.isEmpty() && info.title == name)
        score += 1;
    return score;
}
}

AXUIElementPtr MatchWindowElement(const std::vector<WindowElementInfo>& elements, const QRect& bounds,
                                  const QString& name, const QPoint& point)
{
    const WindowElementInfo* best = nullptr;
    int bestScore = 0;
    bool tie = false;
    int containing = 0;
    for (const WindowElementInfo& info : elements)
    {
        if (!info.rect.contains(point))
            continue;
        ++containing;
        const int score = Score(info, bounds, name);
        if (score > bestScore)
        {
            best = &info;
            bestScore = score;
            tie = false;
        }
        else if (score == bestScore && score > 0)
            tie = true;
    }
    // The geometry must fit; a title alone names the window only when no other one is there.
    if (best && !tie && (bestScore >= 2 || containing == 1))
        return best->element;
    return nullptr;
}
}
