#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace Korvel::Rv::Module::Launcher
{
// The top-left corner that centres a window of `windowSize` on the first screen that holds the
// whole sidebar, or on the primary screen when none does.
QPoint CentredOnSidebarScreen(const QRect& sidebarGeometry, const QSize& windowSize);

// Gives the window the size its layout asks for and centres it so.
void CentreOnSidebarScreen(QWidget& window, const QRect& sidebarGeometry);
}
