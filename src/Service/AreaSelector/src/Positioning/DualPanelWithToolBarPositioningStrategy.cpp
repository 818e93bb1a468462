/*
 * Adds a tool bar to the placement of the two panels. UpdatePositions lets the base class place
 * the panels first, since the spots for the tool bar are computed from where they ended up. It
 * then tries lists of candidate positions, from beside a panel and clear of the area, through the
 * edges of the frame, to beside a panel but over the area, and falls back to a corner of the
 * primary screen. The Impl here holds its own panel pointers, context and busy flag, separate from
 * those of the base class.
 */
#include "AreaSelector/DualPanelWithToolBarPositioningStrategy.h"

#include "AreaSelector/WeakPositioningContext.h"
#include "PanelGeometry.h"

#include <QGraphicsObject>
#include <QPointer>

#include <glog/logging.h>

#include <list>
#include <vector>

namespace Korvel::Rv::Service::AreaSelector
{
using namespace PanelGeometry;

namespace
{
constexpr double kGap = 8;

// Testing against the grown rectangle enforces the gap. Rectangles that only touch don't
// intersect, so a distance of exactly 8 passes.
QRectF Grown(const QRectF& r)
{
    return r.adjusted(-kGap, -kGap, kGap, kGap);
}
}

struct DualPanelWithToolBarPositioningStrategy::Impl
{
    // These follow the panels without owning them and become null when a panel is destroyed;
    // UpdatePositions then leaves the tool bar where it is.
    QPointer<QGraphicsObject> vertical;
    QPointer<QGraphicsObject> horizontal;
    QPointer<QGraphicsObject> toolBar;
    std::list<QMetaObject::Connection> toolBarConnections;
    WeakPositioningContext context;
    // Guards the tool bar's part only. A nested update still enters the base class, which has a
    // flag of its own.
    bool busy = false;

    // Cuts the connections before the pointer is dropped, because their lambdas capture the
    // strategy and the tool bar may live on.
    void ClearToolBar()
    {
        for (const auto& connection : toolBarConnections)
            QObject::disconnect(connection);
        toolBarConnections.clear();
        toolBar = nullptr;
    }

    // Sets the tool bar at the first candidate that passes `accept`.
    bool TryCandidates(const std::vector<QPointF>& candidates, const QSizeF& size,
                       const std::function<bool(const QRectF&)>& accept)
    {
        // The order of the list is the order of preference. The tool bar isn't touched until a
        // candidate passes.
        for (const QPointF& candidate : candidates)
            if (accept(QRectF(candidate, size)))
            {
                toolBar->setPos(candidate);
                return true;
            }
        return false;
    }

    // Beside `panel`, clear of `other` grown by 8 and, when asked, of the area's outer rectangle.
    bool MoveBeside(const IScreenLayout& screens, const QRectF& outer, bool besideVertical, ScreenType type,
                    bool outsideArea)
    {
        const QRectF panel = GetEffectiveGeometry(besideVertical ? *vertical : *horizontal);
        const QRectF other = Grown(GetEffectiveGeometry(besideVertical ? *horizontal : *vertical));
        // The panel's centre decides the screen, so the tool bar stays on the screen where most
        // users of that panel would look for it.
        const QRectF screen = GetScreenRectForPoint(screens, panel.center(), type);
        const QSizeF t = GetEffectiveGeometry(*toolBar).size();
        std::vector<QPointF> candidates;
        if (besideVertical)
        {
            // Right side first, then left, each centred, level with the top and level with the
            // bottom. A 100x30 tool bar beside a 40x200 panel at (504, 104) is tried first at
            // (552, 189), and on the left at x = 396.
            const double xr = panel.right() + kGap, xl = panel.left() - kGap - t.width();
            const double yc = panel.top() + panel.height() / 2 - t.height() / 2;
            candidates = {{xr, yc}, {xr, panel.top()}, {xr, panel.bottom() - t.height()},
                          {xl, yc}, {xl, panel.top()}, {xl, panel.bottom() - t.height()}};
        }
        else
        {
            // Above first, then below. For a 200x40 panel at (304, 304) under a frame ending at
            // 304, a 100x30 tool bar would cover the frame at y = 266, so while the area must stay
            // clear the spots at y = 352 are the ones left.
            const double xc = panel.left() + panel.width() / 2 - t.width() / 2, xr = panel.right() - t.width();
            const double ya = panel.top() - kGap - t.height(), yb = panel.bottom() + kGap;
            candidates = {{xc, ya}, {panel.left(), ya}, {xr, ya}, {xc, yb}, {panel.left(), yb}, {xr, yb}};
        }
        return TryCandidates(candidates, t, [&](const QRectF& r) {
            return Fits(screen, r) && !(outsideArea && r.intersects(outer)) && !r.intersects(other);
        });
    }

    // Tries the spots flush with the frame's edges, which keep no gap to the frame but still keep
    // 8 units from both panels. The tool bar may lie on the screen of either panel, though
    // entirely on one.
    bool MoveToOuterArea(const IScreenLayout& screens, const QRectF& o, ScreenType type)
    {
        // Growing evenly keeps the centre in place, so the grown rectangle still finds the panel's
        // own screen.
        const QRectF vx = Grown(GetEffectiveGeometry(*vertical));
        const QRectF hx = Grown(GetEffectiveGeometry(*horizontal));
        const QRectF s1 = GetScreenRectForPoint(screens, vx.center(), type);
        const QRectF s2 = GetScreenRectForPoint(screens, hx.center(), type);
        const QSizeF t = GetEffectiveGeometry(*toolBar).size();
        const double yc = o.top() + o.height() / 2 - t.height() / 2;
        const double xc = o.left() + o.width() / 2 - t.width() / 2;
        // Right, left, below, above; on each side the two corners come before the middle.
        const std::vector<QPointF> candidates = {
            {o.right(), o.bottom() - t.height()}, {o.right(), o.top()},
            {o.right(), yc},
            {o.left() - t.width(), o.bottom() - t.height()}, {o.left() - t.width(), o.top()},
            {o.left() - t.width(), yc},
            {o.right() - t.width(), o.bottom()}, {o.left(), o.bottom()},
            {xc, o.bottom()},
            {o.right() - t.width(), o.top() - t.height()}, {o.left(), o.top() - t.height()},
            {xc, o.top() - t.height()}};
        return TryCandidates(candidates, t, [&](const QRectF& r) {
            return (Fits(s1, r) || Fits(s2, r)) && !r.intersects(vx) && !r.intersects(hx);
        });
    }

    // Last resort, with no check against the panels. QRect's right and bottom are the last pixels:
    // on 1920x1040 available from (0, 0), a 100x30 tool bar goes to (1819, 1009).
    void MoveToDefault(const IScreenLayout& screens)
    {
        const QRect available = GetPrimaryScreenRect(screens, ScreenType::Available);
        const QSizeF t = GetEffectiveGeometry(*toolBar).size();
        toolBar->setPos(available.right() - t.width(), available.bottom() - t.height());
    }
};

DualPanelWithToolBarPositioningStrategy::DualPanelWithToolBarPositioningStrategy(std::shared_ptr<IScreenLayout> screens)
    : DualPanelPositioningStrategy(std::move(screens))
    , m_impl(new Impl)
{
}

DualPanelWithToolBarPositioningStrategy::~DualPanelWithToolBarPositioningStrategy()
{
    m_impl->ClearToolBar();
}

void DualPanelWithToolBarPositioningStrategy::SetPanel(QGraphicsObject* panel, Orientation orientation)
{
    // The base class keeps its own record of the panel and connects its signals; only the pointer
    // needed for measuring is stored here.
    DualPanelPositioningStrategy::SetPanel(panel, orientation);
    if (orientation == Horizontal)
        m_impl->horizontal = panel;
    else if (orientation == Vertical)
        m_impl->vertical = panel;
}

// Replaces the tool bar, or just lets go of the old one when given null. The new one isn't moved
// until an update arrives or one of its own signals fires after an earlier update.
void DualPanelWithToolBarPositioningStrategy::SetToolBar(QGraphicsObject* toolBar)
{
    m_impl->ClearToolBar();
    if (!toolBar)
        return;
    m_impl->toolBar = toolBar;
    const auto follow = [this] {
        if (!m_impl->context.IsExpired())
            UpdatePositions(m_impl->context.Lock());
    };
    auto& list = m_impl->toolBarConnections;
    list.push_back(QObject::connect(toolBar, &QGraphicsObject::widthChanged, toolBar, follow, Qt::DirectConnection));
    list.push_back(QObject::connect(toolBar, &QGraphicsObject::heightChanged, toolBar, follow, Qt::DirectConnection));
    list.push_back(QObject::connect(toolBar, &QGraphicsObject::rotationChanged, toolBar, follow, Qt::DirectConnection));
    list.push_back(QObject::connect(toolBar, &QGraphicsObject::scaleChanged, toolBar, follow, Qt::DirectConnection));
}

void DualPanelWithToolBarPositioningStrategy::UpdatePositions(const Context& context)
{
    // Must come before the checks below: the panels are to be placed even when there is no tool
    // bar.
    DualPanelPositioningStrategy::UpdatePositions(context);
    if (m_impl->busy || !m_impl->toolBar || !m_impl->vertical || !m_impl->horizontal)
        return;
    m_impl->busy = true;
    m_impl->context = WeakPositioningContext(context);
    const IScreenLayout& screens = *GetScreenLayout();
    const QRectF outer = GetOuterRect(context.area.rect);
    // Each step gives up a little more: first the reserved parts of the screen, then the gap to
    // the frame, and last the clear view of the area. The vertical panel is preferred to the
    // horizontal one at every level. Evaluation stops at the first success.
    const bool placed = m_impl->MoveBeside(screens, outer, true, ScreenType::Available, true)
                        || m_impl->MoveBeside(screens, outer, false, ScreenType::Available, true)
                        || m_impl->MoveBeside(screens, outer, true, ScreenType::Full, true)
                        || m_impl->MoveBeside(screens, outer, false, ScreenType::Full, true)
                        || m_impl->MoveToOuterArea(screens, outer, ScreenType::Available)
                        || m_impl->MoveToOuterArea(screens, outer, ScreenType::Full)
                        || m_impl->MoveBeside(screens, outer, true, ScreenType::Available, false)
                        || m_impl->MoveBeside(screens, outer, false, ScreenType::Available, false)
                        || m_impl->MoveBeside(screens, outer, true, ScreenType::Full, false)
                        || m_impl->MoveBeside(screens, outer, false, ScreenType::Full, false);
    if (!placed)
    {
        m_impl->MoveToDefault(screens);
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": Positioning failed!";
    }
    m_impl->busy = false;
}
}
