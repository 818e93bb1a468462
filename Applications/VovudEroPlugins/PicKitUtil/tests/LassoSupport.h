#pragma once

// What the lasso tests on a real view share: a scene shown in a frameless view at the screen's
// top-left corner at a chosen zoom, with the program's style sheet; a callback that writes down
// what the point handles report; and the application's side of the event bus (drag mode and
// rendering messages).

#include "ControlsSupport.h"
#include "XInput.h"

#include <Korvel/VovudEro/PicKitUtil/Custom/ICallBackHelper.h>
#include <Korvel/VovudEro/PicKitUtil/Custom/PathItem.h>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace PicKitUtilTesting
{
using Korvel::VovudEro::ICallBackHelper;
using Korvel::VovudEro::PathItem;
using Korvel::VovudEro::PointButtonItem;

class RecordingCallback : public ICallBackHelper
{
public:
    void mouseMoveEvent(const QPointF& delta, PointButtonItem* button) override
    {
        moves.push_back(delta);
        if (onMove)
            onMove(delta, button);
    }
    void mousePressEvent(PointButtonItem*) override { ++presses; }
    void mouseReleaseEvent(PointButtonItem*) override { ++releases; }
    void handleContextMenu(const QPointF& screenPos, PointButtonItem*) override { menus.push_back(screenPos); }

    QPointF Travel() const
    {
        QPointF sum;
        for (const QPointF& delta : moves)
            sum += delta;
        return sum;
    }

    int presses = 0;
    int releases = 0;
    std::vector<QPointF> moves;
    std::vector<QPointF> menus;
    std::function<void(const QPointF&, PointButtonItem*)> onMove;
};

// Sends the application's messages on the event bus.
class HostBus : public QObject
{
    Q_OBJECT
public:
    HostBus();

signals:
    void dragModeActivated(bool on);
    void renderingStarted(bool started);
};

// A scene of the given size on a white background in a frameless view at the screen's top-left.
class LassoViewTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the view at this zoom (1 is 100 %), `size` device pixels large.
    void ShowView(double zoom, QSize size = QSize(600, 450));
    QPoint Global(QPointF scenePoint) const;
    // Presses the left button at `from`, moves to `to` in `steps` steps and releases there
    // (root coordinates).
    void Drag(QPoint from, QPoint to, int steps = 6);
    // The items of one kind in the scene.
    template <class T>
    std::vector<T*> ItemsOf() const
    {
        std::vector<T*> found;
        for (QGraphicsItem* item : m_scene.items())
        {
            if (auto* typed = dynamic_cast<T*>(item))
                found.push_back(typed);
        }
        return found;
    }

    XInput m_input;
    QGraphicsScene m_scene{0, 0, 400, 300};
    QGraphicsView m_view{&m_scene};
};
}
