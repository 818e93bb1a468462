#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace Korvel::Rv::UI::Util
{
// Opens the follower window where the leader window was (the leader's frame top-left), unless
// the user moved the follower elsewhere meanwhile. Deletes itself when either window goes.
class WindowStickHelper : public QObject
{
    Q_OBJECT
public:
    WindowStickHelper(QWidget* leader, QWidget* follower);
    ~WindowStickHelper() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_leader;
    QPointer<QWidget> m_follower;
    QPoint m_stored;
};
}
