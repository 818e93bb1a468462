// The panels on the two-screen Xorg dummy whose screens have different tops: DUMMY0 1280x800 at
// +0+0 (primary) and DUMMY1 1024x768 at +1280+100.

#include "../FakeCanvas.h"

#include "AreaSelector/AnchorPositioningStrategy.h"
#include "AreaSelector/AreaInfoWidget.h"
#include "AreaSelector/FullscreenSelectingHandler.h"

#include "Common/CursorPositionProvider.h"
#include "Korvel/Testing/Settings/StoreNames.h"
#include "Korvel/Testing/Settings/TestCustomization.h"
#include "SettingsManagers/ApplicationSettingsManager.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;

const QRect kDummy0(0, 0, 1280, 800);
// Covers x 1280 to 2303 and y 100 to 867, so both screens together span 2304 x 868, with no screen
// in the 100 rows above this one.
const QRect kDummy1(1280, 100, 1024, 768);

std::shared_ptr<FakeCanvas> CanvasOverTheScreens()
{
    std::vector<QRect> rects;
    for (const auto& screen : CreateDesktopScreenLayout()->GetScreens())
        rects.push_back(screen.geometry);
    return std::make_shared<FakeCanvas>(rects);
}

TEST(PanelsOnLowerScreen, TheDesktopLayoutSeesBothScreens)
{
    const auto layout = CreateDesktopScreenLayout();
    const auto screens = layout->GetScreens();
    // Has to stop the test on failure, as the lines below index both entries.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].geometry, kDummy0);
    EXPECT_EQ(screens[1].geometry, kDummy1);
    EXPECT_EQ(layout->GetPrimaryScreenIndex(), 0);
    // A rectangle starting on row 21 touches the menu bar and one starting on row 22 does not, so
    // row 21 is the bar's last row here.
    EXPECT_TRUE(layout->DoesRectIntersectMenuBar(QRect(100, 21, 10, 10)));
    EXPECT_FALSE(layout->DoesRectIntersectMenuBar(QRect(100, 22, 10, 10)));
}

TEST(PanelsOnLowerScreen, AnAreaAcrossTheScreensFollowsTheLowerOne)
{
    AnchorPositioningStrategy strategy;
    // 80 of the area's columns (1200 to 1279) lie on DUMMY0 and 120 (1280 to 1399) on DUMMY1,
    // which therefore decides. Only 10 rows are free between its top at 100 and the area at 110,
    // too few for the 30-row panel; measured from DUMMY0's top there would be room above. So the
    // panel sticks at 101 or, without the flag, moves inside the area at 110.
    const IPositioningStrategy::Context context{Area(QRect(1200, 110, 200, 100)), CanvasOverTheScreens()};
    using Anchor = AnchorPositioningStrategy;
    EXPECT_EQ(strategy.FindPlaceForRect(QRect(0, 0, 100, 30), Anchor::Top | Anchor::StickToScreenEdge, context),
              QPoint(1197, 101));
    EXPECT_EQ(strategy.FindPlaceForRect(QRect(0, 0, 100, 30), Anchor::Top, context), QPoint(1197, 110));
}

TEST(PanelsOnLowerScreen, SpaceSelectsTheScreenUnderThePointer)
{
    auto settings = std::make_shared<Korvel::Rv::ApplicationSettingsManager>(
        std::make_shared<Korvel::Testing::TestCustomization>(Korvel::Testing::UniqueStoreName("Space"), ""));
    FullscreenSelectingHandler handler(CanvasOverTheScreens(), settings,
                                       std::make_shared<Korvel::Rv::CursorPositionProvider>(), {});
    handler.SetFullscreenHotkeyActivated(true);
    QSignalSpy requests(&handler, &FullscreenSelectingHandler::RequestArea);
    QCursor::setPos(1700, 500);
    // The X server moves the pointer, so wait until the new position reads back before sending the
    // key that depends on it.
    ASSERT_TRUE(QTest::qWaitFor([] { return QCursor::pos() == QPoint(1700, 500); }, 5000));
    // The event goes straight to the handler, so no window needs the keyboard focus.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    handler.OnKeyReleased(&release);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toRect(), kDummy1);
}

// Last: it switches DUMMY1 off.
TEST(PanelsOnLowerScreen, SizeRangesFollowTheScreens)
{
    AreaInfoWidget widget;
    auto* width = widget.findChild<QSpinBox*>(QStringLiteral("widthSpinBox"));
    auto* height = widget.findChild<QSpinBox*>(QStringLiteral("heightSpinBox"));
    EXPECT_EQ(width->minimum(), 16);
    // 1280 + 1024 columns side by side; the height below is 100 + 768, as DUMMY1 reaches lower
    // than DUMMY0's 800 rows.
    EXPECT_EQ(width->maximum(), 2304);
    EXPECT_EQ(height->maximum(), 868);
    // A width of 2000 fits the range of 2304 but not the 1280 left later, so it will be clamped,
    // while 700 fits under 800 and stays. The spy is created afterwards so that it records nothing
    // from this call.
    widget.UpdatePositions({Area(QRect(1300, 120, 2000, 700)), nullptr});
    QSignalSpy requests(&widget, &AreaInfoWidget::RequestAreaChange);
    ASSERT_EQ(QProcess::execute(QStringLiteral("xrandr"), {QStringLiteral("--output"), QStringLiteral("DUMMY1"),
                                                            QStringLiteral("--off")}),
              0);
    // Qt learns of the lost screen through events, which this wait processes.
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::screens().size() == 1; }, 10000));
    EXPECT_EQ(width->maximum(), 1280);
    EXPECT_EQ(height->maximum(), 800);
    ASSERT_FALSE(requests.isEmpty()) << "the clamped width is asked for";
    // Clamping may ask more than once, so the last request is the one that counts: the width cut
    // to 1280, the height untouched.
    EXPECT_EQ(requests.last().at(0).toSize(), QSize(1280, 700));
}
}
