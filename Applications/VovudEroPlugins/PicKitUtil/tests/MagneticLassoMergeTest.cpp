// The magnetic lasso's geometry without a view: cutting self-crossing outlines into loops, merging
// the outlines of a selection through a real mask and contour search, and one step of the edge
// following over a real planar work frame.

#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoMagnet.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoMerge.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoSectioning.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/IFactoryDataVideo.h>

#include <gtest/gtest.h>

#include <QPolygon>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Korvel;
using namespace Korvel::VovudEro;
using PointSet = std::set<QPoint, Helper::PointComparer>;

namespace
{
void StartMediaCore()
{
    static const bool started = [] {
        Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
        Core::CoreManager::Instance().WaitUntilInitialized();
        return true;
    }();
    (void)started;
}

Conf::FrameInfo Size(std::uint32_t width, std::uint32_t height)
{
    Conf::FrameInfo info;
    info.width = width;
    info.height = height;
    info.aspectX = info.aspectY = 1;
    return info;
}

boost::intrusive_ptr<Proc::IDataVideo> NewFrame(int format, std::uint32_t width, std::uint32_t height)
{
    StartMediaCore();
    return Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(PixFmt(format), Size(width, height));
}

// A GRAY8 frame whose byte at (x, y) is value(x, y).
boost::intrusive_ptr<Proc::IDataVideo> GreyFrame(std::uint32_t width, std::uint32_t height,
                                                 const std::function<std::uint8_t(int, int)>& value)
{
    auto frame = NewFrame(8, width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            frame->GetPlane(0).GetRow(y)[x] = value(static_cast<int>(x), static_cast<int>(y));
    return frame;
}

QPolygon Square(int left, int top, int right, int bottom)
{
    return QPolygon({QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)});
}

LassoMerge::Outline Added(const QPolygon& points)
{
    return {points, points, false};
}

LassoMerge::Outline CutOut(const QPolygon& points)
{
    return {points, points, true};
}

PointSet SetOf(const QPolygon& polygon)
{
    return PointSet(polygon.begin(), polygon.end());
}
}

TEST(PicKitUtilMagneticLassoSectionTest, SplitsCrossingOutlinesIntoLoops)
{
    // A plain square is one loop with its own winding and no crossing.
    QPolygon square = Square(0, 0, 10, 10);
    const auto plain = LassoSectioning::PolygonSection(square, false);
    EXPECT_TRUE(plain.first.isEmpty());
    ASSERT_EQ(plain.second.size(), 1u);
    EXPECT_EQ(plain.second[0].first, Square(0, 0, 10, 10));
    EXPECT_EQ(plain.second[0].second, Helper::GetPolygonOrientation(Square(0, 0, 10, 10)));

    // A figure-eight gets its crossing on both diagonals and splits into two loops of opposite
    // winding, the one winding like the given orientation first.
    for (const bool orientation : {true, false})
    {
        QPolygon eight({QPoint(0, 0), QPoint(10, 10), QPoint(10, 0), QPoint(0, 10)});
        const auto sections = LassoSectioning::PolygonSection(eight, orientation);
        EXPECT_EQ(eight, QPolygon({QPoint(0, 0), QPoint(5, 5), QPoint(10, 10), QPoint(10, 0), QPoint(5, 5), QPoint(0, 10)}));
        EXPECT_EQ(sections.first, QPolygon({QPoint(5, 5)}));
        ASSERT_EQ(sections.second.size(), 2u);
        EXPECT_EQ(sections.second[0].second, orientation);
        EXPECT_NE(sections.second[0].second, sections.second[1].second);
        EXPECT_EQ(SetOf(sections.second[0].first).count(QPoint(5, 5)), 1u);
    }

    // An outline crossing one edge twice gets both crossings in order along that edge, and the
    // bigger loop comes first among loops of one winding.
    QPolygon zigzag({QPoint(0, 0), QPoint(40, 0), QPoint(40, 20), QPoint(30, -10), QPoint(20, 10), QPoint(10, -10),
                     QPoint(0, 20)});
    const auto cuts = LassoSectioning::PolygonSection(zigzag, true);
    const std::vector<QPoint> onTop(zigzag.begin() + 1, zigzag.begin() + 5);
    EXPECT_EQ(onTop, (std::vector<QPoint>{QPoint(7, 0), QPoint(15, 0), QPoint(25, 0), QPoint(33, 0)}));
    EXPECT_EQ(cuts.first.size(), 4);
    std::int64_t previousBox = INT64_MAX;
    bool previousFlag = cuts.second.front().second;
    for (const auto& [loop, flag] : cuts.second)
    {
        const std::int64_t box = static_cast<std::int64_t>(loop.boundingRect().width()) * loop.boundingRect().height();
        if (flag == previousFlag)
        {
            EXPECT_LE(box, previousBox);
        }
        previousBox = flag == previousFlag ? box : INT64_MAX;
        previousFlag = flag;
    }
}

// The merge table: overlapping squares, a hole, a cut-out beside the selection, a cut-out first,
// a thin outline, and outlines over transparent pixels.
TEST(PicKitUtilMagneticLassoMergeTest, MergesOutlinesThroughTheMask)
{
    StartMediaCore();
    const Conf::FrameInfo size = Size(120, 100);
    struct Case
    {
        const char* name;
        std::vector<LassoMerge::Outline> outlines;
        bool firstMinus;
        boost::intrusive_ptr<Proc::IDataVideo> alpha;
        std::vector<std::pair<PointSet, bool>> expected;
    };
    const QPolygon a = Square(10, 10, 50, 50), b = Square(30, 30, 70, 70);
    const PointSet merged{QPoint(10, 10), QPoint(50, 10), QPoint(50, 30), QPoint(70, 30),
                          QPoint(70, 70), QPoint(30, 70), QPoint(30, 50), QPoint(10, 50)};
    const auto leftTransparent = GreyFrame(120, 100, [](int x, int) { return std::uint8_t(x < 60 ? 0 : 255); });
    const std::vector<Case> cases = {
        {"overlapping squares", {Added(a), Added(b)}, false, nullptr, {{merged, false}}},
        {"hole", {Added(Square(10, 10, 60, 60)), CutOut(Square(25, 25, 45, 45))}, false, nullptr,
         {{SetOf(Square(10, 10, 60, 60)), false}, {SetOf(Square(25, 25, 45, 45)), true}}},
        {"cut-out outside", {Added(a), CutOut(Square(80, 10, 110, 40))}, false, nullptr, {{SetOf(a), false}}},
        {"cut-out first", {CutOut(a)}, true, nullptr, {{SetOf(a), true}}},
        {"2 pixels high", {Added(Square(10, 10, 60, 11))}, false, nullptr, {}},
        {"3 pixels high", {Added(Square(10, 10, 60, 12))}, false, nullptr, {{SetOf(Square(10, 10, 60, 12)), false}}},
        {"transparent only", {Added(a)}, false, leftTransparent, {}},
        {"partly visible", {Added(Square(40, 10, 90, 50))}, false, leftTransparent,
         {{SetOf(Square(40, 10, 90, 50)), false}}},
    };
    for (const Case& c : cases)
    {
        const auto rebuilt = LassoMerge::Merge(c.outlines, c.firstMinus, size, c.alpha);
        ASSERT_EQ(rebuilt.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < rebuilt.size(); ++i)
        {
            EXPECT_EQ(SetOf(rebuilt[i].points), c.expected[i].first) << c.name << " outline " << i;
            EXPECT_EQ(rebuilt[i].points.size(), static_cast<int>(c.expected[i].first.size())) << c.name;
            EXPECT_EQ(rebuilt[i].minus, c.expected[i].second) << c.name << " outline " << i;
            // Every corner and crossing kept is an anchor of the rebuilt outline.
            const PointSet anchors = SetOf(rebuilt[i].anchors);
            for (const QPoint& point : c.expected[i].first)
                EXPECT_EQ(anchors.count(point), 1u) << c.name << " anchor " << point.x() << ", " << point.y();
        }
    }
}

// Crossings between outlines and the snapping of traced points to them.
TEST(PicKitUtilMagneticLassoMergeTest, KeyPointsAndSnapping)
{
    const QPolygon a = Square(10, 10, 50, 50), b = Square(30, 30, 70, 70);
    EXPECT_EQ(LassoMerge::CrossingsBetween({Added(a), Added(b)}), (PointSet{QPoint(30, 50), QPoint(50, 30)}));
    EXPECT_TRUE(LassoMerge::CrossingsBetween({Added(a), Added(Square(60, 60, 80, 80))}).empty());

    // Traced points snap to key points within 2 pixels and straight runs between them go; a
    // corner with no key point near is kept and becomes an anchor.
    const LassoMerge::KeyPoints keys{QPoint(0, 0), QPoint(20, 0), QPoint(0, 20), QPoint(9, 18), QPoint(11, 18)};
    QPolygon contour;
    for (int x = 0; x < 20; ++x)
        contour << QPoint(x, 0);
    for (int y = 0; y < 20; ++y)
        contour << QPoint(20, y);
    for (int x = 20; x > 0; --x)
        contour << QPoint(x, 20);
    for (int y = 20; y > 0; --y)
        contour << QPoint(0, y);
    QPolygon anchors;
    const QPolygon traced = LassoMerge::TraceContour(contour, keys, anchors);
    EXPECT_EQ(traced, QPolygon({QPoint(0, 0), QPoint(20, 0), QPoint(20, 20), QPoint(11, 18), QPoint(9, 18), QPoint(0, 20)}));
    EXPECT_EQ(anchors, QPolygon({QPoint(20, 20)}));

    // Anchors lying on the traced outline's edges are put into them in order along each edge,
    // once, whatever order they come in; ends and points off the outline change nothing.
    QPolygon given({QPoint(15, 0), QPoint(5, 0), QPoint(5, 0), QPoint(20, 10), QPoint(0, 0), QPoint(10, 10),
                    QPoint(12, 0)});
    const QPolygon withAnchors = LassoMerge::TraceContour(contour, keys, given);
    EXPECT_EQ(withAnchors, QPolygon({QPoint(0, 0), QPoint(5, 0), QPoint(12, 0), QPoint(15, 0), QPoint(20, 0),
                                     QPoint(20, 10), QPoint(20, 20), QPoint(11, 18), QPoint(9, 18), QPoint(0, 20)}));
}

TEST(PicKitUtilMagneticLassoMagnetTest, PlacesThePointOnEdgesBordersAndCorners)
{
    // 100 x 80, dark left of x = 50, light from x = 50 on; three planes as the work frame has.
    auto work = NewFrame(PIX_FMT_GBRP, 100, 80);
    for (unsigned plane = 0; plane < 3; ++plane)
        for (std::uint32_t y = 0; y < 80; ++y)
            for (std::uint32_t x = 0; x < 100; ++x)
                work->GetPlane(plane).GetRow(y)[x] = x < 50 ? 20 : 200;
    const QRect scene(0, 0, 100, 80);
    struct Case
    {
        const char* name;
        QPoint last, mouse;
        double step;
        QPoint polygonLast;
        LassoMagnet::Step expected;
    };
    const Case cases[] = {
        {"nearer than a step", QPoint(30, 40), QPoint(45, 40), 20, QPoint(30, 40), {QPoint(30, 40), false}},
        {"flat area: the midpoint", QPoint(10, 20), QPoint(10, 44), 20, QPoint(10, 20), {QPoint(10, 32), true}},
        {"along the edge: the dark side", QPoint(47, 20), QPoint(47, 44), 20, QPoint(47, 20), {QPoint(49, 32), true}},
        {"half the step at 200 %", QPoint(47, 20), QPoint(47, 31), 10, QPoint(47, 20), {QPoint(49, 26), true}},
        {"too short at 100 %", QPoint(47, 20), QPoint(47, 31), 20, QPoint(47, 20), {QPoint(47, 20), false}},
        {"beyond the top-left corner", QPoint(2, 2), QPoint(-20, -10), 20, QPoint(2, 2), {QPoint(0, 0), true}},
        {"beyond the bottom-right corner", QPoint(95, 75), QPoint(130, 100), 20, QPoint(95, 75), {QPoint(99, 79), true}},
        {"line reaching the border", QPoint(5, 30), QPoint(5, 54), 20, QPoint(5, 30), {QPoint(0, 42), true}},
        {"line outside, near the last point", QPoint(-30, 40), QPoint(-30, 70), 20, QPoint(0, 40), {QPoint(0, 55), false}},
        {"line outside, a step away", QPoint(-30, 40), QPoint(-30, 70), 20, QPoint(0, 20), {QPoint(0, 55), true}},
    };
    for (const Case& c : cases)
    {
        const LassoMagnet::Step step = LassoMagnet::Magnetize(c.last, c.mouse, c.step, work, scene, c.polygonLast);
        EXPECT_EQ(step.lastPoint, c.expected.lastPoint) << c.name;
        EXPECT_EQ(step.addPoint, c.expected.addPoint) << c.name;
    }
    // Without a work frame the points follow the cursor, kept inside the picture.
    const LassoMagnet::Step blind = LassoMagnet::Magnetize(QPoint(90, 10), QPoint(130, 10), 20, nullptr, scene, QPoint(90, 10));
    EXPECT_EQ(blind.lastPoint, QPoint(99, 10));
    EXPECT_TRUE(blind.addPoint);
}
