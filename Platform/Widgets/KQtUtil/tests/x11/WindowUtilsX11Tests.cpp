/*
 * Checks the window helpers against the X server itself: tests change a widget through
 * Korvel::Util and then ask over xcb for the input shape, the desktop property or the focused
 * window. The requests use Qt's own connection, so they reach the server behind whatever was
 * already sent on it. Windows that bypass the window manager are used where the keyboard focus has
 * to change at once.
 */
#include "Korvel/Util/WindowUtils.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QX11Info>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{
// Creates the atom if the server lacks it; XCB_ATOM_NONE means that no reply came.
xcb_atom_t Atom(const char* name)
{
    xcb_connection_t* connection = QX11Info::connection();
    auto* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The number of rectangles of the window's input shape.
int InputRectangles(WId window)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_shape_get_rectangles_reply(
        connection, xcb_shape_get_rectangles(connection, static_cast<xcb_window_t>(window), XCB_SHAPE_SK_INPUT),
        &error);
    if (error)
        ADD_FAILURE() << "X error " << int(error->error_code) << " for window " << window;
    free(error);
    // -1 stands for no reply, so a failed request cannot pass for an empty shape, which gives 0.
    const int count = reply ? xcb_shape_get_rectangles_rectangles_length(reply) : -1;
    free(reply);
    return count;
}
}

TEST(WindowUtilsX11Test, IgnoredMouseEventsMeanAnEmptyInputShapeThatSurvivesNewNativeWindows)
{
    ASSERT_TRUE(QX11Info::isPlatformX11());
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(50, 50);
    // Set before the first show, so the setting has to reach the native window once there is one.
    Korvel::Util::setIgnoresMouseEvents(&window, true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(0, InputRectangles(window.windowHandle()->winId()));

    // Changing window flags makes Qt create a new native window.
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_EQ(0, InputRectangles(window.windowHandle()->winId()));

    Korvel::Util::setIgnoresMouseEvents(&window, false);
    // Back at the default, the input shape is one rectangle covering the window, so the count goes
    // from 0 to 1.
    EXPECT_EQ(1, InputRectangles(window.windowHandle()->winId()));
    EXPECT_FALSE(Korvel::Util::ignoresMouseEvents(&window));
}

TEST(WindowUtilsX11Test, VisibleOnAllSpacesSetsTheDesktopProperty)
{
    QWidget window;
    window.resize(50, 50);
    // winId() creates the native window, so the property can be set and read without showing the
    // widget.
    Korvel::Util::SetWindowVisibleOnAllSpaces(window.winId());
    xcb_connection_t* connection = QX11Info::connection();
    auto* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), Atom("_NET_WM_DESKTOP"),
                         XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    ASSERT_NE(nullptr, reply);
    // The length is in bytes: one 32-bit value gives 4 / 4 = 1, and a missing property gives 0.
    ASSERT_EQ(1, xcb_get_property_value_length(reply) / 4);
    // All bits set is the value that the window manager specification reserves for a window on all
    // desktops.
    EXPECT_EQ(0xFFFFFFFFu, *static_cast<uint32_t*>(xcb_get_property_value(reply)));
    free(reply);
}

TEST(WindowUtilsX11Test, AShownUnmanagedWindowHasTheKeyboardAtOnceOtherWindowsAreLeftAlone)
{
    // Asks the server and not Qt, whose idea of the active window changes only once it has handled
    // the focus events.
    const auto inputFocus = [] {
        xcb_connection_t* connection = QX11Info::connection();
        auto* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const WId focus = reply ? reply->focus : 0;
        free(reply);
        return focus;
    };
    QWidget unmanaged(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    unmanaged.resize(50, 50);
    EXPECT_FALSE(Korvel::Util::FocusUnmanagedWindowNow(&unmanaged)) << "not shown";
    unmanaged.show();
    // No event loop in between: Qt has not seen the window mapped yet.
    ASSERT_TRUE(Korvel::Util::FocusUnmanagedWindowNow(&unmanaged));
    EXPECT_EQ(inputFocus(), unmanaged.windowHandle()->winId());

    QWidget managed(nullptr, Qt::Window);
    managed.resize(50, 50);
    managed.show();
    EXPECT_FALSE(Korvel::Util::FocusUnmanagedWindowNow(&managed)) << "the window manager's to map and focus";
    // The refused call must also leave the focus where it was.
    EXPECT_EQ(inputFocus(), unmanaged.windowHandle()->winId());
}

TEST(WindowUtilsX11Test, TheKeyboardGoesBackToAWindowThatCanTakeItAndNotToOneThatWent)
{
    using Korvel::Util::InputFocus;
    QWidget first(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    first.resize(50, 50);
    first.show();
    ASSERT_TRUE(Korvel::Util::FocusUnmanagedWindowNow(&first));
    // Taken while the first window has the keyboard; it is used twice below, once with that window
    // shown and once with it hidden.
    const InputFocus hadIt = Korvel::Util::InputFocusNow();
    EXPECT_EQ(first.windowHandle()->winId(), hadIt.window);

    QWidget second(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    second.resize(50, 50);
    second.show();
    ASSERT_TRUE(Korvel::Util::FocusUnmanagedWindowNow(&second));
    EXPECT_TRUE(Korvel::Util::GiveFocusBackNow(hadIt));
    EXPECT_EQ(first.windowHandle()->winId(), Korvel::Util::InputFocusNow().window);

    // Hidden, it can take the keyboard no more: the answer says so and nothing else happens.
    first.hide();
    EXPECT_FALSE(Korvel::Util::GiveFocusBackNow(hadIt));
    // A default InputFocus names no window that had the keyboard, so there is nothing to give
    // back.
    EXPECT_FALSE(Korvel::Util::GiveFocusBackNow(InputFocus{}));
    EXPECT_NE(first.windowHandle()->winId(), Korvel::Util::InputFocusNow().window);
}
