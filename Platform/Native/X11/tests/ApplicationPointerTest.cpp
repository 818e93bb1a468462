// The pointer moves of tests that run inside the application (ApplicationPointer): each hover
// ends with a move the application delivered to its window, also where the pointer already is.
#include "Native/Testing/ApplicationPointer.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/Testing/XTestInjector.h"

#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
using Native::Testing::ApplicationPointer;
using Native::Testing::XServerFixture;
using Native::Testing::XTestInjector;

// A window that counts the moves it is given, and where the last one was.
class MoveCounter : public QWidget
{
public:
    MoveCounter()
    {
        setMouseTracking(true);
        setGeometry(200, 150, 300, 200);
        setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        ++moves;
        last = event->globalPos();
    }
    int moves = 0;
    QPoint last;
};

class ApplicationPointerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    XTestInjector injector;
    ApplicationPointer pointer{injector};
    MoveCounter window;
};

TEST_F(ApplicationPointerTest, EveryHoverEndsWithAMoveTheWindowGotAlsoWhereThePointerAlreadyIs)
{
    const QPoint p(300, 250);
    ASSERT_TRUE(pointer.Hover(p, [&] { return window.last == p; }));
    // Again onto the same point: the window gets a move of this hover, and the pointer stays there.
    for (int round = 0; round < 3; ++round)
    {
        const int before = window.moves;
        ASSERT_TRUE(pointer.Hover(p, [&] { return window.moves > before && window.last == p; })) << round;
        EXPECT_EQ(QCursor::pos(), p);
    }
}

TEST_F(ApplicationPointerTest, AHoverOverNoWindowOfTheApplicationFails)
{
    const QPoint outside(50, 50);
    EXPECT_FALSE(pointer.Hover(
        outside, [] { return true; }, 2 * ApplicationPointer::kRetakeMs));
    EXPECT_NE(window.last, outside);
}
}
