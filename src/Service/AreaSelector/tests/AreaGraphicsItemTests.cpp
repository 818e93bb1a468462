// The frame item: bounds, marker places, the hit-test table, blinking, expansion requests and
// the decorations.

#include "FakeCanvas.h"

#include "AreaSelector/AreaGraphicsEffects.h"
#include "AreaSelector/AreaGraphicsItem.h"
#include "AreaSelector/DesktopAreaSelectorStyle.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;

// Each test gets its own area of 200 x 100 at scene point (100, 100), so its edges lie at x 100
// and 300 and at y 100 and 200. The expected points and rectangles below are worked out from those
// four numbers unless a test calls SetRect again.
class AreaGraphicsItemTest : public testing::Test
{
protected:
    AreaGraphicsItemTest()
    {
        // The scene takes ownership here and deletes the item in its destructor, which is why the
        // fixture has no delete. The members style and canvas are declared before scene and so
        // outlive it.
        scene.addItem(item);
        item->SetRect(QRectF(100, 100, 200, 100));
    }

    // Tests the bounding rectangle of each visible direct child in scene coordinates and returns
    // the first hit, or null. Hidden children do not count, so a non-null answer also proves that
    // the marker is shown.
    QGraphicsItem* ChildAt(const QPointF& scenePoint) const
    {
        for (QGraphicsItem* child : item->childItems())
            if (child->isVisible() && child->mapRectToScene(child->boundingRect()).contains(scenePoint))
                return child;
        return nullptr;
    }

    std::shared_ptr<DesktopAreaSelectorStyle> style = std::make_shared<DesktopAreaSelectorStyle>();
    std::shared_ptr<FakeCanvas> canvas = std::make_shared<FakeCanvas>();
    QGraphicsScene scene;
    AreaGraphicsItem* item = new AreaGraphicsItem(style, canvas);
};

TEST_F(AreaGraphicsItemTest, NullCollaboratorsAreRefused)
{
    EXPECT_THROW(AreaGraphicsItem(nullptr, canvas), std::logic_error);
    EXPECT_THROW(AreaGraphicsItem(style, nullptr), std::logic_error);
}

TEST_F(AreaGraphicsItemTest, BoundsMarkersAndHandle)
{
    // The item's own origin is the area's top-left corner, and the bounds reach 8 beyond the area
    // on each side: 200 + 16 = 216 and 100 + 16 = 116.
    EXPECT_EQ(item->boundingRect(), QRectF(-8, -8, 216, 116));
    EXPECT_EQ(item->mapRectToScene(item->boundingRect()), QRectF(92, 92, 216, 116));
    // The markers sit on the middle of the 4-pixel frame, 2 outside the area: x 98 for the left
    // side, y 98 for the top, (302, 202) for the bottom-right corner.
    EXPECT_NE(ChildAt(QPointF(98, 150)), nullptr);
    EXPECT_NE(ChildAt(QPointF(200, 98)), nullptr);
    EXPECT_NE(ChildAt(QPointF(302, 202)), nullptr);
    QGraphicsItem* handle = ChildAt(QPointF(200, 150));
    ASSERT_NE(handle, nullptr);
    // The handle is 50 x 50 about the area's centre (200, 150), hence 200 - 25 = 175 and 150 - 25
    // = 125.
    EXPECT_EQ(handle->mapRectToScene(handle->boundingRect()), QRectF(175, 125, 50, 50));
}

TEST_F(AreaGraphicsItemTest, HitTestTable)
{
    // Points are in scene coordinates. Several rows come in pairs that pin a border: at x 250 the
    // bottom zone holds y 201 and 202, but neither 200 nor 203. The point (150, 150) is inside the
    // area but off the handle, so it hits nothing.
    struct Case
    {
        QPointF point;
        RectSide side;
    };
    const Case cases[] = {
        {{200, 150}, RectSide::Center}, {{98, 150}, RectSide::Left},     {{96, 120}, RectSide::Left},
        {{96, 96}, RectSide::TopLeft},  {{300, 120}, RectSide::Right},   {{250, 201}, RectSide::Bottom},
        {{250, 202}, RectSide::Bottom}, {{250, 200}, RectSide::None},    {{250, 203}, RectSide::None},
        {{150, 150}, RectSide::None},   {{309, 150}, RectSide::None},    {{250, 97}, RectSide::Top},
        {{302, 202}, RectSide::BottomRight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item->GetSideForPoint(c.point), c.side) << c.point.x() << "," << c.point.y();

    // Freezing takes away the centre handle but leaves the sides hit-testable.
    item->Freeze(true);
    EXPECT_EQ(item->GetSideForPoint(QPointF(200, 150)), RectSide::None);
    EXPECT_EQ(item->GetSideForPoint(QPointF(96, 120)), RectSide::Left);
    item->Freeze(false);

    // Blinking: a one-pixel band has no bottom zone.
    item->EnableBlinking(true);
    item->Freeze(true);
    EXPECT_EQ(item->GetSideForPoint(QPointF(250, 201)), RectSide::None);
    EXPECT_EQ(item->GetSideForPoint(QPointF(99, 250)), RectSide::None);
    EXPECT_EQ(item->GetSideForPoint(QPointF(99, 150)), RectSide::Left);
    item->Freeze(false);
    item->EnableBlinking(false);

    // With a scale factor above 1 the right zone begins at the right edge itself.
    canvas->scale = 2.0;
    EXPECT_EQ(item->GetSideForPoint(QPointF(299, 120)), RectSide::None);
    EXPECT_EQ(item->GetSideForPoint(QPointF(300, 120)), RectSide::Right);
    // The same point was outside the bottom zone at scale 1, so the zones widen with the canvas's
    // scale factor.
    EXPECT_EQ(item->GetSideForPoint(QPointF(250, 203)), RectSide::Bottom);
    canvas->scale = 1.0;
    // At scale 1 the right zone starts one pixel inside the edge at 300: 299 still hits, 298.5
    // does not.
    EXPECT_EQ(item->GetSideForPoint(QPointF(299, 120)), RectSide::Right);
    EXPECT_EQ(item->GetSideForPoint(QPointF(298.5, 120)), RectSide::None);
}

TEST_F(AreaGraphicsItemTest, SmallAreasShrinkTheHandleAndMovesKeepTheChildren)
{
    item->SetRect(QRectF(10, 10, 20, 30));
    QGraphicsItem* handle = ChildAt(QPointF(20, 25));
    ASSERT_NE(handle, nullptr);
    // The shorter side decides: 20 / 50 = 0.4, where the height would have given 0.6.
    EXPECT_DOUBLE_EQ(handle->scale(), 0.4);
    EXPECT_EQ(handle->pos(), QPointF(10, 15));
    const QPointF markerPos = handle->pos();
    // With an unchanged size only the item itself moves. The children keep their positions
    // relative to it.
    item->SetRect(QRectF(500, 400, 20, 30));
    EXPECT_EQ(item->pos(), QPointF(500, 400));
    EXPECT_EQ(handle->pos(), markerPos);
    // A rectangle with negative extents is normalized: 600 - 100 = 500 and 500 - 50 = 450 become
    // the top-left corner.
    item->SetRect(QRectF(600, 500, -100, -50));
    EXPECT_EQ(item->GetRect(), QRectF(500, 450, 100, 50));
}

TEST_F(AreaGraphicsItemTest, BlinkingTogglesAndResets)
{
    style->blinkingTimeout = 20;
    item->EnableBlinking(true);
    EXPECT_EQ(item->GetBlinkingColor(), style->firstBlinkingColor);
    EXPECT_TRUE(QTest::qWaitFor([&] { return item->GetBlinkingColor() == style->secondBlinkingColor; }, 5000));
    // Blinking stopped in its second colour, so this shows that disabling goes back to the first
    // one at once.
    item->EnableBlinking(false);
    EXPECT_EQ(item->GetBlinkingColor(), style->firstBlinkingColor);
    // Runs the event loop a little longer, so that a toggle still pending would show.
    QTest::qWait(60);
    EXPECT_EQ(item->GetBlinkingColor(), style->firstBlinkingColor);
}

TEST_F(AreaGraphicsItemTest, DoubleClickOnASideMarkerAsksForExpansion)
{
    std::vector<AreaGraphicsItem::ExpandDirection> requests;
    QObject::connect(item, &AreaGraphicsItem::ExpandRequested,
                     [&](AreaGraphicsItem::ExpandDirection direction) { requests.push_back(direction); });
    const auto doubleClick = [&](const QPointF& at) {
        // Sending an event directly needs a QObject, which a plain QGraphicsItem is not, hence the
        // cast. The event bypasses the scene's own delivery and reaches just this marker.
        auto* marker = dynamic_cast<QGraphicsObject*>(ChildAt(at));
        ASSERT_NE(marker, nullptr);
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
        event.setButton(Qt::LeftButton);
        event.setScenePos(at);
        QCoreApplication::sendEvent(marker, &event);
    };
    doubleClick(QPointF(200, 202));
    // A corner marker belongs to two sides and asks for nothing, so the list must hold the single
    // request of the bottom marker.
    doubleClick(QPointF(302, 98));
    EXPECT_EQ(requests, std::vector<AreaGraphicsItem::ExpandDirection>{AreaGraphicsItem::Bottom});
}

TEST_F(AreaGraphicsItemTest, DecorationsFollowTheArea)
{
    auto* shadow = new GraphicsEffectShadowAroundArea(style);
    item->SetAreaEffect(shadow);
    EXPECT_EQ(item->GetAreaEffect(), shadow);
    // The effect receives the area's rectangle when it is attached, without waiting for the next
    // SetRect.
    EXPECT_EQ(shadow->GetRect(), QRectF(100, 100, 200, 100));
    item->SetRect(QRectF(50, 60, 70, 80));
    EXPECT_EQ(shadow->GetRect(), QRectF(50, 60, 70, 80));
    // The shadow reaches 85 beyond the given rectangle on each side: 70 + 170 = 240 and 80 + 170 =
    // 250.
    EXPECT_EQ(shadow->boundingRectFor(QRectF(0, 0, 70, 80)), QRectF(-85, -85, 240, 250));

    scene.setSceneRect(0, 0, 1280, 800);
    auto* fill = new GraphicsEffectFillWholeScreen(style, &scene);
    item->SetAreaEffect(fill);
    // The area's item coordinates are (0, 0, 70, 80): the scene rect moves with them.
    EXPECT_EQ(fill->boundingRectFor(QRectF(-8, -8, 86, 96)), QRectF(-50, -60, 1280, 800));
    item->SetAreaEffect(nullptr);
    EXPECT_EQ(item->GetAreaEffect(), nullptr);
}

TEST_F(AreaGraphicsItemTest, PaintedFrameAndNullHandlePicture)
{
    scene.setSceneRect(0, 0, 400, 300);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the alpha checks below need a transparent start.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Source and target rectangles are equal, so a pixel's coordinates are its scene coordinates.
    scene.render(&painter, QRectF(0, 0, 400, 300), QRectF(0, 0, 400, 300));
    painter.end();
    // 4 pixels of "#fbb84b" just outside the area, nothing inside but the grey handle.
    EXPECT_EQ(QColor(image.pixel(97, 120)), QColor(0xfb, 0xb8, 0x4b));
    EXPECT_EQ(QColor(image.pixel(302, 120)), QColor(0xfb, 0xb8, 0x4b));
    // The left band covers x 96 to 99, so 95 is the first column outside it, and 120 lies inside
    // the area away from the handle.
    EXPECT_EQ(qAlpha(image.pixel(95, 120)), 0);
    EXPECT_EQ(qAlpha(image.pixel(120, 120)), 0);
    EXPECT_EQ(QColor(image.pixel(200, 150)), QColor(Qt::lightGray));
}
}
