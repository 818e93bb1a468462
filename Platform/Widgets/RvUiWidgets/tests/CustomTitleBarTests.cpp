// The application's own title bar on a main window with a menu bar: the frameless window, the bar
// above the menus and contents with the border around them, the title as written, the buttons,
// and moving by the bar where no window manager does it.

#include "RvUiWidgets/CustomTitleBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::UI::CustomTitleBar;

// Counts close requests and refuses them, so a test can see that the close button went through the
// window's own closeEvent while the window stays open.
class ClosingWindow : public QMainWindow
{
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        event->ignore();
    }
};

// Gives each test a fresh, shown 600 x 400 window that already carries the title bar. Menu and
// contents are in place before the bar is applied, so the tests see how existing parts are
// rearranged.
class CustomTitleBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window.menuBar()->addMenu("Edit");
        window.setCentralWidget(new QLabel("contents"));
        window.resize(600, 400);
        CustomTitleBar::ApplyToWidget(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        bar = CustomTitleBar::Of(&window);
        ASSERT_NE(bar, nullptr);
    }

    // Looks through all descendants of the bar by object name and class. The result is null if
    // either does not match, so renaming a part in the widget breaks these tests.
    template <class Child>
    Child* Find(const char* name) const
    {
        return bar->findChild<Child*>(QLatin1String(name));
    }

    ClosingWindow window;
    CustomTitleBar* bar = nullptr;
};

TEST_F(CustomTitleBarTest, TheBarLiesAboveTheMenusAndContentsOfAFramelessWindow)
{
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    CustomTitleBar::ApplyToWidget(&window);
    EXPECT_EQ(window.findChildren<CustomTitleBar*>().size(), 1) << "a second call adds no second bar";

    const int border = CustomTitleBar::RESIZE_BORDER;
    // The bar is inset by the border on the left, top and right, hence twice the border off the
    // width. The menus start directly beneath, at border plus bar height.
    EXPECT_EQ(bar->geometry(), QRect(border, border, window.width() - 2 * border, CustomTitleBar::HEIGHT));
    EXPECT_EQ(window.menuWidget()->geometry().top(), border + CustomTitleBar::HEIGHT);
    EXPECT_GE(window.centralWidget()->geometry().top(), window.menuWidget()->geometry().bottom());
    EXPECT_EQ(window.centralWidget()->geometry().left(), border);

    window.resize(700, 450);
    // Lets pending resize and layout events run before the new width is read.
    QApplication::processEvents();
    EXPECT_EQ(bar->width(), 700 - 2 * border) << "the bar follows the window's width";
}

// Whatever frame a window asked for before, it ends frameless, of the same type, and kept on top
// where it was; shown already or not. (Qt puts the frame back on flags that ask for a customised
// frame with minimise or maximise buttons, as the editor window's do.)
TEST(CustomTitleBarFlags, AnyWindowEndsFramelessWhateverFrameItAskedFor)
{
    // Each row gives the flags a window starts with and whether it is already on screen when the
    // bar is applied.
    const struct
    {
        const char* name;
        Qt::WindowFlags flags;
        bool shownFirst;
    } cases[] = {
        {"plain window", Qt::Window, false},
        {"customised frame with every button",
         Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::CustomizeWindowHint
             | Qt::WindowCloseButtonHint,
         false},
        {"customised frame with every button, shown",
         Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::CustomizeWindowHint
             | Qt::WindowCloseButtonHint,
         true},
        {"customised frame with a maximise button", Qt::Window | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint,
         false},
        {"dialog with a close button", Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint, false},
        {"kept on top with a minimise button",
         Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint, false},
    };
    for (const auto& one : cases)
    {
        QMainWindow window;
        window.setWindowFlags(one.flags);
        window.resize(400, 300);
        if (one.shownFirst)
            window.show();
        CustomTitleBar::ApplyToWidget(&window);
        // Qt hides a widget when its window flags change, so the window is shown after the bar is
        // applied, even in the row that was shown first. The visibility checks below depend on it.
        window.show();
        QApplication::processEvents();
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint))
            << one.name << ": flags " << std::hex << int(window.windowFlags());
        // The mask strips the hint bits and leaves the window type, so the dialog row must still
        // be a Qt::Dialog and not a plain Qt::Window.
        EXPECT_EQ(window.windowType(), Qt::WindowType(int(one.flags & Qt::WindowType_Mask))) << one.name;
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                  one.flags.testFlag(Qt::WindowStaysOnTopHint))
            << one.name;
        EXPECT_TRUE(window.isVisible()) << one.name;
        ASSERT_NE(CustomTitleBar::Of(&window), nullptr) << one.name;
        EXPECT_TRUE(CustomTitleBar::Of(&window)->isVisible()) << one.name;
    }
}

TEST_F(CustomTitleBarTest, TheTitleIsTheWindowsAsWritten)
{
    auto* title = Find<QLabel>("customTitleBarTitle");
    ASSERT_NE(title, nullptr);
    // The second title holds a tag and an entity. text() returns the raw string in any format, so
    // the PlainText check is what proves that "<b>" is displayed as characters and not as bold
    // type.
    for (const QString& text : {QString("Lumetra - clip.mkv"), QString("Lumetra - <b>clip</b> &amp;.mkv")})
    {
        window.setWindowTitle(text);
        EXPECT_EQ(title->text(), text);
        EXPECT_EQ(title->textFormat(), Qt::PlainText);
    }
}

TEST_F(CustomTitleBarTest, TheButtonsMaximiseRestoreAndClose)
{
    auto* maximize = Find<QToolButton>("customTitleBarMaximizeButton");
    ASSERT_NE(maximize, nullptr);
    maximize->click();
    EXPECT_TRUE(window.isMaximized());
    // The bar normally starts at (border, border); a maximised window gives up the border, so it
    // moves to the corner.
    EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0)) << "no border while maximised";
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, 10));
    EXPECT_FALSE(window.isMaximized()) << "a double click on the bar restores";

    // The click must reach closeEvent once; ClosingWindow ignores the event, so the fixture's
    // window survives until its destructor.
    Find<QToolButton>("customTitleBarCloseButton")->click();
    EXPECT_EQ(window.closes, 1) << "the window decides on its own close";
}

// Sends press, move and release straight to the bar, so the result does not depend on a real
// pointer or on a window manager taking over the drag.
TEST_F(CustomTitleBarTest, DraggingTheBarMovesTheWindowWithoutAWindowManager)
{
    const QPoint before = window.pos();
    // The grip is halfway along the bar and 10 pixels down, so it has to stay within the bar's
    // height.
    const QPoint grip(bar->width() / 2, 10);
    QMouseEvent press(QEvent::MouseButtonPress, grip, bar->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    const QPoint moved = grip + QPoint(40, 25);
    // Local and global positions are shifted by the same (40, 25). A move names no button of its
    // own; the held left button is given in the buttons state, which tells a drag from a plain
    // hover.
    QMouseEvent move(QEvent::MouseMove, moved, bar->mapToGlobal(grip) + QPoint(40, 25), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, moved, bar->mapToGlobal(grip) + QPoint(40, 25), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    // Compared with the position before the press, because the window's place on screen is not
    // fixed by the test.
    EXPECT_EQ(window.pos(), before + QPoint(40, 25));
}
}
