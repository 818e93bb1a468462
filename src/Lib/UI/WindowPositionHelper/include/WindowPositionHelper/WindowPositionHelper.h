#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace Korvel::Rv::UI
{
// Remembers the centre of the screen that the last module window was on, and tells the next
// window where to go when it is on another screen. GUI thread only.
class WindowPositionHelper
{
public:
    // Starts with the centre of the primary screen.
    WindowPositionHelper();

    // Remembers the centre of the screen that holds the widget (nothing for null).
    void UpdatePreviousPosition(QWidget* widget);

    // Calls `callback(widget, remembered centre)` when the widget is on a screen whose centre
    // differs from the remembered one. An empty callback throws std::bad_function_call when
    // it is needed.
    void UpdatePosition(QWidget* widget, const std::function<void(QWidget*, const QPoint&)>& callback);

    QPoint GetPreviousPosition() const;

private:
    QPoint m_previousCenter;
};
}
