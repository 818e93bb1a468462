#pragma once

// What the control tests share: the program's style sheet on the whole application, waiting for
// what the screen shows, and the colour of one pixel of the screen.

#include <Lumetra/Testing/OnScreen.h>

#include <QColor>
#include <QPoint>
#include <QByteArray>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace PicKitUtilTesting
{
// Loads the program's theme (pictures read from the source tree) into the application.
void UseProgramStyleSheet();
// Runs the event loop until the condition holds or the time is out; returns the condition. The
// limit leaves room for a slow, busy machine: a condition that holds returns at once.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 15000);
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
// Runs one test of this program again in a second process that shares this one's settings folder,
// with the environment variable `marker` set so that the test knows it is the second run; expects
// that run to pass.
void RunTestInSecondProcess(const char* marker, const QString& testName);

// Knows the translation of one text of one context. Installing it makes the application announce
// a language change to every widget.
class OneTextTranslator : public QTranslator
{
public:
    OneTextTranslator(const QByteArray& context, const QByteArray& source, const QString& translation);
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override;
    bool isEmpty() const override;

private:
    QByteArray m_context;
    QByteArray m_source;
    QString m_translation;
};

// A control test on the program's style sheet, typed and clicked through XTEST, with the pointer
// parked away from the widgets; the style sheet goes again at the end.
class ControlsTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Lumetra::Testing::UserInput m_input;
};
}
