#include "SceneGroupSupport.h"
#include "XInput.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using PicKitUtilTesting::BoxGroup;
using PicKitUtilTesting::Storage;
using PicKitUtilTesting::XInput;

namespace
{
void RunEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (timer.elapsed() < milliseconds);
}

// Shows the view frameless at the screen's top-left corner, over this part of the scene.
void ShowOn(QGraphicsView& view, const QScreen& screen, const QRectF& sceneRect)
{
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.setSceneRect(sceneRect);
    view.setGeometry(QRect(screen.geometry().topLeft(), sceneRect.size().toSize()));
    view.show();
}

// One scene shown by two views, its left half on the first screen and its right half on the
// second: a group near the scene's right edge is on the second view, clings to that edge, and
// the pointer's jump stays on the second screen.
TEST(PicKitUtilSceneGroupTwoScreens, AGroupOnTheSecondViewClingsThereAndThePointerStaysOnThatScreen)
{
    XInput input;
    if (!input.Available())
        GTEST_SKIP() << "no XTEST on this display";
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_GE(screens.size(), 2) << "the two-screen server shows one screen";

    const Korvel::Conf::FrameInfo picture{1000, 600, 1, 1};
    Storage storage;
    storage.AddPicture(picture.width, picture.height);
    QGraphicsScene scene(0, 0, picture.width, picture.height);
    QGraphicsView first(&scene);
    QGraphicsView second(&scene);
    ShowOn(first, *screens[0], QRectF(0, 0, 500, 600));
    ShowOn(second, *screens[1], QRectF(500, 0, 500, 600));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));

    // A 100 x 100 box whose right edge is 30 from the scene's right edge.
    const auto stored = storage.AddBox(0.87, 0.5);
    BoxGroup group(scene, *storage.undo, stored.GetImpl(), picture);
    group.SetEnabled(true);
    const QPointF centre = group.sceneBoundingRect().center();
    ASSERT_EQ(group.GetBestViewForScenePoint(centre), &second);

    const QPoint start = second.viewport()->mapToGlobal(second.mapFromScene(centre));
    ASSERT_TRUE(screens[1]->geometry().contains(start));
    input.MovePointer(start.x(), start.y());
    RunEvents(50);
    input.PressButton(1);
    RunEvents(50);
    input.MovePointer(start.x() + 15, start.y());
    RunEvents(100);

    EXPECT_DOUBLE_EQ(group.sceneBoundingRect().right(), 1000);
    const QPoint pointer = QCursor::pos();
    EXPECT_EQ(pointer, start + QPoint(30, 0));
    EXPECT_TRUE(screens[1]->geometry().contains(pointer));
    RunEvents(500);
    input.ReleaseButton(1);
    RunEvents(50);
    EXPECT_DOUBLE_EQ(storage.Stored(0)->GetPosition().GetX(), 0.9);
}
}
