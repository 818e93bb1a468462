#pragma once

// What the control tests share: the program's style sheet on the whole application, waiting for
// what the screen shows, and the colour of one pixel of the screen.

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <functional>

namespace PicKitUtilTesting
{
// Loads the program's theme (pictures read from the source tree) into the application.
void UseProgramStyleSheet();
// Runs the event loop until the condition holds or the time is out; returns the condition.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000);
// Runs the event loop for this long.
void RunEvents(int milliseconds);
// The screen's pixel at this root position.
QColor ScreenPixel(const QPoint& at);
bool Near(const QColor& a, const QColor& b, int tolerance = 8);
// Waits until the screen shows `colour` at `at`.
bool WaitForPixel(const QPoint& at, const QColor& colour, int tolerance = 8);
// Waits until the screen no longer shows `colour` at `at`.
bool WaitForPixelNot(const QPoint& at, const QColor& colour, int tolerance = 8);
bool WaitForPixelIs(const QPoint& at, const QColor& colour, int tolerance, bool equal);
// Saves the screen as <name>.png into $LUMETRA_SCREENSHOT_DIR when that is set.
void SaveShot(const QString& name);
// Shows the window frameless at this root position and waits until it is on screen.
void ShowAt(QWidget& window, const QPoint& at);
}
