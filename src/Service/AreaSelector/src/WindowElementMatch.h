#pragma once

#include "Native/Accessibility.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace Korvel::Rv::Service::AreaSelector
{
// One window element of a program, as its accessibility tree describes it.
struct WindowElementInfo
{
    AXUIElementPtr element;
    QRect rect;
    QString title;
};

// The window element that stands for the X window found under `point` (its visible `bounds`
// and `name`): of the elements containing the point, the one whose rectangle is the window's
// or lies within its frame, the title deciding between equals; a title alone when no other
// element contains the point. A program's windows overlap (a dialog over its main window), so
// the first element containing the point may be one behind. Null when no element fits, or
// several fit equally well.
AXUIElementPtr MatchWindowElement(const std::vector<WindowElementInfo>& elements, const QRect& bounds,
                                  const QString& name, const QPoint& point);

// The same over all of a program's window elements, without a point (the list of all areas):
// the index of the element whose rectangle is the window's or lies within its frame, the
// title deciding between equals; elements.size() when none fits or several fit equally well.
std::size_t MatchWindowElement(const std::vector<WindowElementInfo>& elements, const QRect& bounds, const QString& name);
}
