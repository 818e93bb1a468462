/*
 * Finds the top-left point for a panel around a recorded area by trying five stages in a fixed
 * order. PlaceControlPanel first clips the area and its margin to every screen, then hands these
 * views to RunStage, which tests one stage against all of them and keeps at most one screen. The
 * first stage that keeps a screen decides, so room below the area on a second screen beats room
 * above it on the first. When no stage finds room, Fallback clamps the panel to one screen.
 * Nothing is stored between calls.
 */
#include "UI/ControlPanel/ControlPanelPlacement.h"

#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

namespace Korvel::Rv::Module::Capturing::UI
{
namespace
{
constexpr qreal MARGIN = 4;

// One screen as the stages see it.
struct ScreenView
{
    QRect mapped;  // the screen's available geometry, integer
    // QRectF's right() and bottom() are left + width and top + height, one more than QRect's, so
    // the stages can subtract edges to get the free room.
    QRectF s;      // the same as a floating-point rectangle
    // Once the area comes within the margin of a screen edge, this rectangle ends at that edge and
    // the free room on that side is 0.
    QRectF c;      // the margin rectangle clipped to the screen
    QRectF v;      // the area clipped to the screen
};

// One placement rule. The anchor is the point the panel is attached to, and `kept` is the anchor
// of the screen chosen so far; `position` turns the final one into the panel's top-left corner.
struct Stage
{
    // Whether the screen qualifies; fills the anchor when it does.
    std::function<bool(const ScreenView&, QPointF&)> qualifies;
    // Whether a later qualifying screen with this anchor replaces the kept one.
    std::function<bool(const ScreenView&, const QPointF& anchor, const QPointF& kept)> replaces;
    std::function<QPointF(const ScreenView&, const QPointF& kept)> position;
};

// A screen that the area misses has an empty clipped rectangle and fails here, and so does every
// screen when the area has no width or height.
bool HasArea(const QRectF& rect)
{
    return rect.width() > 0 && rect.height() > 0;
}

std::optional<QPointF> RunStage(const Stage& stage, const QVector<ScreenView>& screens)
{
    std::optional<QPointF> kept;
    // Points into `screens`, which must not change until `position` has run.
    const ScreenView* keptScreen = nullptr;
    for (const ScreenView& screen : screens)
    {
        QPointF anchor;
        if (!HasArea(screen.v) || !stage.qualifies(screen, anchor))
            continue;
        // The first qualifying screen is taken outright and later ones are compared with the
        // latest kept anchor, so the order of the screens matters.
        if (!kept || stage.replaces(screen, anchor, *kept))
        {
            kept = anchor;
            keptScreen = &screen;
        }
    }
    if (!kept)
        return std::nullopt;
    return stage.position(*keptScreen, *kept);
}

// The anchor on one axis: the area edge nearest to the screen edge, as the fallback finds it.
qreal NearestEdgeAnchor(int m1, int m2, int r1, int r2, qreal areaStart, qreal areaLength, qreal screenStart,
                        qreal screenLength, int distance)
{
    // The tests run in a fixed order, so on a tie the area's start edge against the screen's start
    // edge wins. `distance` must come from EdgeDistance with the same four edges; then one of the
    // tests matches exactly. The max and min pull an edge that lies off the screen back to the
    // screen's border.
    if (std::abs(m1 - r1) == distance)
        return std::max(areaStart, screenStart);
    if (std::abs(m2 - r2) == distance)
        return std::min(areaStart + areaLength, screenStart + screenLength);
    if (std::abs(m1 - r2) == distance)
        return std::max(areaStart + areaLength, screenStart);
    if (std::abs(m2 - r1) == distance)
        return std::min(areaStart, screenStart + screenLength);
    return 0;
}

// The smallest gap on one axis between either screen edge and either area edge. The edges are
// QRect's inclusive ones: a 1920 wide screen at 0 has m2 = 1919.
int EdgeDistance(int m1, int m2, int r1, int r2)
{
    return std::min({std::abs(m1 - r1), std::abs(m2 - r2), std::abs(m1 - r2), std::abs(m2 - r1)});
}

// Needs at least one screen. Example: screen 0,0 1920x1080, area 2000,200 400x300, panel 300x50.
// The distances are 81 and 200, the anchor is (1920, 200), centring gives (1770, 175), and the
// clamp moves it to (1620, 175).
QPointF Fallback(const QRectF& area, const QSizeF& panel, const QVector<QRect>& screens)
{
    const QRect r = area.toAlignedRect();
    int chosen = 0;
    int best = std::numeric_limits<int>::max();
    for (int i = 0; i < screens.size(); ++i)
    {
        const QRect& m = screens[i];
        const int sum = EdgeDistance(m.left(), m.right(), r.left(), r.right()) +
                        EdgeDistance(m.top(), m.bottom(), r.top(), r.bottom());
        // The first screen is kept unless a later one is strictly nearer.
        if (sum < best)
        {
            best = sum;
            chosen = i;
        }
    }
    const QRect& m = screens[chosen];
    const qreal x = NearestEdgeAnchor(m.left(), m.right(), r.left(), r.right(), area.left(), area.width(), m.left(),
                                      m.width(), EdgeDistance(m.left(), m.right(), r.left(), r.right()));
    const qreal y = NearestEdgeAnchor(m.top(), m.bottom(), r.top(), r.bottom(), area.top(), area.height(), m.top(),
                                      m.height(), EdgeDistance(m.top(), m.bottom(), r.top(), r.bottom()));
    return QPointF(std::min(std::max(x - panel.width() / 2, qreal(m.left())), m.left() + m.width() - panel.width()),
                   std::min(std::max(y - panel.height() / 2, qreal(m.top())), m.top() + m.height() - panel.height()));
}
}

std::optional<QPointF> PlaceControlPanel(const QRect& area, const QSizeF& panel, const QVector<QRect>& screens)
{
    // Fallback indexes the first screen unconditionally, so an empty list has to end here.
    if (screens.isEmpty())
        return std::nullopt;

    const QRectF areaF(area.left(), area.top(), area.width(), area.height());
    const QRectF margin = areaF.adjusted(-MARGIN, -MARGIN, MARGIN, MARGIN);
    QVector<ScreenView> views;
    for (const QRect& mapped : screens)
    {
        const QRectF s(mapped);
        views.push_back({mapped, s, margin.intersected(s), areaF.intersected(s)});
    }
    const qreal pw = panel.width();
    const qreal ph = panel.height();

    // The order of the array is the order of preference. Example: screen 0,0 1920x1080, area
    // 100,100 800x600, panel 300x50. The margin rectangle ends at (904, 704), 376 stay free below,
    // and the first stage returns (604, 704).
    const std::array<Stage, 5> stages = {{
        // below, right-aligned with the margin rectangle
        {[&](const ScreenView& v, QPointF& anchor) {
             const qreal free = v.s.bottom() - v.c.bottom();
             anchor = QPointF(v.c.right(), v.c.bottom());
             return ph <= free && pw <= v.s.width() && v.s.width() > 0 && free > 0;
         },
         [](const ScreenView& v, const QPointF& anchor, const QPointF& kept) {
             // A later screen wins only if its anchor is at least one unit lower and the screen
             // reaches at least one unit past the kept anchor's right.
             return anchor.y() >= kept.y() + 1 && v.s.right() >= kept.x() + 1;
         },
         [&](const ScreenView& v, const QPointF& kept) {
             // A narrow area near the left border would push the panel off the screen: 204 - 300 =
             // -96 becomes 0. Since pw fits the screen's width, the right side still fits after
             // the shift.
             return QPointF(std::max(qreal(v.mapped.left()), kept.x() - pw), kept.y());
         }},
        // above, right-aligned
        {[&](const ScreenView& v, QPointF& anchor) {
             const qreal free = v.c.top() - v.s.top();
             anchor = QPointF(v.c.right(), v.c.top());
             return ph <= free && pw <= v.s.width() && v.s.width() > 0 && free > 0;
         },
         [](const ScreenView& v, const QPointF& anchor, const QPointF& kept) {
             return v.s.right() >= kept.x() + 1 && anchor.y() >= kept.y() + 1;
         },
         [&](const ScreenView& v, const QPointF& kept) {
             // The anchor is the panel's bottom-right corner here, hence both subtractions; ph <=
             // free already keeps the top on the screen.
             return QPointF(std::max(qreal(v.mapped.left()), kept.x() - pw), kept.y() - ph);
         }},
        // left, bottom-aligned
        {[&](const ScreenView& v, QPointF& anchor) {
             const qreal free = v.c.left() - v.s.left();
             anchor = QPointF(v.c.left(), v.c.bottom());
             return ph <= v.s.height() && pw <= free && free > 0 && v.s.height() > 0;
         },
         [](const ScreenView& v, const QPointF& anchor, const QPointF& kept) {
             return anchor.x() >= kept.x() + 1 && v.s.bottom() >= kept.y() + 1;
         },
         [&](const ScreenView& v, const QPointF& kept) {
             // Bottom alignment with a low area near the top border can give a negative offset,
             // such as 24 - 50 = -26, which is raised to the screen's top.
             return QPointF(kept.x() - pw, std::max(qreal(v.mapped.top()), kept.y() - ph));
         }},
        // right, bottom-aligned
        {[&](const ScreenView& v, QPointF& anchor) {
             const qreal free = v.s.right() - v.c.right();
             anchor = QPointF(v.c.right(), v.c.bottom());
             return ph <= v.s.height() && pw <= free && free > 0 && v.s.height() > 0;
         },
         [](const ScreenView& v, const QPointF&, const QPointF& kept) {
             // Compares the later screen's own edges, not its anchor: a kept (904, 704) gives way
             // to a qualifying screen with right >= 905 and bottom >= 705.
             return v.s.right() >= kept.x() + 1 && v.s.bottom() >= kept.y() + 1;
         },
         [&](const ScreenView& v, const QPointF& kept) {
             return QPointF(kept.x(), std::max(qreal(v.mapped.top()), kept.y() - ph));
         }},
        // inside the visible part of the area, bottom-right
        {[&](const ScreenView& v, QPointF& anchor) {
             // Uses the clipped area without the margin. An area filling a 1920x1080 screen leaves
             // no room outside, so a 300x50 panel lands at (1620, 1030).
             anchor = QPointF(v.v.right(), v.v.bottom());
             return pw <= v.v.width() && ph <= v.v.height();
         },
         [](const ScreenView& v, const QPointF&, const QPointF& kept) {
             return v.v.right() >= kept.x() + 1 && v.v.bottom() >= kept.y() + 1;
         },
         [&](const ScreenView&, const QPointF& kept) { return QPointF(kept.x() - pw, kept.y() - ph); }},
    }};

    for (const Stage& stage : stages)
    {
        if (const std::optional<QPointF> position = RunStage(stage, views))
            return position;
    }
    return Fallback(areaF, panel, screens);
}
}
