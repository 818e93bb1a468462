/*
 * Finds the middle of the screen that the sidebar is on, as plain arithmetic over the screens Qt
 * reports, and moves a dialog there once its layout has given it a size.
 */
#include "FeatureRequestPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Korvel::Rv::Module::Launcher
{
QPoint CentredOnSidebarScreen(const QRect& sidebarGeometry, const QSize& windowSize)
{
    QRect screenGeometry = QGuiApplication::primaryScreen()->geometry();
    for (const QScreen* screen : QGuiApplication::screens())
    {
        if (screen->geometry().contains(sidebarGeometry, false))
        {
            screenGeometry = screen->geometry();
            break;
        }
    }
    // QRect::right() is left + width - 1: a 1920 wide screen at 0 has its middle at 1919 / 2 =
    // 959, so a 400 wide window starts at x = 759.
    return QPoint((screenGeometry.left() + screenGeometry.right()) / 2 - windowSize.width() / 2,
                  (screenGeometry.top() + screenGeometry.bottom()) / 2 - windowSize.height() / 2);
}

void CentreOnSidebarScreen(QWidget& window, const QRect& sidebarGeometry)
{
    // Before its first show a window has a default size, not the one it will show with.
    window.adjustSize();
    window.move(CentredOnSidebarScreen(sidebarGeometry, window.size()));
}
}
