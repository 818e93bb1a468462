/*
 * Saves the geometry of a window on the second screen, destroys that window, and checks that a new
 * one with the same object name returns to the same rectangle and screen. It then writes offsets
 * into the settings store by hand to try the border of the last screen. The object name ties the
 * steps together, since the stored keys begin with it.
 */
#include <Korvel/App/Application.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/VovudEro/PicKitUtil/Restorable.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace VovudEro = Korvel::VovudEro;

namespace
{
TEST(PicKitUtilRestorableTwoScreens, AWindowSavedOnTheSecondScreenReturnsThere)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_GE(screens.size(), 2) << "the two-screen server shows one screen";
    const QRect second = screens[1]->geometry();
    const QRect onSecond(second.x() + 60, second.y() + 40, 320, 200);
    {
        QWidget window;
        window.setObjectName("PaletteWindow");
        window.setGeometry(onSecond);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        VovudEro::RestorableGeometry(&window).SaveSettings();
    }

    QWidget window;
    window.setObjectName("PaletteWindow");
    window.setGeometry(screens[0]->geometry().x() + 10, screens[0]->geometry().y() + 10, 100, 100);
    VovudEro::RestorableGeometry(&window).LoadSettings();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.geometry(), onSecond);
    EXPECT_EQ(window.screen(), screens[1]);

    // The right edge of the last screen still counts as on it; one pixel further does not.
    const auto store = Korvel::App::Application::Instance()->GetSettingsManager();
    const QRect last = screens.last()->geometry();
    // QRect::right() is left + width - 1: for a screen at 1000 that is 800 wide it is 1799, so the
    // offset stored further down would be 1800.
    store->SetInt("PaletteWindowOffsetX", last.right());
    store->SetInt("PaletteWindowOffsetY", last.top() + 5);
    VovudEro::RestorableGeometry(&window).LoadSettings();
    EXPECT_EQ(window.geometry().topLeft(), QPoint(last.right(), last.top() + 5));
    store->SetInt("PaletteWindowOffsetX", last.right() + 1);
    // Puts the window at a known place first: a load that turns the offset down must leave exactly
    // this rectangle.
    window.setGeometry(onSecond);
    VovudEro::RestorableGeometry(&window).LoadSettings();
    EXPECT_EQ(window.geometry(), onSecond);
}
}
