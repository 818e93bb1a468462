/*
 * Checks the integer geometry of the lasso and the placement of its handle button. The segment and
 * polygon tests compare tables of small, hand-checkable figures with the helpers' results, then
 * repeat checks on scaled and shifted copies, where 32-bit products would overflow. The handle
 * tests call FixPositionBtn without a scene, without a view and at different zooms, and compare
 * the item's scene rectangle with the one Box computes.
 */
#include <Korvel/VovudEro/PicKitUtil/Custom/PointButtonItem.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace
{
using Korvel::VovudEro::PointButtonItem;
using Korvel::VovudEro::Helper::Segment;
namespace Helper = Korvel::VovudEro::Helper;

struct CrossingCase
{
    const char* name;
    Segment first;
    Segment second;
    // Empty when the segments share no single point.
    std::optional<QPoint> meet;
};

// Every case is also run with its coordinates scaled to about 2^20 (and moved there), where the
// products of coordinates no longer fit 32 bits.
const int FAR = 1 << 20;

Segment Scaled(const Segment& s, int k, QPoint shift)
{
    // Scaling both ends alike and then shifting them keeps crossings and containment, so an
    // expected point p simply becomes p * k + shift.
    return Segment(s.start * k + shift, s.End() * k + shift);
}

TEST(PicKitUtilLassoGeometry, SegmentsMeetWhereTheyCrossOrTouchAndNeverWhenParallel)
{
    // Touching counts as meeting. Collinear segments that overlap do not meet, as they have no
    // single common point.
    const CrossingCase cases[] = {
        {"a cross", {{0, 0}, {10, 0}}, {{5, -5}, {5, 5}}, QPoint(5, 0)},
        {"touching at an end", {{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, QPoint(10, 0)},
        {"an end on the other's middle", {{0, 0}, {10, 0}}, {{4, 0}, {4, 9}}, QPoint(4, 0)},
        {"a slanted cross", {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, QPoint(5, 5)},
        {"apart", {{0, 0}, {10, 0}}, {{20, -5}, {20, 5}}, std::nullopt},
        {"the line crosses, the segment does not", {{0, 0}, {10, 0}}, {{5, 1}, {5, 9}}, std::nullopt},
        {"parallel", {{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}, std::nullopt},
        {"collinear and overlapping", {{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}, std::nullopt},
    };
    for (const auto& c : cases)
    {
        // The far pass uses k = 65536 and a shift of 524288, so the meeting point (5, 0) becomes
        // (851968, 524288). A length of 10 grows to 655360, whose square is about 4.3e11.
        for (const auto& [k, shift] : {std::pair{1, QPoint()}, std::pair{FAR / 16, QPoint(FAR / 2, FAR / 2)}})
        {
            SCOPED_TRACE(std::string(c.name) + (k == 1 ? "" : ", far out"));
            const auto [meet, where] = Scaled(c.first, k, shift) & Scaled(c.second, k, shift);
            EXPECT_EQ(meet, c.meet.has_value());
            // Without a meeting the point is (0, 0), whatever the shift. As (0, 0) can also be a
            // real crossing, callers have to look at the flag.
            EXPECT_EQ(where, c.meet ? *c.meet * k + shift : QPoint(0, 0));
            // The side values of the second segment's ends keep their signs.
            const auto sides = Scaled(c.first, k, shift)[Scaled(c.second, k, shift)];
            const auto plainSides = c.first[c.second];
            EXPECT_EQ(sides.first > 0, plainSides.first > 0);
            EXPECT_EQ(sides.second < 0, plainSides.second < 0);
        }
    }
}

TEST(PicKitUtilLassoGeometry, EndsAndContainment)
{
    struct Case
    {
        Segment segment;
        QPoint point;
        bool isEnd;
        bool contains;
    };
    // Both ends belong to the segment. The reversed ones check that direction does not matter, and
    // (11, 11) lies on the line but past the end.
    const Case cases[] = {
        {{{0, 0}, {10, 0}}, {0, 0}, true, true},
        {{{0, 0}, {10, 0}}, {10, 0}, true, true},
        {{{0, 0}, {10, 0}}, {5, 0}, false, true},
        {{{0, 0}, {10, 0}}, {11, 0}, false, false},
        {{{0, 0}, {10, 0}}, {-1, 0}, false, false},
        {{{0, 0}, {10, 0}}, {5, 1}, false, false},
        {{{10, 10}, {0, 0}}, {5, 5}, false, true},
        {{{10, 10}, {0, 0}}, {11, 11}, false, false},
        {{{0, 10}, {0, 0}}, {0, 3}, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(c.segment.IsEnd(c.point), c.isEnd);
        EXPECT_EQ(c.segment.Contains(c.point), c.contains);
        const Segment far = Scaled(c.segment, FAR / 16, QPoint(FAR, FAR));
        EXPECT_EQ(far.Contains(c.point * (FAR / 16) + QPoint(FAR, FAR)), c.contains);
    }
    // The operator gives the point at a fraction of the way: half of (10, 4) is (5, 2).
    EXPECT_EQ((Segment({0, 0}, {10, 4}) >> 0.5), QPoint(5, 2));
    // True for parallel segments, opposite directions included: (10, 4) and (-5, -2) give 10 * -2
    // - 4 * -5 = 0.
    EXPECT_TRUE(Segment({0, 0}, {10, 4}) || Segment({3, 3}, {-2, 1}));
}

TEST(PicKitUtilLassoGeometry, AreaAndOrientationAlsoFarOut)
{
    struct Case
    {
        const char* name;
        QPolygon polygon;
        // Twice the signed area, which stays a whole number: the 10 x 10 square gives 200 in size.
        // With y pointing down, clockwise on screen is negative.
        std::int64_t area2;
    };
    const Case cases[] = {
        {"clockwise on screen", QPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), -200},
        {"counter-clockwise on screen", QPolygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 200},
        {"one point", QPolygon({{7, 3}}), 0},
        {"no points", QPolygon(), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Helper::GetPolygonArea2(c.polygon), c.area2);
        // True means clockwise on screen; a polygon without area gives false.
        EXPECT_EQ(Helper::GetPolygonOrientation(c.polygon), c.area2 < 0);
        const std::int64_t k = FAR / 8;
        QPolygon far;
        for (const QPoint& p : c.polygon)
            far.append(p * int(k) + QPoint(FAR, FAR));
        // The shift leaves the area alone and the scale enters squared: 200 * 131072 * 131072 is
        // about 3.4e12, which needs the 64-bit type.
        EXPECT_EQ(Helper::GetPolygonArea2(far), c.area2 * k * k);
        EXPECT_EQ(Helper::GetPolygonOrientation(far), c.area2 < 0);
    }
}

TEST(PicKitUtilLassoGeometry, CheckBoundsUsesOnlyTheRectanglesSize)
{
    // The corner (40, 30) must have no effect: points are clamped to 0..99 and 0..49, so (150, -1)
    // becomes (99, 0) and (100, 50) becomes (99, 49).
    const QRect rect(40, 30, 100, 50);
    const std::pair<QPoint, QPoint> cases[] = {
        {{-3, 70}, {0, 49}}, {{150, -1}, {99, 0}}, {{5, 5}, {5, 5}}, {{100, 50}, {99, 49}}, {{99, 49}, {99, 49}}};
    for (const auto& [point, clamped] : cases)
    {
        QPoint p = point;
        // The point is changed in place and returned by reference, hence the copy of the const
        // table entry.
        EXPECT_EQ(&Helper::CheckBounds(p, rect), &p);
        EXPECT_EQ(p, clamped);
    }
}

TEST(PicKitUtilLassoGeometry, PointOrderSortsLeftToRightThenTopToBottom)
{
    Helper::PointComparer before;
    EXPECT_TRUE(before({1, 9}, {2, 0}));
    EXPECT_TRUE(before({1, 0}, {1, 1}));
    // Equal points must compare false, as the ordered containers and sorts of the standard library
    // require.
    EXPECT_FALSE(before({1, 1}, {1, 1}));
}

// The handle's box in the scene: centred on `centre`, `size` scaled by `scale`.
QRectF Box(QPointF centre, QSizeF size, double scale)
{
    return QRectF(centre - QPointF(size.width(), size.height()) * scale / 2, size * scale);
}

TEST(PicKitUtilLassoGeometry, HandleIsCentredAndScaledAgainstTheFirstViewsZoom)
{
    QGraphicsScene scene(0, 0, 1000, 800);
    // Allocated with new because addItem hands the item over to the scene, which deletes it.
    PointButtonItem* button = new PointButtonItem(nullptr);
    scene.addItem(button);
    const QSizeF size = button->size();
    ASSERT_EQ(size, QSizeF(button->widget()->size()));

    // No view: placed unscaled.
    Helper::FixPositionBtn({600, 100}, button);
    EXPECT_EQ(button->sceneBoundingRect(), Box({600, 100}, size, 1));

    QGraphicsView view(&scene);
    view.scale(3, 3);
    Helper::FixPositionBtn({600, 100}, button);
    // A third of the size; right of or below the scene's centre the handle moves to the far side
    // of its source pixel.
    EXPECT_EQ(button->sceneBoundingRect(), Box({601, 100}, size, 1.0 / 3));
    Helper::FixPositionBtn({100, 700}, button);
    EXPECT_EQ(button->sceneBoundingRect(), Box({100, 701}, size, 1.0 / 3));

    view.resetTransform();
    Helper::FixPositionBtn({600, 700}, button);
    // At zoom 1 there is no shift, although both coordinates lie beyond the centre. The scale is
    // back at 1, so it is set anew and not multiplied onto the earlier third.
    EXPECT_EQ(button->sceneBoundingRect(), Box({600, 700}, size, 1));
}

TEST(PicKitUtilLassoGeometry, HandleWithoutSceneIsPlacedUnscaled)
{
    // On the stack, as no scene takes ownership of it here.
    PointButtonItem button(nullptr);
    Helper::FixPositionBtn({50, 60}, &button);
    EXPECT_EQ(button.sceneBoundingRect(), Box({50, 60}, button.size(), 1));
    EXPECT_EQ(button.scale(), 1.0);
}
}
