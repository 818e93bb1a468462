// The helper on two screens side by side (the two-screen test server: 1280x800 at +0+0, the
// primary, and 1024x768 at +1280+0).

#include "WindowPositionHelper/WindowPositionHelper.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Korvel::Rv::UI::WindowPositionHelper;

namespace
{
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > 5000)
            return false;
        QTest::qWait(10);
    }
    return true;
}

class WindowPositionTwoScreens : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "needs the two-screen test server";
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setGeometry(QRect(QPoint(100, 100), kSize));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Moves the window and waits until the X server has placed it there.
    void MoveTo(const QPoint& topLeft)
    {
        window.move(topLeft);
        ASSERT_TRUE(WaitFor([&] { return window.geometry().topLeft() == topLeft; }));
    }

    static constexpr QSize kSize{200, 150};
    const QPoint primaryCentre = QRect(0, 0, 1280, 800).center();
    const QPoint secondCentre = QRect(1280, 0, 1024, 768).center();
    QWidget window;
};
}

TEST_F(WindowPositionTwoScreens, AWindowOnTheOtherScreenIsToldWhereTheLastOneWas)
{
    WindowPositionHelper helper;
    ASSERT_EQ(helper.GetPreviousPosition(), primaryCentre);

    std::vector<QPoint> told;
    const auto centreOnPoint = [&](QWidget* moved, const QPoint& centre) {
        told.push_back(centre);
        moved->move(centre - QPoint(moved->width() / 2, moved->height() / 2));
    };

    helper.UpdatePosition(&window, centreOnPoint);
    EXPECT_TRUE(told.empty()) << "on the remembered screen already";

    MoveTo(QPoint(1280 + 300, 200));
    helper.UpdatePosition(&window, centreOnPoint);
    ASSERT_EQ(told, std::vector<QPoint>{primaryCentre});
    ASSERT_TRUE(WaitFor([&] { return window.geometry().topLeft() == primaryCentre - QPoint(100, 75); }))
        << "the callback brought the window back to the primary screen";
    helper.UpdatePosition(&window, centreOnPoint);
    EXPECT_EQ(told.size(), 1u);

    // The next module's window then follows this one to the second screen.
    MoveTo(QPoint(1280 + 500, 400));
    helper.UpdatePreviousPosition(&window);
    EXPECT_EQ(helper.GetPreviousPosition(), secondCentre);
    QWidget next;
    next.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    next.setGeometry(QRect(QPoint(50, 50), kSize));
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    helper.UpdatePosition(&next, centreOnPoint);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told.back(), secondCentre);
    EXPECT_TRUE(WaitFor([&] { return next.screen() == QGuiApplication::screens().at(1); }));
}
