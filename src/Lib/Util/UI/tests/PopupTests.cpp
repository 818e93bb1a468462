#include "UtilUI/PopupHider.h"
#include "UtilUI/PopupShower.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using Korvel::Rv::PopupShower;

TEST(PopupShowerTest, RanksThePositionsAroundTheAnchor)
{
    const QRect screen(0, 0, 1000, 800);
    struct Case
    {
        QPoint anchor;
        QSize size;
        QPoint expected;
    };
    const Case cases[] = {
        // Fits right of and below the anchor.
        {{100, 100}, {200, 100}, {100, 100}},
        // Would touch the right edge exactly: not strictly inside, so left and below wins.
        {{800, 100}, {200, 100}, {600, 100}},
        // Near the bottom-right corner: left and above.
        {{950, 750}, {200, 100}, {750, 650}},
        // Near the bottom: right and above.
        {{100, 750}, {200, 100}, {100, 650}},
        // Larger than the screen: least area off screen (a tie goes to the lower position),
        // then pulled back by the overflow.
        {{500, 400}, {1200, 900}, {-200, -100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, PopupShower::FindBestPosition(screen, c.anchor, c.size))
            << c.anchor.x() << "," << c.anchor.y();
    EXPECT_EQ(0, PopupShower::OverArea(screen, {100, 100}, {200, 100}, 0));
    EXPECT_EQ(200 * 100 - 100 * 100, PopupShower::OverArea(screen, {900, 100}, {200, 100}, 0));
}

TEST(PopupShowerTest, AnAnchorOnNoScreenUsesTheNullRectangle)
{
    EXPECT_EQ(QPoint(-10, -10), PopupShower::FindBestPosition(QRect(), QPoint(5, 5), QSize(10, 10)));
}

TEST(PopupShowerTest, ShowsThePopupAtTheChosenCorner)
{
    const QRect screen = QGuiApplication::screens().constFirst()->geometry();
    QWidget popup(nullptr, Qt::Popup | Qt::FramelessWindowHint);
    popup.resize(120, 80);
    PopupShower shower;
    const QPoint anchor = screen.bottomRight() - QPoint(10, 10);
    shower.ShowPopup(&popup, anchor);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(anchor - QPoint(120, 80), popup.pos());
}

TEST(PopupHiderTest, APressOutsideHidesThePopupAfterTheShowDelay)
{
    QWidget popup;
    popup.resize(100, 100);
    Korvel::Rv::PopupHider hider(&popup);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&popup, &enter);
    QTest::mousePress(popup.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    ASSERT_EQ(Qt::LeftButton, QGuiApplication::mouseButtons());
    QTest::qWait(Korvel::Rv::PopupHider::kShowDelayMs + 2 * Korvel::Rv::PopupHider::kPollIntervalMs);
    EXPECT_TRUE(popup.isVisible());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&popup, &leave);
    QTest::qWait(3 * Korvel::Rv::PopupHider::kPollIntervalMs);
    EXPECT_FALSE(popup.isVisible());
    QTest::mouseRelease(popup.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
}
