#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace Korvel::Rv
{
// Shows a popup next to a point (the mouse pointer by default) on the side where it fits on
// the screen that holds the point. GUI thread.
class PopupShower
{
public:
    PopupShower();
    ~PopupShower();

    void ShowPopup(QWidget* popup);
    void ShowPopup(QWidget* popup, const QPoint& anchor);

    // The top-left corner chosen for a popup of `size` at `anchor` on `screen`: the first of
    // right-below, right-above, left-below, left-above that lies strictly inside the screen;
    // else the one with the least area off screen (lower position first on ties), pulled
    // back onto the screen by its overflow.
    static QPoint FindBestPosition(const QRect& screen, const QPoint& anchor, const QSize& size);
    // The part of the popup (in pixels) that lies off the screen at position 0..3; 0 when it
    // lies strictly inside.
    static long long OverArea(const QRect& screen, const QPoint& anchor, const QSize& size, int position);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
