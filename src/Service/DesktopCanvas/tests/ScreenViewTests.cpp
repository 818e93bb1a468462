/*
 * Sends synthetic input to a real, exposed screen view and checks what reaches the scene and the
 * user. The fixture activates a user holding a RecordingScene before each test and deactivates it
 * afterwards, so each test starts with a shown view and empty records. The receiver of an event
 * matters: ordinary mouse and wheel input goes to the viewport, while keys, show events and clicks
 * from beyond the view go to the view itself.
 */
#include "RecordingScene.h"
#include "TestUser.h"

#include "DesktopCanvas/DesktopView.h"
#include "DesktopCanvas/ScreenView.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::DesktopCanvas;

class ScreenViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before Activate, which hands the current scene to the views; replacing it
        // later would destroy the scene they show.
        user->scene = std::make_unique<RecordingScene>();
        user->Activate();
        view = canvas->GetSubViews().first();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }

    void TearDown() override { user->Deactivate(); }

    // The cast is valid only after SetUp, since TestUser itself creates a plain QGraphicsScene.
    RecordingScene& Scene() { return static_cast<RecordingScene&>(*user->scene); }

    void Press(const QPoint& local)
    {
        const QPoint global = view->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        // The last button argument is the state after the event, hence no button on release.
        QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
    }

    // Declared before user, whose initializer reads it.
    std::shared_ptr<DesktopView> canvas = std::make_shared<DesktopView>();
    std::shared_ptr<TestUser> user = std::make_shared<TestUser>(canvas);
    ScreenView* view = nullptr;
};

// One pixel past the desktop's last pixel is brought back onto it; far outside, nothing changes.
TEST_F(ScreenViewTest, MousePositionsJustOutsideTheDesktopAreCorrected)
{
    const int width = view->width();
    const int height = view->height();
    struct Case
    {
        QPoint local;
        QPointF expected;
    };
    // For a 1920 by 1080 view, x = 1920 becomes 1919 and the corner 1920,1080 becomes 1919,1079,
    // while x = 1970 is too far out and stays.
    for (const Case& c : {Case{QPoint(width, 10), QPointF(width - 1, 10)},
                          Case{QPoint(width, height), QPointF(width - 1, height - 1)},
                          Case{QPoint(10, 20), QPointF(10, 20)},
                          Case{QPoint(width + 50, 10), QPointF(width + 50, 10)}})
    {
        Scene().presses.clear();
        Press(c.local);
        ASSERT_EQ(Scene().presses.size(), 1);
        // Scene coordinates follow the desktop, so the view's own origin is added to the local
        // position.
        EXPECT_EQ(Scene().presses.first(), c.expected + QPointF(view->geometry().topLeft()));
    }
}

TEST_F(ScreenViewTest, WheelAndKeysReachTheSceneAndNeverScroll)
{
    const int horizontal = view->horizontalScrollBar()->value();
    const int vertical = view->verticalScrollBar()->value();
    QWheelEvent wheel(QPointF(40, 40), QPointF(view->mapToGlobal(QPoint(40, 40))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(Scene().wheelDeltas, QList<int>{120});
    // Goes past the event handlers, so swallowing wheel and key events would not be enough to hold
    // the position.
    view->verticalScrollBar()->setValue(vertical + 30); // as an item asking to be shown would
    EXPECT_EQ(view->horizontalScrollBar()->value(), horizontal);
    EXPECT_EQ(view->verticalScrollBar()->value(), vertical);

    // An arrow key would scroll a plain scroll area; here it has to arrive in the scene instead.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(view, &key);
    EXPECT_EQ(Scene().keys, QList<int>{Qt::Key_Left});
}

TEST_F(ScreenViewTest, CloseRequestLeavesTheViewOpenAndTellsTheUser)
{
    // close() returns false when the widget refuses the close event.
    EXPECT_FALSE(view->close());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(user->closed, 1);
}

TEST_F(ScreenViewTest, HeldButtonKeepsThePressCursor)
{
    auto* handle = Scene().addRect(QRectF(10, 10, 20, 20), Qt::NoPen, Qt::red);
    handle->setCursor(Qt::SizeHorCursor);
    // Scene point 20,20 lies inside the handle, which spans 10 to 30 both ways; 200,200 lies on no
    // item.
    const QPoint onHandle(view->mapFromScene(QPointF(20, 20)));
    const QPoint away(view->mapFromScene(QPointF(200, 200)));
    QMouseEvent press(QEvent::MouseButtonPress, onHandle, onHandle, view->mapToGlobal(onHandle), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent drag(QEvent::MouseMove, away, away, view->mapToGlobal(away), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drag);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SizeHorCursor);
    // Same position as the drag but with no button held, so only the button state can explain the
    // change of cursor.
    QMouseEvent hover(QEvent::MouseMove, away, away, view->mapToGlobal(away), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &hover);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

// The window system may show a mapped view again: one 100 ms decision timer runs while the view
// is shown, and none once it is hidden.
TEST_F(ScreenViewTest, OneDecisionTimerRunsWhileTheViewIsShown)
{
    const auto decisionTimers = [this] {
        // Lists timers registered for the view object itself; a QTimer child would be registered
        // under its own object and not be counted.
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(view);
        return std::count_if(timers.begin(), timers.end(),
                             [](const QAbstractEventDispatcher::TimerInfo& timer) { return timer.interval == 100; });
    };
    EXPECT_EQ(decisionTimers(), 1);
    // A second show without a hide in between: starting another timer without stopping the first
    // would give two.
    QShowEvent again;
    QApplication::sendEvent(view, &again);
    EXPECT_EQ(decisionTimers(), 1);
    view->hide();
    EXPECT_EQ(decisionTimers(), 0);
}
}

namespace
{
// While a view holds the pointer the server reports clicks over the other screens to it, outside
// its viewport: they reach the scene at the point the user clicked, not the void.
TEST_F(ScreenViewTest, ClicksReportedToTheViewFromBeyondItReachTheScene)
{
    // 300 pixels out is beyond the one-pixel correction, so the scene must get the plain mapped
    // point.
    const QPoint beyond(view->width() + 300, 100);
    const QPoint global = view->mapToGlobal(beyond);
    QMouseEvent press(QEvent::MouseButtonPress, beyond, beyond, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Qt's scroll area does not handle mouse events addressed to itself rather than to its
    // viewport, so the view has to pass them on.
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, beyond, beyond, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    // Comparing the whole list also rules out a press delivered twice.
    EXPECT_EQ(Scene().presses, QList<QPointF>({view->mapToScene(beyond)}));
}
}
