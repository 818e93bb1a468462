// The canvas on a real X server, with a compositing manager and without: what it shows over
// another window, where clicks go in pass-through mode (alpha 90 passes, 91 is taken) and that
// with pass-through off every click reaches the scene while the desktop stays visible.

#include "../RecordingScene.h"
#include "../TestUser.h"

#include "DesktopCanvas/DesktopView.h"
#include "DesktopCanvas/ScreenView.h"

#include "Korvel/Testing/LogCapture.h"
#include "Korvel/Util/AutoMask.h"
#include "Korvel/Util/WindowUtils.h"
#include "Lumetra/Testing/ScreenPixels.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/Testing/XTestInjector.h"
#include "Native/WindowComposer.h"

#include <QGraphicsRectItem>
#include <QGuiApplication>
#include <QStyleHints>
#include <X11/keysym.h>
#include <QTest>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::DesktopCanvas;
using Native::Testing::TestWindowProcess;
using Native::Testing::XServerFixture;
using Lumetra::Testing::NearColour;
using Lumetra::Testing::ShownAt;
using Lumetra::Testing::WaitUntilShown;

// Whether the server sends a click at `point` (on the screen) to `window` rather than through it:
// the point lies in the window's input region as the server has it, asked over a connection of
// our own, so the answer holds for a click injected after it.
bool ServerSendsClicksTo(const QWidget* window, const QPoint& point)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const QPoint local = point - window->geometry().topLeft();
    auto* reply = xcb_shape_get_rectangles_reply(
        connection,
        xcb_shape_get_rectangles(connection, static_cast<xcb_window_t>(window->winId()), XCB_SHAPE_SK_INPUT), nullptr);
    bool inside = false;
    if (reply)
    {
        const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply);
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply) && !inside; ++i)
            inside = QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height).contains(local);
        free(reply);
    }
    xcb_disconnect(connection);
    return inside;
}

class CanvasOnScreenTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (!XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
        if (GetParam())
        {
            ASSERT_TRUE(server.StartCompositor());
        }
        window = std::make_unique<TestWindowProcess>(std::vector<std::string>{
            "--color", "#00ff00", "--geometry", "400x300+200+200", "--override-redirect", "--report-clicks"});
        ASSERT_TRUE(window->Ready());
        canvas = std::make_shared<DesktopView>();
        user = std::make_shared<TestUser>(canvas);
        user->scene = std::make_unique<RecordingScene>();
        user->scene->addRect(QRectF(250, 250, 100, 100), Qt::NoPen, Qt::red);
        user->scene->addRect(QRectF(400, 250, 50, 50), Qt::NoPen, QColor(0, 0, 255, 90));
        user->scene->addRect(QRectF(470, 250, 50, 50), Qt::NoPen, QColor(0, 0, 255, 91));
        user->Activate();
        view = canvas->GetSubViews().first();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        ASSERT_TRUE(WaitUntilShown(QPoint(300, 300), qRgb(255, 0, 0)));
    }

    void TearDown() override
    {
        if (user)
            user->Deactivate();
    }

    RecordingScene& Scene() { return static_cast<RecordingScene&>(*user->scene); }

    // Moves the pointer, lets the 100 ms decision follow it, then clicks once the server has the
    // view's input region the decision set (the view's request and the click travel over
    // different connections: a busy server may take the click first).
    void ClickAt(const QPoint& point, bool expectTaken)
    {
        injector.MoveTo(point.x(), point.y());
        injector.Sync();
        // The first decision comes with the view's first 100 ms tick.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return view->property("Korvel_ignoresMouseEvents").isValid() &&
                       Korvel::Util::ignoresMouseEvents(view) != expectTaken;
            },
            5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ServerSendsClicksTo(view->window(), point) == expectTaken; }, 5000));
        injector.ButtonDown(1);
        injector.ButtonUp(1);
        injector.Sync();
    }

    // With a compositing manager the canvas takes clicks on its whole rectangle; without one it
    // holds the pointer while it must take every click.
    bool HoldsEveryClick() const
    {
        const Korvel::Util::AutoMaskHelper* mask = Korvel::Util::AutoMaskHelper::Find(view);
        return !mask->IsMasking() || QWidget::mouseGrabber() == view->viewport();
    }

    bool SceneGotPressAt(const QPoint& point)
    {
        return QTest::qWaitFor([&] { return Scene().presses.contains(QPointF(point)); }, 5000);
    }

    XServerFixture server;
    Native::CompositeSession session;
    Native::Testing::XTestInjector injector;
    std::unique_ptr<TestWindowProcess> window;
    std::shared_ptr<DesktopView> canvas;
    std::shared_ptr<TestUser> user;
    ScreenView* view = nullptr;
};

TEST_P(CanvasOnScreenTest, ItemsShowOverTheWindowAndTheRestStaysTheWindows)
{
    const Korvel::Util::AutoMaskHelper* mask = Korvel::Util::AutoMaskHelper::Find(view);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->IsMasking(), !GetParam());
    const QImage shown = Lumetra::Testing::ShownOnScreen(QRect(200, 200, 400, 300));
    shown.save(QStringLiteral("/tmp/lumetra-canvas-%1.png").arg(GetParam() ? "cm" : "nocm"));
    EXPECT_TRUE(NearColour(shown.pixel(100, 100), qRgb(255, 0, 0)));
    EXPECT_TRUE(NearColour(shown.pixel(20, 20), qRgb(0, 255, 0)));
    EXPECT_TRUE(NearColour(shown.pixel(50, 250), qRgb(0, 255, 0)));
    EXPECT_EQ(view->GetPixelColor(QPoint(425, 275)).alpha(), 90);
    EXPECT_EQ(view->GetPixelColor(QPoint(495, 275)).alpha(), 91);
}

TEST_P(CanvasOnScreenTest, PassThroughLetsAlpha90ThroughAndTakesAlpha91)
{
    ClickAt(QPoint(425, 275), false);
    EXPECT_EQ(window->ReadLine(5000), "CLICK 425 275 1");
    EXPECT_TRUE(Scene().presses.isEmpty());

    ClickAt(QPoint(495, 275), true);
    EXPECT_TRUE(SceneGotPressAt(QPoint(495, 275)));
    EXPECT_EQ(window->ReadLine(300), "");
}

TEST_P(CanvasOnScreenTest, WithoutPassThroughEveryClickReachesTheSceneAndTheDesktopStaysVisible)
{
    injector.MoveTo(250, 450);
    injector.Sync();
    canvas->SetTransparentForMouseEvents(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return HoldsEveryClick(); }, 5000));
    ClickAt(QPoint(250, 450), true);
    EXPECT_TRUE(SceneGotPressAt(QPoint(250, 450)));
    EXPECT_EQ(window->ReadLine(300), "");
    // The window beneath is still what the user sees there (no black canvas).
    EXPECT_TRUE(WaitUntilShown(QPoint(250, 450), qRgb(0, 255, 0)));
    EXPECT_TRUE(NearColour(ShownAt(QPoint(300, 300)), qRgb(255, 0, 0)));
    Lumetra::Testing::ShownOnScreen(QRect(150, 150, 500, 400))
        .save(QStringLiteral("/tmp/lumetra-canvas-taking-clicks-%1.png").arg(GetParam() ? "cm" : "nocm"));

    // Back to pass-through: clicks on empty parts reach the window again.
    canvas->SetTransparentForMouseEvents(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QWidget::mouseGrabber() == nullptr; }, 5000));
    ClickAt(QPoint(260, 460), false);
    EXPECT_EQ(window->ReadLine(5000), "CLICK 260 460 1");
}

// A drag the canvas took while it took every click ends on it after pass-through comes on (as
// the selector's corrections begin): its release reaches the scene, not the window beneath, even
// with the pointer over an empty part for several of the view's decisions.
TEST_P(CanvasOnScreenTest, ADragBegunOnTheCanvasEndsOnItAfterPassThroughComesOn)
{
    injector.MoveTo(250, 450);
    injector.Sync();
    canvas->SetTransparentForMouseEvents(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return HoldsEveryClick(); }, 5000));
    ClickAt(QPoint(250, 450), true);
    ASSERT_TRUE(SceneGotPressAt(QPoint(250, 450)));

    // Far enough from that click not to make a double click of it.
    injector.MoveTo(420, 470);
    injector.Sync();
    const auto releasesBefore = Scene().releases.size();
    injector.ButtonDown(1);
    injector.Sync();
    const bool pressed = QTest::qWaitFor([&] { return Scene().presses.size() == 2; }, 5000);
    canvas->SetTransparentForMouseEvents(true);
    // Over an empty part for more than three of the view's decisions, then the release.
    injector.MoveTo(440, 480);
    injector.Sync();
    QTest::qWait(350);
    injector.ButtonUp(1);
    injector.Sync();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Scene().releases.size() == releasesBefore + 1; }, 5000))
        << "the release went astray";
    EXPECT_EQ(window->ReadLine(300), "");

    // Once the drag has ended, pass-through holds again: a click there reaches the window.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    ClickAt(QPoint(320, 490), false);
    EXPECT_EQ(window->ReadLine(5000), "CLICK 320 490 1");
}

// A canvas shown for the first time decides where clicks go before anything is painted, quietly.
TEST_P(CanvasOnScreenTest, AFreshCanvasComesUpWithoutAnErrorLine)
{
    Korvel::Testing::LogCapture log;
    const auto other = std::make_shared<DesktopView>();
    const auto otherUser = std::make_shared<TestUser>(other);
    otherUser->Activate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other->GetSubViews().first()));
    EXPECT_EQ(log.Texts(google::GLOG_ERROR), std::vector<std::string>());
    otherUser->Deactivate();
}

// While the canvas takes every click the desktop beneath stays live: a window that goes away
// meanwhile is gone from the screen too (nothing of it is kept as a picture).
TEST_P(CanvasOnScreenTest, WithoutPassThroughTheDesktopBeneathStaysLive)
{
    injector.MoveTo(250, 450);
    injector.Sync();
    canvas->SetTransparentForMouseEvents(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return HoldsEveryClick(); }, 5000));
    ASSERT_TRUE(WaitUntilShown(QPoint(250, 450), qRgb(0, 255, 0)));
    window->Close();
    EXPECT_TRUE(QTest::qWaitFor([] { return !NearColour(ShownAt(QPoint(250, 450)), qRgb(0, 255, 0)); }, 5000));
    EXPECT_TRUE(NearColour(ShownAt(QPoint(300, 300)), qRgb(255, 0, 0)));
    canvas->SetTransparentForMouseEvents(true);
}

INSTANTIATE_TEST_SUITE_P(Compositor, CanvasOnScreenTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "With" : "Without"; });
}

namespace
{
// Keys typed right after the canvas comes up reach its scene without the pointer moving over
// it first, with a window manager and without one.
class CanvasKeyboardTest : public testing::TestWithParam<bool>
{
};

TEST_P(CanvasKeyboardTest, KeysTypedAfterTheCanvasComesUpReachItsScene)
{
    if (!XServerFixture::DisplayAvailable())
        GTEST_SKIP() << "no X server";
    XServerFixture server;
    if (GetParam() && !server.StartWindowManager())
        GTEST_SKIP() << "openbox could not be started";
    Native::Testing::XTestInjector injector;
    // The pointer rests where the canvas will be and does not move afterwards.
    injector.MoveTo(700, 500);
    injector.Sync();
    {
        auto canvas = std::make_shared<DesktopView>();
        auto user = std::make_shared<TestUser>(canvas);
        user->scene = std::make_unique<RecordingScene>();
        user->Activate();
        ScreenView* view = canvas->GetSubViews().first();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isActiveWindow(); }, 5000)) << "the canvas never became active";
        injector.KeyDown(XK_Escape);
        injector.KeyUp(XK_Escape);
        injector.Sync();
        const auto& keys = static_cast<RecordingScene&>(*user->scene).keys;
        EXPECT_TRUE(QTest::qWaitFor([&] { return keys.contains(Qt::Key_Escape); }, 5000));
        user->Deactivate();
    }
    server.StopWindowManager();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, CanvasKeyboardTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Openbox" : "None"; });

// The keyboard focus as another client of the server sees and sets it.
class ServerFocus
{
public:
    ServerFocus()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
    }
    ~ServerFocus() { xcb_disconnect(m_connection); }

    std::uint32_t Now() const
    {
        auto* reply = xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const std::uint32_t focus = reply ? reply->focus : 0;
        free(reply);
        return focus;
    }

    void Give(std::uint32_t window) const
    {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        Now();
    }

private:
    xcb_connection_t* m_connection;
};

// When the canvas goes, the window that had the keyboard before has it back at once and keeps it.
// Left to the root window, a window manager gives the keyboard to a window of its choice when it
// gets to it: also after the canvas has come up again, and keys typed then are lost.
class CanvasKeyboardReturnTest : public testing::TestWithParam<bool>
{
};

TEST_P(CanvasKeyboardReturnTest, TheWindowThatHadTheKeyboardHasItBackWhenTheCanvasGoes)
{
    if (!XServerFixture::DisplayAvailable())
        GTEST_SKIP() << "no X server";
    XServerFixture server;
    if (GetParam() && !server.StartWindowManager())
        GTEST_SKIP() << "openbox could not be started";
    TestWindowProcess other({"--geometry", "200x150+40+40"});
    ASSERT_TRUE(other.Ready());
    const ServerFocus focus;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            focus.Give(other.Window());
            return focus.Now() == other.Window();
        },
        5000));
    {
        auto canvas = std::make_shared<DesktopView>();
        auto user = std::make_shared<TestUser>(canvas);
        user->Activate();
        ScreenView* view = canvas->GetSubViews().first();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isActiveWindow(); }, 5000)) << "the canvas never became active";
        EXPECT_EQ(view->internalWinId(), focus.Now());

        user->Deactivate();
        EXPECT_EQ(other.Window(), focus.Now()) << "at once";
        QTest::qWait(300);
        EXPECT_EQ(other.Window(), focus.Now()) << "and for good";

        // Up again, and the window that had the keyboard closes meanwhile: the canvas goes all the same.
        user->Activate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isActiveWindow(); }, 5000));
        other.Close();
        user->Deactivate();
        EXPECT_FALSE(canvas->IsVisible());
        // The unmap reaches the server once Qt's connection is flushed, at the next events.
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->internalWinId() != focus.Now(); }, 2000))
            << "the canvas kept the keyboard";
    }
    server.StopWindowManager();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, CanvasKeyboardReturnTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Openbox" : "None"; });
}
