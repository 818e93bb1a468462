// The taskbar and pager states of helper windows as a real window manager keeps them. The
// program runs on an X server of its own with openbox, so that no other test meets the window
// manager.

#include "Korvel/Util/WindowUtils.h"

#include "Native/Testing/XServerFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
// Built on the first call, which comes from LumetraCreateTestApplication, and kept until the
// program exits, so the display outlasts every test.
Native::Testing::XServerFixture& Server()
{
    static Native::Testing::XServerFixture server;
    return server;
}

// Written once before the QApplication exists and read by SetUp to skip the tests.
bool g_windowManager = false;

// The 0 lets the server create an atom it does not know yet, so XCB_ATOM_NONE comes back only when
// the request gets no reply.
xcb_atom_t Atom(const char* name)
{
    xcb_connection_t* connection = QX11Info::connection();
    auto* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Reads a property made of 32-bit values. The window needs its QWindow already, as windowHandle()
// is used unchecked. A property that is absent or of another type gives an empty list, the same as
// a failed request.
std::vector<xcb_atom_t> Property(const QWidget& window, const char* name, xcb_atom_t type)
{
    xcb_connection_t* connection = QX11Info::connection();
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    std::vector<xcb_atom_t> values;
    if (auto* reply = xcb_get_property_reply(connection,
                                             xcb_get_property(connection, 0, id, Atom(name), type, 0, 1024), nullptr))
    {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes and each value takes four: two atoms come as 8 bytes, and 8 / 4 =
        // 2. The 1024 in the request counts 32-bit units, not bytes.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        free(reply);
    }
    return values;
}

bool Has(const std::vector<xcb_atom_t>& states, const char* name)
{
    const xcb_atom_t atom = Atom(name);
    return std::find(states.begin(), states.end(), atom) != states.end();
}

// Tests the condition before the first wait and then about every 10 ms, giving up after 8 seconds.
// qWait runs the event loop, so Qt keeps handling X events meanwhile.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > 8000)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// True once the window manager has taken the window on (it sets WM_STATE when it manages it).
bool Managed(const QWidget& window)
{
    const std::vector<xcb_atom_t> state = Property(window, "WM_STATE", Atom("WM_STATE"));
    return !state.empty() && state[0] == 1; // NormalState
}

bool SkipsTaskbarAndPager(const QWidget& window)
{
    const std::vector<xcb_atom_t> states = Property(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
    return Has(states, "_NET_WM_STATE_SKIP_TASKBAR") && Has(states, "_NET_WM_STATE_SKIP_PAGER");
}

class SkipTaskbarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!g_windowManager)
            GTEST_SKIP() << "no X server with openbox could be started";
    }

    // A frameless normal top-level window, as the invisible parents and panels are.
    static void Prepare(QWidget& window)
    {
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setGeometry(40, 40, 60, 40);
    }

    // Returns void because the ASSERT macros can only be used in such a function. Being exposed is
    // not enough for the tests: the window manager's own states are read afterwards, so its
    // WM_STATE is awaited too.
    static void ShowAndWaitUntilManaged(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(WaitFor([&] { return Managed(window); })) << "openbox did not manage the window";
    }
};
}

// The server has to run first, because QApplication connects to its display while it is being
// constructed.
QApplication* LumetraCreateTestApplication(int& argc, char** argv)
{
    g_windowManager = Server().StartOwnDisplayWithWindowManager();
    return new QApplication(argc, argv);
}

TEST_F(SkipTaskbarTest, MarkedWindowsStayOutOfTaskbarAndPagerThroughHidingAndNewNativeWindows)
{
    QWidget plain;
    Prepare(plain);
    ShowAndWaitUntilManaged(plain);
    EXPECT_FALSE(SkipsTaskbarAndPager(plain)) << "an unmarked window is listed";

    QWidget helper;
    Prepare(helper);
    // Marked before the first show, when the window manager does not know the window yet.
    Korvel::Util::SetSkipsTaskbarAndPager(&helper);
    EXPECT_TRUE(Korvel::Util::skipsTaskbarAndPager(&helper));
    ShowAndWaitUntilManaged(helper);
    EXPECT_TRUE(WaitFor([&] { return SkipsTaskbarAndPager(helper); }));

    // The window manager forgets the states of a hidden window.
    helper.hide();
    // Without this wait the old WM_STATE could still be there after the next show, and the checks
    // would pass on what was left from the first one.
    ASSERT_TRUE(WaitFor([&] { return !Managed(helper); }));
    ShowAndWaitUntilManaged(helper);
    EXPECT_TRUE(WaitFor([&] { return SkipsTaskbarAndPager(helper); })) << "after hiding and showing again";

    // A change of window flags makes a new native window.
    const WId before = helper.windowHandle()->winId();
    helper.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // setWindowFlag hides the widget, so it has to be shown again.
    ShowAndWaitUntilManaged(helper);
    EXPECT_NE(before, helper.windowHandle()->winId());
    EXPECT_TRUE(WaitFor([&] { return SkipsTaskbarAndPager(helper); })) << "after a new native window";
}

TEST_F(SkipTaskbarTest, AWindowMarkedWhileShownIsTakenOutAtOnce)
{
    QWidget window;
    Prepare(window);
    ShowAndWaitUntilManaged(window);
    ASSERT_FALSE(SkipsTaskbarAndPager(window));

    // No hide or show follows, so the states must change on a window that is already managed.
    Korvel::Util::SetSkipsTaskbarAndPager(&window);
    EXPECT_TRUE(WaitFor([&] { return SkipsTaskbarAndPager(window); }));
}
