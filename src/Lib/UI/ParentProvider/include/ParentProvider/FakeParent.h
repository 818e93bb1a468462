#pragma once

#include "ParentProvider/ParentProvider.h"

#include <QPointer>
#include <QWidget>

class QGraphicsItem;
class QGraphicsView;

namespace Korvel::Rv::UI
{
// An invisible 1 x 1 window that dialogs of an indirect parent are parented to. It sits on
// the centre of its target (or the target's screen), follows the target's moves and shows,
// copies its stay-on-top state, and hands activation back to the target's window.
class FakeParent : public QWidget
{
public:
    FakeParent();
    ~FakeParent() override;

    void SetupForIndirectParent(QWidget* widget, ParentProvider::Positioning positioning,
                                ParentProvider::TaskbarIcon taskbarIcon, ParentProvider::StaysOnTop staysOnTop);
    void Reset();
    // The provider lets go of it: it goes with the next turn of the event loop, or, while
    // dialogs are still open on it (their nested loops run on), once the last of them is gone.
    // Deleting it earlier would delete those dialogs under their owners (a dialog on the stack
    // of a function waiting in its exec()).
    void DeleteWhenUnused();
    void UpdateWindowFlags();
    void UpdatePosition();

    QWidget* GetTarget() const;
    ParentProvider::Positioning GetPositioning() const;
    ParentProvider::TaskbarIcon GetTaskbarIcon() const;
    ParentProvider::StaysOnTop GetStaysOnTop() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* TargetWindow() const;
    bool HoldsWidgets() const;

    QPointer<QWidget> m_target;
    ParentProvider::Positioning m_positioning = ParentProvider::Positioning::WidgetCenter;
    ParentProvider::TaskbarIcon m_taskbarIcon = ParentProvider::TaskbarIcon::No;
    ParentProvider::StaysOnTop m_staysOnTop = ParentProvider::StaysOnTop::AsWidget;
    bool m_released = false;
};

// Library helpers, public for tests.
bool TaskbarIconRequiredByWidget(const QWidget* widget);
bool StaysOnTopRequiredByWidget(const QWidget* widget);
// The graphics view that shows the item: the first view whose visible area holds the item's
// centre, else the scene's first view; null without scene or views.
QGraphicsView* GetView(const QGraphicsItem* item);
}
