// The canvas and the stills on two screens side by side (Xorg dummy: DUMMY0 1280x800 at +0+0,
// primary; DUMMY1 1024x768 at +1280+0). Run through run_on_two_screens of scripts/xserver.sh.

#include "../TestUser.h"

#include "DesktopCanvas/DesktopView.h"
#include "DesktopCanvas/ScreenView.h"

#include "Lumetra/Testing/ScreenPixels.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/WindowComposer.h"
#include "ScreenshotTaker/ScreenshotTaker.h"
#include "ScreenshotTaker/SnapshotableScreenshotTaker.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::DesktopCanvas;
using Native::Testing::TestWindowProcess;
using Lumetra::Testing::EveryPixelOpaque;
using Lumetra::Testing::NearColour;
using Lumetra::Testing::ShownAt;

// The second screen is 32 rows shorter than the primary, so the strip x 1280 to 2303, y 768 to 799
// lies inside the bounding rectangle of both but on neither screen. Several tests below pick their
// points there on purpose.
const QRect kPrimary(0, 0, 1280, 800);
const QRect kSecond(1280, 0, 1024, 768);

// Blocks until xrandr has ended. False covers a non-zero exit code as well as a program that could
// not be started or crashed. True says nothing about Qt having noticed the change yet: its screen
// signals need the event loop, so callers wait for them afterwards.
bool RunXrandr(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xrandr"), arguments) == 0;
}

class TwoScreensTest : public testing::Test
{
protected:
    // A skip or a failed assertion here also keeps the test body from running, so the bodies may
    // rely on exactly this layout for their fixed global coordinates.
    void SetUp() override
    {
        if (QGuiApplication::screens().size() != 2)
            GTEST_SKIP() << "needs the two-screen server";
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), kPrimary);
    }

    Native::CompositeSession session;
};

TEST_F(TwoScreensTest, OneViewPerScreenPrimaryFirstAndMappingQueries)
{
    auto canvas = std::make_shared<DesktopView>();
    const QList<ScreenView*> views = canvas->GetSubViews();
    ASSERT_EQ(views.size(), 2);
    EXPECT_EQ(views[0]->objectName(), QStringLiteral("ScreenView_1"));
    EXPECT_EQ(views[0]->geometry(), kPrimary);
    EXPECT_EQ(views[1]->objectName(), QStringLiteral("ScreenView_2"));
    EXPECT_EQ(views[1]->geometry(), kSecond);
    EXPECT_EQ(canvas->GetSubViewGlobalRects(), (std::list<QRect>{kPrimary, kSecond}));
    EXPECT_EQ(canvas->GetSubViewSceneRects(), (std::list<QRect>{kPrimary, kSecond}));
    EXPECT_EQ(canvas->GetGlobalBoundingRegion(), QRegion(kPrimary) + QRegion(kSecond));
    // Width 1280 + 1024 = 2304; height is the larger of 800 and 768. Unlike the region above, the
    // rectangle includes the strip below the second screen.
    EXPECT_EQ(canvas->GetGlobalBoundingRect(), QRect(0, 0, 2304, 800));

    EXPECT_EQ(canvas->MapGlobalToScene(QPoint(1380, 100)), QPoint(1380, 100));
    EXPECT_EQ(canvas->MapSceneToGlobal(QRect(1300, 10, 50, 40)), QRect(1300, 10, 50, 40));
    // A point on no screen is still mapped, unchanged and with scale 1. The rectangle queries,
    // which find no screen under y 790 to 794, return 0 as maximum and 1000000 as minimum, so
    // callers must expect these values.
    const QPoint belowSecond(1500, 790); // DUMMY1 is 768 rows high
    EXPECT_EQ(canvas->MapGlobalToScene(belowSecond), belowSecond);
    EXPECT_DOUBLE_EQ(canvas->GetScaleFactor(belowSecond), 1.0);
    EXPECT_DOUBLE_EQ(canvas->GetMaxScaleFactor(QRect(belowSecond, QSize(5, 5))), 0.0);
    EXPECT_DOUBLE_EQ(canvas->GetMinScaleFactor(QRect(belowSecond, QSize(5, 5))), 1000000.0);
    // Spans x 1200 to 1399 and so crosses the border at 1280; both screens have scale 1.
    EXPECT_DOUBLE_EQ(canvas->GetMaxScaleFactor(QRect(1200, 10, 200, 10)), 1.0);

    auto user = std::make_shared<TestUser>(canvas);
    user->Activate();
    // The bounding rectangle grown by one on each side: 2304 + 2 by 800 + 2, starting at -1.
    EXPECT_EQ(user->scene->sceneRect(), QRectF(-1, -1, 2306, 802));
    user->Deactivate();
}

TEST_F(TwoScreensTest, ItemAtAGlobalPointShowsOnTheSecondScreen)
{
    TestWindowProcess backdrop({"--color", "#00ff00", "--geometry", "400x300+1300+50", "--override-redirect"});
    ASSERT_TRUE(backdrop.Ready());
    auto canvas = std::make_shared<DesktopView>();
    auto user = std::make_shared<TestUser>(canvas);
    user->scene->addRect(QRectF(1380, 100, 60, 60), Qt::NoPen, Qt::red);
    user->Activate();
    EXPECT_TRUE(QTest::qWaitFor([] { return NearColour(ShownAt(QPoint(1400, 120)), qRgb(255, 0, 0)); }, 5000));
    // Inside the backdrop but outside the item (x 1380 to 1439, y 100 to 159): the canvas must
    // leave the window beneath visible here.
    EXPECT_TRUE(NearColour(ShownAt(QPoint(1320, 300)), qRgb(0, 255, 0)));
    user->Deactivate();
}

// A still across both screens: the own window is left out, the part that no screen covers is
// opaque black. A snapshot keeps that moment while the windows change.
TEST_F(TwoScreensTest, StillsAndSnapshotAcrossBothScreens)
{
    TestWindowProcess blue({"--color", "#0000ff", "--geometry", "300x200+1150+600", "--override-redirect"});
    ASSERT_TRUE(blue.Ready());
    const std::unique_ptr<QWidget> own = Lumetra::Testing::ShowOwnWindow(QRect(1250, 650, 80, 80), Qt::yellow);
    ASSERT_TRUE(own);
    // The own window has to be on the screen over the blue one first; otherwise blue in the still
    // would not prove that it was left out.
    ASSERT_TRUE(QTest::qWaitFor([] { return NearColour(ShownAt(QPoint(1290, 690)), qRgb(255, 255, 0)); }, 5000));

    const auto live = std::make_shared<Korvel::Rv::ScreenshotTaker>();
    ASSERT_TRUE(live->CanTakeScreenshotWithoutAppWindows());
    const QRect rect(1100, 550, 400, 250); // reaches below DUMMY1's last row (767)
    const QImage still = live->TakeScreenshot(rect);
    ASSERT_EQ(still.size(), rect.size());
    EXPECT_TRUE(NearColour(still.pixel(190, 140), qRgb(0, 0, 255)));  // (1290, 690): under the own window
    EXPECT_EQ(still.pixel(350, 240), 0xFF000000u);              // (1450, 790): on no screen
    EXPECT_TRUE(EveryPixelOpaque(still));

    Korvel::Rv::SnapshotableScreenshotTaker snapshot(live);
    snapshot.TakeSnapshot();
    ASSERT_EQ(snapshot.GetScreensData().size(), 2u);
    EXPECT_TRUE(snapshot.GetScreensData()[0].primary);
    EXPECT_EQ(snapshot.GetScreensData()[1].nativeGeometry, kSecond);
    EXPECT_DOUBLE_EQ(snapshot.GetScreensData()[1].scale, 1.0);

    TestWindowProcess red({"--color", "#ff0000", "--geometry", "300x200+1150+600", "--override-redirect"});
    ASSERT_TRUE(red.Ready());
    // Waits on the live taker, not on the screen, where the own yellow window may cover this
    // point. Once live pictures show red, blue in the later one can only come from the snapshot.
    ASSERT_TRUE(QTest::qWaitFor([&] { return NearColour(live->TakeScreenshot(rect).pixel(190, 140), qRgb(255, 0, 0)); },
                                5000));
    const QImage frozen = snapshot.TakeScreenshot(rect);
    EXPECT_TRUE(NearColour(frozen.pixel(190, 140), qRgb(0, 0, 255)));
    EXPECT_TRUE(NearColour(frozen.pixel(100, 100), qRgb(0, 0, 255)));  // (1200, 650) from the primary's picture
    EXPECT_EQ(frozen.pixel(350, 240), 0xFF000000u);
    frozen.save(QStringLiteral("/tmp/lumetra-two-screens-frozen.png"));
}

// Switching DUMMY1 off rebuilds the canvas before control returns to the event loop; switching
// it on again rebuilds it 100 ms later. The user hears of both.
TEST_F(TwoScreensTest, ScreenRemovedRebuildsAtOnceAndAddedLater)
{
    auto canvas = std::make_shared<DesktopView>();
    auto user = std::make_shared<TestUser>(canvas);
    user->Activate();
    // Stays -1 if the signal never comes, which tells that case apart from a wrong number of
    // views.
    int viewsWhenRemoved = -1;
    // The views are counted inside the signal, so a rebuild put off to a later event would still
    // show 2 here.
    const QMetaObject::Connection removed =
        QObject::connect(qApp, &QGuiApplication::screenRemoved, [&] { viewsWhenRemoved = canvas->GetSubViews().size(); });

    ASSERT_TRUE(RunXrandr({"--output", "DUMMY1", "--off"}));
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::screens().size() == 1; }, 5000));
    // The lambda refers to locals of this test and has no context object that would end the
    // connection with them.
    QObject::disconnect(removed);
    EXPECT_EQ(viewsWhenRemoved, 1);
    EXPECT_EQ(canvas->GetSubViews().size(), 1);
    EXPECT_GE(user->geometryChanges, 2); // activation, then the rebuild
    EXPECT_EQ(canvas->GetGlobalBoundingRect(), kPrimary);

    const int changes = user->geometryChanges;
    // Puts DUMMY1 back at +1280+0, the layout that SetUp demands of tests run after this one in
    // the same process.
    ASSERT_TRUE(RunXrandr({"--output", "DUMMY1", "--auto", "--right-of", "DUMMY0"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return canvas->GetSubViews().size() == 2; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return canvas->GetGlobalBoundingRect() == QRect(0, 0, 2304, 800); }, 5000));
    EXPECT_GT(user->geometryChanges, changes);
    EXPECT_TRUE(canvas->IsVisible());
    EXPECT_EQ(canvas->GetSubViews().first()->objectName(), QStringLiteral("ScreenView_1"));
    user->Deactivate();
}
}
