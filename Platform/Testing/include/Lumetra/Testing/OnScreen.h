#pragma once

// What a test of a program running as a separate process needs on the X screen: a look at what
// the screen shows, where a window of that program stands, and the user's mouse and keyboard
// (through XTEST). Everything goes through X connections of the test's own; the screen's size
// comes from the test's application, which runs on xcb (lumetra_test(... X11)).

#include <Native/Testing/XTestInjector.h>

#include <QImage>
#include <QList>
#include <QProcess>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <initializer_list>

namespace Lumetra::Testing
{
// The whole root window as the screen shows it; null when it cannot be read.
QImage RootShot();

// The root rectangle of the top-level window shown under `title` (a Qt window's title is its
// window title, which our windows set to their object name; Qt may append " — <application>").
// Null when no such window is on screen.
QRect ShownWindow(const QString& title);
// Whether the keyboard focus is in the window shown under `title` (or in a window inside it): a key
// pressed now goes to that window, and the shortcuts of that window act on it.
bool FocusIsIn(const QString& title);
// Every on-screen top-level window shown under `title`, front to back (an untitled Qt window is
// shown under the application's display name).
QList<QRect> ShownWindows(const QString& title);

// The bounding box of the pixels of `image` within `within` that are near `colour` (each of
// red, green and blue within `tolerance`); null when there is none. With `solid` > 1 a pixel
// counts only as the corner of a solid square of that side (a filled button, not a thin line).
QRect AreaOfColour(const QImage& image, const QRect& within, QRgb colour, int tolerance = 8, int solid = 1);

// The user's pointer and keyboard, faked through XTEST on a connection of its own.
class UserInput
{
public:
    bool Available() const;
    void Move(const QPoint& to);
    // Button 1 is the left one, 3 the right one.
    void Click(const QPoint& at, int button = 1);
    // Presses at `from`, moves in steps and releases at `to`.
    void Drag(const QPoint& from, const QPoint& to);
    // Presses the keys in order and releases them in reverse, e.g. {XK_Control_L, XK_Shift_L, XK_F10}.
    void PressKeys(std::initializer_list<std::uint32_t> keysyms);

private:
    Native::Testing::XTestInjector m_injector;
};

// A system tray (trayer) at the bottom of the screen, for the program's tray icon; ended with
// the object.
class SystemTray
{
public:
    SystemTray();
    ~SystemTray();
    SystemTray(const SystemTray&) = delete;
    SystemTray& operator=(const SystemTray&) = delete;

    // True once trayer runs and shows its panel, ready to take icons.
    bool Started(int timeoutMs);
    // The icon docked in the tray: the middle of trayer's panel once it holds one; null when none
    // docks within the time.
    QPoint WaitForIcon(int timeoutMs);

private:
    QProcess m_process;
};
}
