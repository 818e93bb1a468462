/*
 * Tests the window helpers: hiding and raising, the stays-on-top helper, the capture setting, and
 * dragging, resizing and sticking windows together. The drag and resize tests send mouse events
 * with chosen global positions, because those helpers work from global coordinates. The other
 * tests call the functions directly and read back flags, levels and positions. The windows are
 * mostly frameless where exact geometry matters, so that no frame offsets enter the expected
 * numbers.
 */
#include "UtilUI/WindowHelpers.h"
#include "UtilUI/WindowMouseMoveHelper.h"
#include "UtilUI/WindowMouseResizeHelper.h"
#include "UtilUI/WindowStickHelper.h"

#include "Korvel/Util/AppVisibility.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace Util = Korvel::Rv::UI::Util;

namespace
{
// Sends a mouse event whose global position is given, as the window system would.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(target->mapFromGlobal(global)), QPointF(target->mapFromGlobal(global)),
                      QPointF(global), button, buttons, Qt::NoModifier);
    // sendEvent() passes the event through the filters on the application object first, which is
    // where the move and resize helpers listen.
    QApplication::sendEvent(target, &event);
}
}

TEST(WindowHelpersTest, HidingAWindowOfAHiddenApplicationShowsTheApplicationFirst)
{
    QWidget other;
    other.show();
    QWidget window;
    window.show();
    window.showMinimized();
    Korvel::Util::hide();

    Util::HideWindow(&window);
    EXPECT_FALSE(Korvel::Util::IsApplicationHidden());
    // The other window shows that the whole application came back, not just the window being
    // hidden.
    EXPECT_TRUE(other.isVisible());
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());

    Util::ShowRaisedWindow(&window);
    EXPECT_TRUE(window.isVisible());
    // Has no check of its own: a null window only has to be accepted without a crash.
    Util::HideWindow(nullptr);
}

TEST(WindowHelpersTest, StaysOnTopHelperIsAttachedOnceAndLowersTheLevelWhenDetached)
{
    QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    QWidget plain;
    for (QWidget* window : {&onTop, &plain})
    {
        window->show();
        Util::AttachStaysOnTopHelper(window, true);
        // A repeated attach must not add a second helper; the lookup by object name counts them.
        Util::AttachStaysOnTopHelper(window, true);
        EXPECT_EQ(1, window->findChildren<QObject*>("Korvel_Rv_UI_Util_StaysOnTopHelper").size());
    }
    auto* child = new QWidget(&onTop);
    child->show();
    EXPECT_EQ(101, Util::GetWindowLevel(&onTop));
    EXPECT_EQ(0, Util::GetWindowLevel(&plain));

    Util::DetachStaysOnTopHelper(&onTop, true);
    Util::DetachStaysOnTopHelper(&plain, true);
    EXPECT_EQ(8, Util::GetWindowLevel(&onTop));
    EXPECT_EQ(0, Util::GetWindowLevel(&plain));
    EXPECT_TRUE(onTop.findChildren<QObject*>("Korvel_Rv_UI_Util_StaysOnTopHelper").isEmpty());
}

TEST(WindowHelpersTest, BypassOnTopDropsStayOnTopAndToolFlagsAndAllowsCapture)
{
    QWidget tool(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    Util::DisableWindowSharing(&tool, true);
    EXPECT_EQ(0, Util::GetWindowSharingType(&tool));

    Util::SetBypassOnTopOverride(false);
    // With the override set to false the call changes nothing: the flag stays and the sharing type
    // remains 0.
    Util::AllowBypassOnTop(&tool);
    EXPECT_TRUE(tool.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(0, Util::GetWindowSharingType(&tool));

    Util::SetBypassOnTopOverride(true);
    Util::AllowBypassOnTop(&tool);
    // The override is not tied to a window, so it is reset here to keep it from reaching later
    // tests.
    Util::SetBypassOnTopOverride(std::nullopt);
    EXPECT_FALSE(tool.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt::Tool consists of several bits, one of them shared with Qt::Window. The masked value is
    // therefore compared with the whole of Qt::Tool, since a test for nonzero would also succeed
    // on a plain window.
    EXPECT_NE(Qt::Tool, tool.windowFlags() & Qt::Tool);
    EXPECT_EQ(1, Util::GetWindowSharingType(&tool));
}

TEST(WindowMouseMoveHelperTest, DragsByHandlesUnlessAReceiverMovesTheWindow)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 200);
    auto* handle = new QWidget(&window);
    handle->setGeometry(0, 0, 300, 30);
    window.show();
    auto* helper = new Util::WindowMouseMoveHelper(&window, {handle});
    QSignalSpy announced(helper, &Util::WindowMouseMoveHelper::AboutToDragMove);

    const QPoint start = handle->mapToGlobal(QPoint(10, 10));
    SendMouse(handle, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(handle, QEvent::MouseMove, start + QPoint(15, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(QPoint(115, 105), window.pos());
    ASSERT_EQ(1, announced.count());
    EXPECT_EQ(QPoint(100, 100), announced.at(0).at(0).toPoint());
    EXPECT_EQ(QPoint(115, 105), announced.at(0).at(1).toPoint());

    // The slot runs inside the emit, so the helper finds the window away from its previous
    // position and skips its own move. Otherwise its delta of (10, 0) would be added and the
    // window would end at (10, 0).
    QObject::connect(helper, &Util::WindowMouseMoveHelper::AboutToDragMove, &window,
                     [&](const QPoint&, const QPoint&) { window.move(0, 0); });
    SendMouse(handle, QEvent::MouseMove, start + QPoint(25, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(QPoint(0, 0), window.pos());

    QWidget elsewhere;
    // The release goes to an unrelated window and still ends the drag, so the next move announces
    // nothing and the count stays at 2.
    SendMouse(&elsewhere, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    SendMouse(handle, QEvent::MouseMove, start + QPoint(50, 50), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(2, announced.count());
}

TEST(WindowMouseResizeHelperTest, TheLeftBorderStopsAtTheMinimumWidth)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setMinimumSize(100, 80);
    window.setGeometry(200, 200, 300, 200);
    window.show();
    new Util::WindowMouseResizeHelper(&window);

    const QRect before = window.geometry();
    // Two pixels inside the left border and halfway down, so only the left band is hit and no
    // corner.
    const QPoint border(before.left() + 2, before.center().y());
    SendMouse(&window, QEvent::MouseButtonPress, border, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Qt::SizeHorCursor, window.cursor().shape());
    // The pointer goes far beyond the right border. With right() at 499 and a minimum width of
    // 100, the left edge stops at 400.
    SendMouse(&window, QEvent::MouseMove, border + QPoint(1000, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(100, window.width());
    EXPECT_EQ(before.right(), window.geometry().right());
    SendMouse(&window, QEvent::MouseButtonRelease, border, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Qt::ArrowCursor, window.cursor().shape());
}

TEST(WindowMouseResizeHelperTest, FixedSizeWindowsAreNeverResized)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(300, 200);
    window.move(200, 200);
    window.show();
    new Util::WindowMouseResizeHelper(&window);
    const QPoint corner = window.geometry().bottomRight();
    SendMouse(&window, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&window, QEvent::MouseMove, corner + QPoint(50, 50), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(QSize(300, 200), window.size());
    // Qt itself holds a fixed-size window at 300 by 200, so the cursor is the better witness: this
    // corner would give a resizable window the diagonal shape.
    EXPECT_NE(Qt::SizeFDiagCursor, window.cursor().shape());
}

TEST(WindowStickHelperTest, TheFollowerOpensWhereTheLeaderWasUnlessMovedElsewhere)
{
    QWidget leader;
    QWidget follower;
    new Util::WindowStickHelper(&leader, &follower);
    leader.setGeometry(150, 120, 200, 100);
    leader.show();
    // Hiding the leader keeps the stored corner, so the follower can still open there.
    leader.hide();
    follower.show();
    EXPECT_EQ(leader.frameGeometry().topLeft(), follower.pos());

    // Moving the visible follower away from the stored corner clears it, so the next show leaves
    // the follower in place.
    follower.move(400, 300);
    follower.hide();
    follower.show();
    EXPECT_EQ(QPoint(400, 300), follower.pos());
}
