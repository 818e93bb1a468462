/*
 * Picks the accessibility element that stands for a window by scoring rectangles and titles. Both
 * overloads go through BestMatch and give up on a tie; they differ in which elements compete and
 * in whether a title alone can be enough.
 */
#include "WindowElementMatch.h"

#include <cstdlib>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
// Decorations a window manager draws around a window, or the shadow margin a program draws
// inside its own: no wider than this on any side.
constexpr int kMaxFrameWidth = 64;

// Each edge may be off in either direction. An element at (0, 0) of 800x600 fits bounds at (-4,
// -24) of 808x628, the edges differing by 4, 24, 4 and 4.
bool WithinFrame(const QRect& element, const QRect& bounds)
{
    return std::abs(element.left() - bounds.left()) <= kMaxFrameWidth &&
           std::abs(element.top() - bounds.top()) <= kMaxFrameWidth &&
           std::abs(element.right() - bounds.right()) <= kMaxFrameWidth &&
           std::abs(element.bottom() - bounds.bottom()) <= kMaxFrameWidth;
}

// Geometry outweighs the title: an exact rectangle alone (4) beats a frame fit with the right
// title (3). A title alone gives 1, below the 2 that marks a geometric fit.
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

namespace
{
struct Match
{
    // Points into the caller's vector, so it holds only while that stays unchanged.
    const WindowElementInfo* best = nullptr;
    int score = 0;
    bool tie = false;
    int candidates = 0;
};

template <class Filter>
Match BestMatch(const std::vector<WindowElementInfo>& elements, const QRect& bounds, const QString& name,
                const Filter& candidate)
{
    Match match;
    for (const WindowElementInfo& info : elements)
    {
        if (!candidate(info))
            continue;
        ++match.candidates;
        const int score = Score(info, bounds, name);
        // Strictly greater, so a score of 0 never becomes the best, and a new best clears a tie
        // among lower scores: 2, 2, 4 ends without one.
        if (score > match.score)
        {
            match.best = &info;
            match.score = score;
            match.tie = false;
        }
        else if (score == match.score && score > 0)
            match.tie = true;
    }
    return match;
}
}

AXUIElementPtr MatchWindowElement(const std::vector<WindowElementInfo>& elements, const QRect& bounds,
                                  const QString& name, const QPoint& point)
{
    const Match match =
        BestMatch(elements, bounds, name, [&](const WindowElementInfo& info) { return info.rect.contains(point); });
    // The geometry must fit; a title alone names the window only when no other one is there.
    if (match.best && !match.tie && (match.score >= 2 || match.candidates == 1))
        return match.best->element;
    return nullptr;
}

std::size_t MatchWindowElement(const std::vector<WindowElementInfo>& elements, const QRect& bounds, const QString& name)
{
    const Match match = BestMatch(elements, bounds, name, [](const WindowElementInfo&) { return true; });
    // No point narrows the candidates here, so a title alone is not accepted even for a single
    // element.
    if (match.best && !match.tie && match.score >= 2)
        return static_cast<std::size_t>(match.best - elements.data());
    return elements.size();
}
}
