// A translucent window without a compositing manager is cut to what it paints (alpha 91 and
// more); a compositing manager that starts gives it its whole shape back, and one that ends
// brings the cut back.

#include "Korvel/Util/AutoMask.h"

#include "Native/Testing/XServerFixture.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
using Korvel::Util::AutoMaskHelper;

class PaintedWindow : public QWidget
{
public:
    PaintedWindow()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setGeometry(100, 100, 200, 100);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(10, 10, 20, 20), QColor(255, 0, 0, 91));
        painter.fillRect(QRect(50, 10, 20, 20), QColor(255, 0, 0, 90));
    }
};

TEST(AutoMaskX11Test, ShapeFollowsPaintsAndTheCompositingManager)
{
    Native::Testing::XServerFixture server;
    if (!server.DisplayAvailable())
        GTEST_SKIP() << "no X server";
    ASSERT_FALSE(Korvel::Util::IsCompositingManagerRunning());
    PaintedWindow window;
    AutoMaskHelper* helper = AutoMaskHelper::Attach(&window);
    EXPECT_EQ(AutoMaskHelper::Attach(&window), helper);
    EXPECT_TRUE(helper->IsMasking());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return helper->AppliedShape() == QRegion(10, 10, 20, 20); }, 5000))
        << helper->AppliedShape().boundingRect().x();

    helper->SetOpaque(true);
    EXPECT_EQ(helper->AppliedShape(), QRegion(0, 0, 200, 100));
    helper->SetOpaque(false);
    EXPECT_EQ(helper->AppliedShape(), QRegion(10, 10, 20, 20));

    // Hidden while opaque, shown again: the shape comes from the new paint, not the old picture.
    helper->SetOpaque(true);
    window.hide();
    helper->SetOpaque(false);
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return helper->AppliedShape() == QRegion(10, 10, 20, 20); }, 5000));

    ASSERT_TRUE(server.StartCompositor());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !helper->IsMasking(); }, 5000));
    EXPECT_EQ(helper->AppliedShape(), QRegion(0, 0, 200, 100));
    server.StopCompositor();
    EXPECT_TRUE(QTest::qWaitFor([&] { return helper->IsMasking(); }, 5000));
    window.update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return helper->AppliedShape() == QRegion(10, 10, 20, 20); }, 5000));
}
}
