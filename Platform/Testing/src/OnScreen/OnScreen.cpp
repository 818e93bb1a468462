/*
 * Lets tests look at and operate programs on a real X11 screen: windows are found by title in the
 * system's window list, focus is read from the X server, colours are measured in images, and
 * pointer and key events are injected. Injected events are synced one by one, with short sleeps
 * between the steps of a gesture. The tray runs trayer as a child process and is located through
 * the same lookup by title.
 */
#include "Lumetra/Testing/OnScreen.h"

#include <Lumetra/Testing/ScreenPixels.h>
#include <Native/Services.h>
#include <Native/WindowList.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>

#include <vector>

namespace Lumetra::Testing
{
namespace
{
// Time for the program under test to see each step of a gesture as a separate event.
constexpr unsigned long STEP_MS = 20;

// Looks at `condition` while the test's events run, until it holds or the time is up.
template <typename Condition>
bool WaitUntil(Condition condition, int timeoutMs)
{
    // The condition is tested before the clock, so it gets at least one look even with a timeout
    // of 0. A pass ends with a 50 ms sleep, so the wait can overrun the timeout slightly.
    QElapsedTimer clock;
    clock.start();
    while (!condition())
    {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    return true;
}

bool IsTitled(const std::string& name, const QString& title)
{
    const QString shown = QString::fromStdString(name);
    // The title has to be the whole name or be followed by the separator, so "panel" does not
    // match "panels".
    return shown == title || shown.startsWith(title + QString::fromUtf8(" \xe2\x80\x94 "));
}
}

QImage RootShot()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ShownOnScreen(screen->virtualGeometry()) : QImage();
}

QList<QRect> ShownWindows(const QString& title)
{
    QList<QRect> shown;
    for (const CFDictionaryPtr& window : Native::Services::WindowList()->OnScreenFrontToBack())
        if (IsTitled(window->windowName, title))
            shown << QRect(window->bounds.origin.x, window->bounds.origin.y, window->bounds.size.width,
                           window->bounds.size.height);
    return shown;
}

QRect ShownWindow(const QString& title)
{
    // The frontmost match, as the list runs front to back. value(0) yields a null QRect when the
    // list is empty, which SystemTray::Started() tests for.
    return ShownWindows(title).value(0);
}

bool FocusIsIn(const QString& title)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool inside = false;
    if (!xcb_connection_has_error(connection))
    {
        xcb_get_input_focus_reply_t* focus =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        // XCB_NONE and XCB_INPUT_FOCUS_POINTER_ROOT are markers, not windows; with either one the
        // walk below never starts and the answer is false.
        xcb_window_t window = focus ? focus->focus : XCB_NONE;
        free(focus);
        // From the window with the focus up to the top-level window that carries the title.
        while (window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && !inside)
        {
            const CFDictionaryPtr described = Native::Services::WindowList()->Describe(window);
            inside = described && IsTitled(described->windowName, title);
            xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
            // A parent equal to the root means this was a top-level window, so the walk ends
            // there. A failed query ends it too.
            window = tree && tree->parent != tree->root ? tree->parent : XCB_NONE;
            free(tree);
        }
    }
    // xcb_connect() returns an object even when connecting fails, so it is released on both paths.
    xcb_disconnect(connection);
    return inside;
}

QRect AreaOfColour(const QImage& image, const QRect& within, QRgb colour, int tolerance, int solid)
{
    // Four bytes per pixel in this format, which lets `near` read a scan line as an array of QRgb.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const auto near = [&](int x, int y) {
        return pixels.rect().contains(x, y) &&
               NearColour(reinterpret_cast<const QRgb*>(pixels.constScanLine(y))[x], colour, tolerance);
    };
    // A pixel counts only as the top-left corner of a full `solid` x `solid` block of the colour,
    // so stray pixels and thinner lines are passed over.
    const auto counts = [&](int x, int y) {
        for (int dy = 0; dy < solid; ++dy)
            for (int dx = 0; dx < solid; ++dx)
                if (!near(x + dx, y + dy))
                    return false;
        return true;
    };
    const QRect area = within.intersected(pixels.rect());
    // Grows to the bounding box of the matching blocks. With `solid` 3, matches at (10,5) and
    // (12,5) give x 10 to 14 and y 5 to 7. Only a block's corner is held to `within`; the block
    // itself may reach beyond it.
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (counts(x, y))
                found |= QRect(x, y, solid, solid);
    return found;
}

bool UserInput::Available() const
{
    return m_injector.Available();
}

void UserInput::Move(const QPoint& to)
{
    m_injector.MoveTo(to.x(), to.y());
    m_injector.Sync();
    QThread::msleep(STEP_MS);
}

void UserInput::Click(const QPoint& at, int button)
{
    // Includes a pause, so the program can handle the pointer's arrival before the press.
    Move(at);
    m_injector.ButtonDown(button);
    m_injector.Sync();
    QThread::msleep(STEP_MS);
    m_injector.ButtonUp(button);
    m_injector.Sync();
}

void UserInput::Drag(const QPoint& from, const QPoint& to)
{
    constexpr int STEPS = 10;
    Move(from);
    m_injector.ButtonDown(1);
    m_injector.Sync();
    for (int step = 1; step <= STEPS; ++step)
    {
        QThread::msleep(STEP_MS);
        // Multiplied before dividing, because QPoint rounds each result: over a distance of 7,
        // step 1 gives 1 and step 10 gives exactly 7, while dividing first would end at 10.
        const QPoint at = from + (to - from) * step / STEPS;
        m_injector.MoveTo(at.x(), at.y());
        m_injector.Sync();
    }
    QThread::msleep(STEP_MS);
    m_injector.ButtonUp(1);
    m_injector.Sync();
}

void UserInput::PressKeys(std::initializer_list<std::uint32_t> keysyms)
{
    // One event at a time, as a typing hand sends them.
    for (std::uint32_t keysym : keysyms)
    {
        m_injector.KeyDown(keysym);
        m_injector.Sync();
        QThread::msleep(STEP_MS);
    }
    // Released in reverse, so a modifier listed first stays down until the keys after it are up:
    // Control, A is released as A, Control.
    const std::vector<std::uint32_t> pressed(keysyms);
    for (auto it = pressed.rbegin(); it != pressed.rend(); ++it)
    {
        m_injector.KeyUp(*it);
        m_injector.Sync();
        QThread::msleep(STEP_MS);
    }
}

SystemTray::SystemTray()
{
    m_process.start("trayer", {"--edge", "bottom", "--align", "center", "--height", "24", "--widthtype", "request",
                               "--SetDockType", "true"});
}

SystemTray::~SystemTray()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    // Collects the process after a kill; if it has already finished, this returns at once.
    m_process.waitForFinished(5000);
}

bool SystemTray::Started(int timeoutMs)
{
    // Each of the two waits gets the full timeout, so the call may take about twice `timeoutMs`.
    return m_process.waitForStarted(timeoutMs) && WaitUntil([] { return !ShownWindow("panel").isNull(); }, timeoutMs);
}

QPoint SystemTray::WaitForIcon(int timeoutMs)
{
    QRect panel;
    // The condition stores the rectangle it tested, so the centre below is computed from the same
    // reading that passed.
    if (!WaitUntil([&] { return (panel = ShownWindow("panel")).width() >= 24; }, timeoutMs))
        return {};
    return QPoint(panel.left() + panel.width() / 2, panel.top() + panel.height() / 2);
}
}
