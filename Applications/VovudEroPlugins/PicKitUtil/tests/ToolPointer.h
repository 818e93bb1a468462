#pragma once

// The user's pointer over a tool's view, through XTEST, aimed at scene points: every step waits
// until the view has received the event it causes, so a busy machine only makes a test slower.

#include "ControlsSupport.h"
#include "XInput.h"

#include <QCursor>
#include <QEvent>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QObject>
#include <QPointF>

#include <initializer_list>

namespace PicKitUtilTesting
{
class ToolPointer : public QObject
{
public:
    explicit ToolPointer(QGraphicsView& view)
        : view(view)
    {
        view.viewport()->installEventFilter(this);
    }
    ~ToolPointer() override { view.viewport()->removeEventFilter(this); }

    bool Available() const { return input.Available(); }

    // The root position of a scene point.
    QPoint Root(QPointF scenePoint) const { return view.viewport()->mapToGlobal(view.mapFromScene(scenePoint)); }

    // Moves to the scene point; the view hears of it when it tracks the mouse or a button is held.
    bool MoveTo(QPointF scenePoint)
    {
        const QPoint root = Root(scenePoint);
        const QPoint local = view.viewport()->mapFromGlobal(root);
        if (QCursor::pos() == root)
            return true;
        input.MovePointer(root.x(), root.y());
        if (!held && !view.viewport()->hasMouseTracking())
        {
            RunEvents(20);
            return true;
        }
        return WaitFor([&] { return lastMove == local; });
    }
    bool Press(int button = 1) { return Button(button, true); }
    bool Release(int button = 1) { return Button(button, false); }
    bool Click(QPointF scenePoint, int button = 1)
    {
        return MoveTo(scenePoint) && Press(button) && Release(button);
    }
    // Two quick clicks: the view hears a double click.
    bool DoubleClick(QPointF scenePoint)
    {
        if (!MoveTo(scenePoint))
            return false;
        const int before = doubleClicks;
        const int released = releases;
        input.PressButton(1);
        input.ReleaseButton(1);
        input.PressButton(1);
        input.ReleaseButton(1);
        return WaitFor([&] { return doubleClicks > before && releases >= released + 2; });
    }
    // Presses at the first point, moves through the others and releases at the last.
    bool Stroke(std::initializer_list<QPointF> points)
    {
        bool ok = MoveTo(*points.begin()) && Press();
        for (auto point = points.begin() + 1; ok && point != points.end(); ++point)
            ok = MoveTo(*point);
        return ok && Release();
    }

    int presses = 0;
    int releases = 0;
    int doubleClicks = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::MouseMove: lastMove = static_cast<QMouseEvent*>(event)->pos(); break;
        case QEvent::MouseButtonPress: ++presses; break;
        case QEvent::MouseButtonRelease: ++releases; break;
        case QEvent::MouseButtonDblClick: ++doubleClicks; break;
        default: break;
        }
        return false;
    }

private:
    bool Button(int button, bool down)
    {
        int& count = down ? presses : releases;
        const int before = count;
        if (down)
            input.PressButton(static_cast<std::uint8_t>(button));
        else
            input.ReleaseButton(static_cast<std::uint8_t>(button));
        held = down;
        return WaitFor([&] { return count > before; });
    }

    QGraphicsView& view;
    XInput input;
    QPoint lastMove{-1000000, -1000000};
    bool held = false;
};
}
