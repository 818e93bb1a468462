#include "Korvel/Util/ClosedWindowGuard.h"

#include "Native/Testing/XTestInjector.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QX11Info>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <thread>

namespace
{
xcb_atom_t Atom(const char* name)
{
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// What the window manager sends when the user clicks a window's close button.
void SendDeleteWindow(QWidget* window)
{
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(QX11Info::connection(), 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(QX11Info::connection());
}

// Notes whether the pointer entered the window after it was closed.
class EnterAfterClose : public QObject
{
public:
    bool closed = false;
    bool enteredAfterClose = false;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            closed = true;
        else if (event->type() == QEvent::Enter && closed)
            enteredAfterClose = true;
        return false;
    }
};

// The close reaches the program, and before it has handled it the pointer enters the window: Qt
// reads both from the server in one go, closes the window (its native window goes) and then makes
// it the window under the pointer. Deleting the window then must leave Qt nothing dangling: the
// next modal dialog walks from that pointer. Whether the enter comes after the close depends on
// how the program's reads fall, so the scene is played until it does (on a busy machine the enter
// can reach the program only after the native window is gone, when Qt drops it).
TEST(ClosedWindowGuard, AWindowClosedWhileThePointerEntersItLeavesNothingDanglingWhenDeleted)
{
    Korvel::Util::InstallClosedWindowGuard(qApp);
    Native::Testing::XTestInjector pointer;
    ASSERT_TRUE(pointer.Available());

    bool played = false;
    for (int attempt = 0; attempt < 10 && !played; ++attempt)
    {
        pointer.MoveTo(5, 5);
        pointer.Sync();
        QTest::qWait(50);

        auto* window = new QWidget;
        window->setGeometry(200, 200, 300, 200);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(100);
        EnterAfterClose recorder;
        window->windowHandle()->installEventFilter(&recorder);

        SendDeleteWindow(window);
        pointer.MoveTo(350, 300);
        pointer.Sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QTest::qWait(300);

        ASSERT_FALSE(window->isVisible()) << "the close did not reach the window";
        QWindow* handle = window->windowHandle();
        ASSERT_NE(handle, nullptr);
        played = recorder.enteredAfterClose;
        if (played)
        {
            EXPECT_NE(handle->handle(), nullptr)
                << "the entered window has no native window: deleting it leaves Qt's pointer dangling";
        }
        handle->removeEventFilter(&recorder);
        delete window;
    }
    ASSERT_TRUE(played) << "the pointer never entered the window after its close";

    QDialog dialog;
    dialog.setGeometry(600, 200, 200, 100);
    QTimer::singleShot(200, &dialog, &QDialog::reject);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}
}
