#include "WindowPositionHelper/WindowPositionHelper.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Korvel::Rv::UI
{
namespace
{
QPoint CenterOfScreenOf(const QWidget* widget)
{
    return QApplication::desktop()->screenGeometry(widget).center();
}
}

WindowPositionHelper::WindowPositionHelper()
{
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        m_previousCenter = primary->geometry().center();
}

void WindowPositionHelper::UpdatePreviousPosition(QWidget* widget)
{
    if (!widget)
        return;
    m_previousCenter = CenterOfScreenOf(widget);
}

void WindowPositionHelper::UpdatePosition(QWidget* widget,
                                          const std::function<void(QWidget*, const QPoint&)>& callback)
{
    if (!widget)
        return;
    if (CenterOfScreenOf(widget) == m_previousCenter)
        return;
    callback(widget, m_previousCenter);
}

QPoint WindowPositionHelper::GetPreviousPosition() const
{
    return m_previousCenter;
}
}
