/*
 * Shows a popup with one of its corners at an anchor point, on the screen that contains the
 * anchor. Four placements are tried in a fixed order, and the first that lies strictly inside the
 * screen is used. If none does, the one with the least area off the screen is chosen and pushed
 * back from the edges.
 */
#include "UtilUI/PopupShower.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <map>

namespace Korvel::Rv
{
namespace
{
// Placement 0 opens right and down from the anchor, 1 right and up, 2 left and down, 3 left and
// up. For anchor (100, 100) and size 40 x 30, placement 3 starts at (60, 70) and ends at (99, 99),
// just short of the anchor.
QRect Candidate(const QPoint& anchor, const QSize& size, int position)
{
    const int w = size.width();
    const int h = size.height();
    switch (position)
    {
    case 0:
        return QRect(QPoint(anchor.x(), anchor.y()), size);
    case 1:
        return QRect(QPoint(anchor.x(), anchor.y() - h), size);
    case 2:
        return QRect(QPoint(anchor.x() - w, anchor.y()), size);
    default:
        return QRect(QPoint(anchor.x() - w, anchor.y() - h), size);
    }
}
}

struct PopupShower::Impl
{
    QWidget* popup = nullptr;
    QPoint anchor;
    QRect screen;
    QSize size;
    int width = 0;
    int height = 0;
    QPoint position;
};

PopupShower::PopupShower()
    : m_impl(new Impl)
{
}

PopupShower::~PopupShower() = default;

void PopupShower::ShowPopup(QWidget* popup)
{
    ShowPopup(popup, QCursor::pos());
}

// The popup's size is read before it is shown, so the caller has to give it its final size first.
// A null popup only updates the stored state.
void PopupShower::ShowPopup(QWidget* popup, const QPoint& anchor)
{
    Impl& state = *m_impl;
    state.popup = popup;
    state.anchor = anchor;
    state.screen = QRect();
    if (!popup)
        return;
    for (const QScreen* screen : QGuiApplication::screens())
    {
        const QRect geometry = screen->geometry();
        if (geometry.contains(anchor))
        {
            state.screen = geometry;
            break;
        }
    }
    state.size = popup->geometry().size();
    state.width = state.size.width();
    state.height = state.size.height();
    state.position = FindBestPosition(state.screen, anchor, state.size);
    if (state.position != QPoint(0, 0))
        popup->move(state.position);
    popup->show();
}

// The popup's area that falls outside the screen, in pixels. A 100 x 50 popup with 30 columns past
// the edge gives 5000 - 3500 = 1500. The products are computed as long long so that they can't
// overflow an int.
long long PopupShower::OverArea(const QRect& screen, const QPoint& anchor, const QSize& size, int position)
{
    const QRect candidate = Candidate(anchor, size, position);
    if (screen.contains(candidate, true))
        return 0;
    const QRect common = screen.intersected(candidate);
    const long long visible = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
    return static_cast<long long>(size.width()) * size.height() - visible;
}

QPoint PopupShower::FindBestPosition(const QRect& screen, const QPoint& anchor, const QSize& size)
{
    // Sorted by the area off the screen; equal areas keep the order of insertion, so a tie goes to
    // the lower placement number.
    std::multimap<long long, int> ranking;
    for (int position = 0; position < 4; ++position)
    {
        const QRect candidate = Candidate(anchor, size, position);
        // Only a popup strictly inside the screen fits; one touching an edge is ranked.
        if (screen.contains(candidate, true))
            return candidate.topLeft();
        ranking.emplace(OverArea(screen, anchor, size, position), position);
    }
    const QRect best = Candidate(anchor, size, ranking.begin()->second);
    // On a 1000 x 800 screen at (0, 0), a 600 x 300 popup at anchor (500, 400) fits in no
    // placement and all four lose 30000 pixels, so placement 0 wins. Its right edge is 1099
    // against 999, an overflow of 100, and the popup moves from x 500 to 400.
    const int overflowRight = best.right() > screen.right() ? best.right() - screen.right() : 0;
    const int overflowBottom = best.bottom() > screen.bottom() ? best.bottom() - screen.bottom() : 0;
    return QPoint(std::max(screen.left(), best.left()) - overflowRight,
                  std::max(screen.top(), best.top()) - overflowBottom);
}
}
