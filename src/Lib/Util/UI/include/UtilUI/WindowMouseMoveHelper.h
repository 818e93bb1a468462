#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace Korvel::Rv::UI::Util
{
// Drags a frameless window by chosen handle widgets with the left mouse button. Before each
// step it announces the move; a receiver that moves the window itself takes over that step.
class WindowMouseMoveHelper : public QObject
{
    Q_OBJECT
public:
    WindowMouseMoveHelper(QWidget* window, const QList<QWidget*>& handles);
    ~WindowMouseMoveHelper() override;

signals:
    void AboutToDragMove(const QPoint& prevPos, const QPoint& afterPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsHandle(QObject* object) const;

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_handles;
    bool m_dragging = false;
    QPoint m_lastGlobal;
};
}
