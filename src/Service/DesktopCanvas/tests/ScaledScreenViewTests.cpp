// A process scaled by Qt (QT_SCALE_FACTOR=2): views report the screen's pixel ratio and read
// their own rendering at device pixels.

#include "TestUser.h"

#include "DesktopCanvas/DesktopView.h"
#include "DesktopCanvas/ScreenView.h"

#include <QGraphicsRectItem>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::DesktopCanvas;

TEST(ScaledScreenViewTest, ScaleFactorTwoAndPixelsReadAtTwiceTheCoordinates)
{
    auto canvas = std::make_shared<DesktopView>();
    auto user = std::make_shared<TestUser>(canvas);
    user->Activate();
    ScreenView* view = canvas->GetSubViews().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    EXPECT_DOUBLE_EQ(view->GetScaleFactor(), 2.0);
    EXPECT_DOUBLE_EQ(canvas->GetMaxScaleFactor(), 2.0);
    EXPECT_DOUBLE_EQ(canvas->GetScaleFactor(QPoint(5, 5)), 2.0);
    // The scene rectangle's margin is the largest scale factor.
    EXPECT_EQ(user->scene->sceneRect(), QRectF(canvas->GetSceneBoundingRect().adjusted(-2, -2, 2, 2)));

    // A one-unit line at x = 20 covers device columns 40 and 41; the unit next to it is empty.
    user->scene->addRect(QRectF(20, 0, 1, 50), Qt::NoPen, QColor(0, 0, 255, 200));
    view->repaint();
    const QPoint line = view->mapToGlobal(QPoint(20, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->GetPixelColor(line).alpha() == 200; }));
    EXPECT_EQ(view->GetPixelColor(view->mapToGlobal(QPoint(21, 10))).alpha(), 0);
    EXPECT_EQ(view->GetPixelColor(view->mapToGlobal(QPoint(19, 10))).alpha(), 0);
    user->Deactivate();
}
}
