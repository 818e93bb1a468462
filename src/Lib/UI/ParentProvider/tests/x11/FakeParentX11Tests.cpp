#include "ParentProvider/FakeParent.h"

#include "Korvel/Util/WindowUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using Korvel::Rv::UI::FakeParent;
using Korvel::Rv::UI::ParentProvider;

namespace
{
xcb_atom_t Atom(const char* name)
{
    xcb_connection_t* connection = QX11Info::connection();
    auto* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Whether the window's _NET_WM_STATE asks taskbars and pagers to leave it out.
bool SkipsTaskbarAndPager(const QWidget& window)
{
    xcb_connection_t* connection = QX11Info::connection();
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    std::vector<xcb_atom_t> states;
    if (auto* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr))
    {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        states.assign(data, data + xcb_get_property_value_length(reply) / 4);
        free(reply);
    }
    const auto has = [&](const char* name) { return std::count(states.begin(), states.end(), Atom(name)) == 1; };
    return has("_NET_WM_STATE_SKIP_TASKBAR") && has("_NET_WM_STATE_SKIP_PAGER");
}
}

TEST(FakeParentX11Test, TheFakeParentIsLeftOutOfTaskbarAndPagerEvenAfterItsWindowIsMadeAnew)
{
    ASSERT_TRUE(QX11Info::isPlatformX11());
    QWidget target;
    target.setGeometry(100, 100, 200, 100);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));

    FakeParent fake;
    fake.SetupForIndirectParent(&target, ParentProvider::Positioning::WidgetCenter, ParentProvider::TaskbarIcon::Yes,
                                ParentProvider::StaysOnTop::No);
    ASSERT_TRUE(fake.isVisible());
    EXPECT_TRUE(SkipsTaskbarAndPager(fake));
    EXPECT_FALSE(SkipsTaskbarAndPager(target));

    // Staying on top changes the window flags, which makes a new native window.
    const WId before = fake.windowHandle()->winId();
    fake.SetupForIndirectParent(&target, ParentProvider::Positioning::WidgetCenter, ParentProvider::TaskbarIcon::Yes,
                                ParentProvider::StaysOnTop::Yes);
    ASSERT_TRUE(fake.isVisible());
    // The platform makes the new window while it shows it; the states follow once that is done.
    QElapsedTimer waited;
    waited.start();
    while (!SkipsTaskbarAndPager(fake) && waited.elapsed() < 5000)
        QTest::qWait(10);
    EXPECT_NE(before, fake.windowHandle()->winId());
    EXPECT_TRUE(SkipsTaskbarAndPager(fake));
}

namespace
{
// The colour the X server shows at a point of the screen (0xRRGGBB).
std::uint32_t ScreenPixel(const QPoint& point)
{
    xcb_connection_t* connection = QX11Info::connection();
    auto* reply = xcb_get_image_reply(connection,
                                      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, QX11Info::appRootWindow(),
                                                    point.x(), point.y(), 1, 1, ~0u),
                                      nullptr);
    std::uint32_t pixel = 0;
    if (reply && xcb_get_image_data_length(reply) >= 4)
        std::memcpy(&pixel, xcb_get_image_data(reply), 4);
    free(reply);
    return pixel & 0xffffff;
}
}

TEST(FakeParentX11Test, TheFakeParentShowsNoPixelOverWhatIsBehindItAlsoAfterItsWindowIsMadeAnew)
{
    ASSERT_TRUE(QX11Info::isPlatformX11());
    QWidget target;
    target.setStyleSheet("background-color: #00ff00;");
    target.setAttribute(Qt::WA_StyledBackground);
    target.setGeometry(300, 300, 200, 100);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));

    FakeParent fake;
    // The program's style sheet paints every widget: the fake parent must still not be seen.
    fake.setStyleSheet("QWidget { background-color: #26282c; }");
    for (const auto staysOnTop : {ParentProvider::StaysOnTop::No, ParentProvider::StaysOnTop::Yes})
    {
        fake.SetupForIndirectParent(&target, ParentProvider::Positioning::WidgetCenter,
                                    ParentProvider::TaskbarIcon::Yes, staysOnTop);
        ASSERT_TRUE(fake.isVisible());
        QTest::qWait(200);
        QApplication::processEvents();
        EXPECT_EQ(fake.geometry().topLeft(), QPoint(399, 349));
        EXPECT_EQ(ScreenPixel(fake.geometry().topLeft()), 0x00ff00u) << "stays on top: " << int(staysOnTop);
    }
}

// The desktop canvas bypasses the window manager and holds the keyboard; the window manager gives
// the fake parent the keyboard when it maps it, at the server's present time (a later time than
// any event the program has seen). The fake parent hands it straight back to the canvas.
TEST(FakeParentX11Test, TheKeyboardGoesBackToACanvasThatBypassesTheWindowManager)
{
    ASSERT_TRUE(QX11Info::isPlatformX11());
    QWidget canvas(nullptr, Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    canvas.setGeometry(100, 100, 300, 200);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    ASSERT_TRUE(Korvel::Util::FocusUnmanagedWindowNow(&canvas));
    const auto canvasWindow = static_cast<xcb_window_t>(canvas.windowHandle()->winId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.isActiveWindow(); }, 5000));

    FakeParent fake;
    fake.SetupForIndirectParent(&canvas, ParentProvider::Positioning::WidgetCenter, ParentProvider::TaskbarIcon::No,
                                ParentProvider::StaysOnTop::No);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fake));
    const auto fakeWindow = static_cast<xcb_window_t>(fake.windowHandle()->winId());

    // What a window manager does with a window it maps, on a connection of its own.
    xcb_connection_t* manager = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(manager));
    xcb_set_input_focus(manager, XCB_INPUT_FOCUS_POINTER_ROOT, fakeWindow, XCB_CURRENT_TIME);
    free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
    xcb_disconnect(manager);

    EXPECT_TRUE(QTest::qWaitFor([&] { return Korvel::Util::InputFocusNow().window == canvasWindow; }, 5000))
        << "the keyboard stayed with window " << Korvel::Util::InputFocusNow().window << ", the fake parent is "
        << fakeWindow;
}
