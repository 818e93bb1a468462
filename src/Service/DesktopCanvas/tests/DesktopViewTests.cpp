/*
 * Checks a desktop canvas that puts one view on each screen and shows the scene of the user that
 * currently holds it. Most cases activate a TestUser on a fresh canvas, then read the result from
 * both sides: the views, cursor and visibility of the canvas, and the notification counter of the
 * user. Rebuilds are provoked by emitting the primary screen's geometryChanged signal by hand and
 * awaited in the event loop. The expected rectangles and factors hold for a single screen with
 * scale factor 1 whose origin is 0,0.
 */
#include "TestUser.h"

#include "DesktopCanvas/DesktopView.h"
#include "DesktopCanvas/Registrator.h"
#include "DesktopCanvas/ScreenView.h"

#include <Hypodermic/Hypodermic.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::DesktopCanvas;

class DesktopViewTest : public testing::Test
{
protected:
    std::shared_ptr<DesktopView> canvas = std::make_shared<DesktopView>();
    // Read while the fixture is constructed, so a QGuiApplication with at least one screen must
    // exist before the tests run.
    QRect screen = QGuiApplication::primaryScreen()->geometry();
};

TEST(DesktopCanvasRegistrationTest, OneCanvasServesBothInterfaces)
{
    const std::shared_ptr<Hypodermic::Container> container = Register().build();
    const auto view = container->resolve<IDesktopView>();
    ASSERT_TRUE(view);
    // The cast gives both pointers one type, so equal addresses mean one shared object behind the
    // two interfaces.
    EXPECT_EQ(static_cast<IPaintDevice*>(view.get()), container->resolve<IPaintDevice>().get());
    EXPECT_EQ(view, container->resolve<IDesktopView>());
}

TEST_F(DesktopViewTest, ViewPerScreenNamedFromOneAndStartingHidden)
{
    const QList<ScreenView*> views = canvas->GetSubViews();
    // Fatal on mismatch, because first() below must not be called on an empty list.
    ASSERT_EQ(views.size(), QGuiApplication::screens().size());
    EXPECT_EQ(views.first()->objectName(), QStringLiteral("ScreenView_1"));
    EXPECT_EQ(views.first()->geometry(), screen);
    EXPECT_FALSE(canvas->IsVisible());
    EXPECT_EQ(canvas->GetGlobalBoundingRect(), screen);
    EXPECT_EQ(canvas->GetSceneBoundingRect(), screen);
    EXPECT_EQ(canvas->GetSubViewGlobalRects(), std::list<QRect>{screen});
}

TEST_F(DesktopViewTest, MappingAndScaleQueries)
{
    EXPECT_EQ(canvas->MapGlobalToScene(QRect(0, 0, 10, 10)), QRect(0, 0, 10, 10));
    EXPECT_EQ(canvas->MapSceneToGlobal(QPoint(17, 23)), QPoint(17, 23));
    // right() is left + width - 1, so on a 1920 wide screen x is 1919 + 500 = 2419, which no view
    // covers.
    const QPoint offScreen(screen.right() + 500, 10);
    EXPECT_EQ(canvas->MapGlobalToScene(offScreen), offScreen); // through the primary screen's view
    EXPECT_DOUBLE_EQ(canvas->GetScaleFactor(offScreen), 1.0);
    EXPECT_DOUBLE_EQ(canvas->GetScaleFactor(QPoint(5, 5)), 1.0);
    const QRect offRect(offScreen, QSize(10, 10));
    // Unlike the point query above, which falls back to 1.0, a rectangle that meets no view yields
    // 0 as maximum and 1000000 as minimum. Callers must not take these for real factors.
    EXPECT_DOUBLE_EQ(canvas->GetMaxScaleFactor(offRect), 0.0);
    EXPECT_DOUBLE_EQ(canvas->GetMinScaleFactor(offRect), 1000000.0);
    EXPECT_DOUBLE_EQ(canvas->GetMaxScaleFactor(), 1.0);
    // Two separate squares: mapping only the bounding rectangle 0,0,25,25 would fail the
    // comparison.
    const QRegion region = QRegion(0, 0, 5, 5) + QRegion(20, 20, 5, 5);
    EXPECT_EQ(canvas->MapGlobalToScene(region), region);
}

TEST_F(DesktopViewTest, ActivationHandsTheSceneOverAndResetsModes)
{
    auto first = std::make_shared<TestUser>(canvas);
    ScreenView* view = canvas->GetSubViews().first();
    auto staysAbove = [view] { return view->findChild<QObject*>("Korvel_Rv_UI_Util_StaysOnTopHelper") != nullptr; };
    // Modes are changed before a user is attached, so that Activate has something to reset.
    canvas->SetTransparentForMouseEvents(false);
    canvas->SetStaysAboveOnTop(true);
    EXPECT_TRUE(staysAbove());
    canvas->SetDefaultCursor(QCursor(Qt::CrossCursor));
    first->Activate();
    // No event loop runs in the test between Activate and this check, so the helper must be gone
    // from the view's children when Activate returns.
    EXPECT_FALSE(staysAbove());
    EXPECT_TRUE(first->IsActive());
    EXPECT_TRUE(canvas->IsVisible());
    EXPECT_EQ(canvas->GetDefaultCursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(canvas->GetSubViews().first()->scene(), first->scene.get());
    // The scene rectangle is the screens with a margin of the largest scale factor.
    EXPECT_EQ(first->scene->sceneRect(), QRectF(screen.adjusted(-1, -1, 1, 1)));
    // The first activation changes the scene rectangle, which counts as one notification.
    EXPECT_EQ(first->geometryChanges, 1);

    // The same user again: modes stay, no notification while the rectangle stays.
    canvas->SetDefaultCursor(QCursor(Qt::CrossCursor));
    canvas->SetUser(first);
    EXPECT_EQ(canvas->GetDefaultCursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(first->geometryChanges, 1);

    // A second user takes over; the first is not told.
    auto second = std::make_shared<TestUser>(canvas);
    second->Activate();
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(canvas->GetSubViews().first()->scene(), second->scene.get());
    EXPECT_EQ(canvas->GetDefaultCursor().shape(), Qt::ArrowCursor);

    // The views let go of the scene, but the user still owns it.
    second->Deactivate();
    EXPECT_FALSE(canvas->GetUser());
    EXPECT_EQ(canvas->GetSubViews().first()->scene(), nullptr);
    EXPECT_FALSE(canvas->IsVisible());
}

TEST_F(DesktopViewTest, UserWithoutSceneIsStillToldOfRebuilds)
{
    auto user = std::make_shared<TestUser>(canvas, false);
    user->Activate();
    EXPECT_EQ(canvas->GetSubViews().first()->scene(), nullptr);
    // Activation notifies a user with a scene once, but here there is no scene rectangle to
    // change.
    EXPECT_EQ(user->geometryChanges, 0);
    // The rectangle is the current one: the signal alone causes the rebuild, even if the geometry
    // is the same.
    emit QGuiApplication::primaryScreen()->geometryChanged(screen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return user->geometryChanges == 1; }, 5000));
    EXPECT_TRUE(canvas->IsVisible()); // the new views are shown again
}

// Each change signal starts its own rebuild; none are merged.
TEST_F(DesktopViewTest, EveryGeometrySignalRebuilds)
{
    auto user = std::make_shared<TestUser>(canvas);
    user->Activate();
    // Activation has already notified once, so the rebuilds are counted from this baseline.
    const int before = user->geometryChanges;
    for (int i = 0; i < 3; ++i)
        emit QGuiApplication::primaryScreen()->geometryChanged(screen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return user->geometryChanges == before + 3; }, 5000));
    // Leaves time for a surplus fourth notification, which the wait above would not notice.
    QTest::qWait(150);
    EXPECT_EQ(user->geometryChanges, before + 3);
    EXPECT_EQ(canvas->GetSubViews().size(), QGuiApplication::screens().size());
}

TEST_F(DesktopViewTest, ExpiredUserCountsAsNone)
{
    auto user = std::make_shared<TestUser>(canvas);
    user->Activate();
    // This was the last owner, so an empty GetUser shows that the canvas does not keep its user
    // alive.
    user.reset();
    EXPECT_FALSE(canvas->GetUser());
}

TEST(AbstractUserTest, NeedsACanvasAndASharedOwner)
{
    try
    {
        TestUser user(nullptr);
        FAIL() << "a null canvas was accepted";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
    }
    auto canvas = std::make_shared<DesktopView>();
    // Lives on the stack without a shared_ptr owner, so Activate cannot obtain a shared pointer to
    // it and throws before the canvas is changed.
    TestUser unshared(canvas);
    EXPECT_THROW(unshared.Activate(), std::bad_weak_ptr);
    EXPECT_FALSE(canvas->GetUser());
    EXPECT_FALSE(canvas->IsVisible());
}
}
