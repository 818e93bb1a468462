// The active modal dialog kept in front, as a user meets it under a real window manager: a click
// on another window of the program brings the dialog back to the front, another program that
// comes to the front stays there. The program runs on an X server of its own with openbox.

#include "../src/ModalDialogOrderKeeper.h"

#include "Lumetra/Testing/OnScreen.h"
#include "Native/Testing/XServerFixture.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTest>
#include <QTimer>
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
Native::Testing::XServerFixture& Server()
{
    static Native::Testing::XServerFixture server;
    return server;
}

bool g_windowManager = false;
}

QApplication* LumetraCreateTestApplication(int& argc, char** argv)
{
    g_windowManager = Server().StartOwnDisplayWithWindowManager();
    return new QApplication(argc, argv);
}

namespace
{
// What a user would see happen, within a generous bound for a loaded machine.
bool WaitFor(const std::function<bool()>& done)
{
    return QTest::qWaitFor(done, 8000);
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    auto* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

std::vector<xcb_window_t> WindowProperty(xcb_connection_t* connection, xcb_window_t window, const char* name,
                                         xcb_atom_t type)
{
    std::vector<xcb_window_t> values;
    if (auto* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, Atom(connection, name), type, 0, 4096), nullptr))
    {
        const auto* data = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        free(reply);
    }
    return values;
}

xcb_window_t Id(const QWidget& window)
{
    return static_cast<xcb_window_t>(window.windowHandle()->winId());
}

// Whether openbox stacks `upper` above `lower` (its client list runs bottom to top).
bool StackedAbove(xcb_window_t upper, xcb_window_t lower)
{
    xcb_connection_t* connection = QX11Info::connection();
    const std::vector<xcb_window_t> stacking = WindowProperty(
        connection, QX11Info::appRootWindow(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    const auto up = std::find(stacking.begin(), stacking.end(), upper);
    const auto low = std::find(stacking.begin(), stacking.end(), lower);
    return up != stacking.end() && low != stacking.end() && up > low;
}

bool Managed(xcb_connection_t* connection, xcb_window_t window)
{
    const std::vector<xcb_window_t> state =
        WindowProperty(connection, window, "WM_STATE", Atom(connection, "WM_STATE"));
    return !state.empty() && state[0] == 1; // NormalState
}

// A window of another program: a client of the X server of its own, not of Qt.
class ForeignWindow
{
public:
    explicit ForeignWindow(const QRect& geometry)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        const uint32_t values[] = {screen->white_pixel};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, geometry.x(), geometry.y(),
                          geometry.width(), geometry.height(), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    ~ForeignWindow() { xcb_disconnect(m_connection); }

    bool IsManaged() const { return Managed(m_connection, m_window); }
    xcb_window_t Id() const { return m_window; }

    bool IsViewable() const
    {
        auto* reply = xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, m_window),
                                                      nullptr);
        const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        free(reply);
        return viewable;
    }

    // Comes to the front and takes the keyboard, as a program the user switches to does.
    void TakeTheFront() const
    {
        const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(m_connection, m_window, XCB_CONFIG_WINDOW_STACK_MODE, above);
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
};

// Notes when the dialog loses activation, and whether it is raised after that (raise() tells the
// widget at once, before the window manager has done it).
class DeactivationWatch : public QObject
{
public:
    explicit DeactivationWatch(QWidget& dialog) : m_dialog(dialog) { m_dialog.installEventFilter(this); }
    bool Seen() const { return m_seen; }
    bool RaisedSince() const { return m_raised; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::WindowDeactivate)
            m_seen = true;
        if (watched == &m_dialog && event->type() == QEvent::ZOrderChange && m_seen)
            m_raised = true;
        return false;
    }

private:
    QWidget& m_dialog;
    bool m_seen = false;
    bool m_raised = false;
};

// Lets what the event loop has queued now, zero-time timers included, run once.
void LetQueuedTimersRun()
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    ASSERT_TRUE(WaitFor([&] { return ran; }));
}

class ModalDialogOrderKeeperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!g_windowManager)
            GTEST_SKIP() << "no X server with openbox could be started";
        qApp->installEventFilter(&m_keeper);
        owner.setGeometry(40, 40, 300, 200);
        other.setGeometry(420, 40, 300, 240);
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setGeometry(380, 120, 200, 120); // over part of the other window
        for (QWidget* window : {static_cast<QWidget*>(&owner), &other})
        {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        ASSERT_TRUE(WaitFor([&] { return Managed(QX11Info::connection(), Id(other)); }));
        dialog.show();
        ASSERT_TRUE(WaitFor([&] { return dialog.isActiveWindow(); })) << "the dialog comes up active";
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    }

    Lumetra::Testing::UserInput user;
    QWidget owner;
    QWidget other; // not blocked by the dialog, which is modal to its owner only
    QDialog dialog{&owner};

private:
    Korvel::Rv::ModalDialogOrderKeeper m_keeper{nullptr};
};
}

TEST_F(ModalDialogOrderKeeperTest, AClickOnAnotherWindowOfTheProgramBringsTheDialogBack)
{
    DeactivationWatch watch(dialog);
    user.Click(other.geometry().topLeft() + QPoint(280, 220)); // beside the dialog

    ASSERT_TRUE(WaitFor([&] { return watch.Seen(); })) << "the click took the activation";
    EXPECT_TRUE(WaitFor([&] { return dialog.isActiveWindow(); })) << "the dialog is active again";
    EXPECT_TRUE(WaitFor([&] { return StackedAbove(Id(dialog), Id(other)); })) << "and in front of the window clicked";
}

TEST_F(ModalDialogOrderKeeperTest, AWindowOfAnotherProgramStaysInFront)
{
    ForeignWindow foreign(QRect(40, 420, 300, 200));
    ASSERT_TRUE(WaitFor([&] { return foreign.IsManaged() && foreign.IsViewable(); }));
    DeactivationWatch watch(dialog);
    // The window manager may still hand the focus back to the dialog it showed last: the other
    // program asks again until it has it.
    ASSERT_TRUE(WaitFor([&] {
        if (!watch.Seen())
            foreign.TakeTheFront();
        return watch.Seen() && QGuiApplication::applicationState() != Qt::ApplicationActive;
    })) << "the other program took the activation";
    LetQueuedTimersRun();

    EXPECT_FALSE(watch.RaisedSince()) << "the dialog is not raised over the other program";
    EXPECT_FALSE(dialog.isActiveWindow());
    EXPECT_NE(QApplication::activeWindow(), &dialog);
}
