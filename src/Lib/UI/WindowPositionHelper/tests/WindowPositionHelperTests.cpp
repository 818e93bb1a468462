#include "WindowPositionHelper/WindowPositionHelper.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using Korvel::Rv::UI::WindowPositionHelper;

TEST(WindowPositionHelperTest, StartsAtThePrimaryScreenCentre)
{
    WindowPositionHelper helper;
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().center(), helper.GetPreviousPosition());
}

TEST(WindowPositionHelperTest, AWindowOnTheRememberedScreenIsNotMoved)
{
    WindowPositionHelper helper;
    QWidget window;
    window.setGeometry(10, 10, 100, 100);
    helper.UpdatePreviousPosition(&window);
    helper.UpdatePreviousPosition(nullptr);
    int calls = 0;
    helper.UpdatePosition(&window, [&](QWidget*, const QPoint&) { ++calls; });
    helper.UpdatePosition(nullptr, [&](QWidget*, const QPoint&) { ++calls; });
    // No call is needed, so an empty callback is never invoked either.
    helper.UpdatePosition(&window, nullptr);
    EXPECT_EQ(0, calls);
}
