/*
 * Checks the integer range mapping, the point helpers, the metrics defaults and the visible centre
 * of a scene against fixed expected values. The mapping, point and metrics tests are plain
 * arithmetic, while the last two build real graphics views and so need a running QApplication.
 * Tests share no state. Wherever a scene and a view stand together, the scene is declared first,
 * so that the view is destroyed before the scene it shows.
 */
#include <Korvel/VovudEro/IScene.h>
#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/IntToIntMapping.h>
#include <Korvel/VovudEro/PicKitUtil/Metrics.h>

#include <QGraphicsView>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace VovudEro = Korvel::VovudEro;

namespace
{
// One mapping with its four bounds and the values expected from it in each direction. A start may
// be larger than its end, which makes that side a falling range.
struct MappingCase
{
    int inputStart, inputEnd, outputStart, outputEnd;
    // (value, expected) pairs.
    std::vector<std::pair<int, int>> forward;
    // Here the value is on the output scale and the expected result on the input scale. The two
    // lists are not mirror images: the first row wants 137 for 50, yet also wants 50 back from
    // 135.
    std::vector<std::pair<int, int>> backward;
};

TEST(PicKitUtilGeometry, MappingTablesGiveTheShippedValuesAndClampOutsideTheRanges)
{
    // The expected values are pinned results, not straight-line interpolation. In the first row
    // that would give 17.4 for 1 and 135 for 50, where the table wants 19 and 137, so a change of
    // the rounding or of the step shows up here.
    const std::vector<MappingCase> cases{
        // The opacity panels: percent to 15..255.
        {0, 100, 15, 255,
         {{-5, 15}, {0, 15}, {1, 19}, {2, 22}, {50, 137}, {99, 254}, {100, 255}, {150, 255}},
         {{0, 0}, {15, 0}, {17, 0}, {18, 1}, {135, 50}, {254, 99}, {255, 100}, {300, 100}}},
        // Percent to a full byte.
        {0, 100, 0, 255, {{1, 5}, {50, 130}, {0, 0}, {100, 255}}, {{3, 1}, {128, 50}, {255, 100}}},
        // A falling input range, longer than the output range.
        {100, 0, 0, 10,
         {{0, 10}, {5, 9}, {50, 5}, {95, 0}, {100, 0}, {-20, 10}, {130, 0}},
         {{0, 100}, {1, 81}, {5, 41}, {10, 0}, {-3, 100}, {12, 0}}},
        // Equal spans: identity both ways.
        {0, 10, 0, 10, {{0, 0}, {3, 3}, {7, 7}, {10, 10}}, {{0, 0}, {4, 4}, {9, 9}, {10, 10}}},
        // A single point on both sides.
        {5, 5, 0, 0, {{-100, 0}, {5, 0}, {6, 0}, {1000, 0}}, {{-1, 5}, {0, 5}, {7, 5}}},
        // Extreme values clamp instead of wrapping around.
        {-10, 10, -10, 30,
         {{std::numeric_limits<int>::max(), 30}, {std::numeric_limits<int>::min(), -10}},
         {{std::numeric_limits<int>::max(), 10}, {std::numeric_limits<int>::min(), -10}}},
    };
    for (const MappingCase& c : cases)
    {
        const VovudEro::IntToIntMapping mapping(c.inputStart, c.inputEnd, c.outputStart, c.outputEnd);
        // A copy has to answer like its source while both are alive, so the forward values are
        // asked of both.
        const VovudEro::IntToIntMapping copy = mapping;
        for (const auto& [value, expected] : c.forward)
        {
            EXPECT_EQ(mapping.GetForward(value), expected)
                << "(" << c.inputStart << ", " << c.inputEnd << ", " << c.outputStart << ", " << c.outputEnd
                << ") forward " << value;
            EXPECT_EQ(copy.GetForward(value), expected);
        }
        for (const auto& [value, expected] : c.backward)
            EXPECT_EQ(mapping.GetBackward(value), expected)
                << "(" << c.inputStart << ", " << c.inputEnd << ", " << c.outputStart << ", " << c.outputEnd
                << ") backward " << value;
    }
}

// A range across millions of steps maps its ends and its middle; one across more than the
// tables may hold is refused, also where its span exceeds an int.
TEST(PicKitUtilGeometry, MappingsOfHugeRangesAreRefused)
{
    // The middle of 0..255 is 127.5 and has to come out as 127.
    const VovudEro::IntToIntMapping wide(-2000000, 2000000, 0, 255);
    EXPECT_EQ(wide.GetForward(-2000000), 0);
    EXPECT_EQ(wide.GetForward(0), 127);
    EXPECT_EQ(wide.GetForward(2000000), 255);
    EXPECT_EQ(wide.GetBackward(255), 2000000);

    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    struct Range
    {
        int inputStart, inputEnd, outputStart, outputEnd;
    };
    // The first range is one step longer than the limit. The others span 2^31 or more with a
    // 32-bit int, so a plain int subtraction of their ends would overflow before any comparison
    // with the limit. The third one falls, which puts the huge span on the negative side.
    for (const Range& r : {Range{0, 1, 0, int(VovudEro::IntToIntMapping::MaxSpan) + 1}, Range{lowest, 0, 0, 1},
                           Range{0, 255, highest, lowest}, Range{lowest, highest, 0, 255}})
        EXPECT_THROW(VovudEro::IntToIntMapping(r.inputStart, r.inputEnd, r.outputStart, r.outputEnd),
                     std::invalid_argument)
            << "(" << r.inputStart << ", " << r.inputEnd << ", " << r.outputStart << ", " << r.outputEnd << ")";
}

// Compares each coordinate within 1e-9, because sines and cosines of such angles are not exact in
// doubles. A failure is reported at these lines and not at the caller, so the text is what
// identifies the case.
void ExpectNear(const QPointF& actual, const QPointF& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

TEST(PicKitUtilGeometry, PointsRotateShiftAndMapAsTheHandlesExpect)
{
    // The y axis points down, so turning (1, 0) by a positive 90 degrees to (0, 1) looks
    // clockwise.
    ExpectNear(VovudEro::RotatePoint({1, 0}, 90, {0, 0}), {0, 1}, "quarter turn is clockwise on screen");
    ExpectNear(VovudEro::RotatePoint({3, 7}, 0, {1, 1}), {3, 7}, "no turn");
    ExpectNear(VovudEro::RotatePoint({12, 10}, 180, {10, 10}), {8, 10}, "half turn around another centre");
    ExpectNear(VovudEro::RotatePoint({10, 12}, -90, {10, 10}), {12, 10}, "negative angle");

    // The direction counts by its heading only, not by its length: (3, 4) has length 5, so a shift
    // by 5 adds exactly (3, 4), and a shift by -2 along (0, 10) moves 2 up.
    ExpectNear(VovudEro::ShiftPoint({1, 1}, 5, {3, 4}), {4, 5}, "along a diagonal");
    ExpectNear(VovudEro::ShiftPoint({1, 1}, -2, {0, 10}), {1, -1}, "backwards");
    // A zero direction leaves the point where it is instead of making it NaN.
    const QPointF unmoved = VovudEro::ShiftPoint({2, 3}, 5, {0, 0});
    EXPECT_EQ(unmoved, QPointF(2, 3));

    ExpectNear(VovudEro::FixMapPointHack({0, 0}, QTransform(), {5, 6}), {5, 6}, "identity");
    const QTransform zoom = QTransform::fromScale(2, 2);
    // Plain scaling would give (10, 12). When zoomed in, an axis on which the point lies beyond
    // the reference gets 1 more at this scale. The next case has x = 5 left of the reference 10,
    // so only y gets it. On the reference itself, or zoomed out, nothing is added.
    ExpectNear(VovudEro::FixMapPointHack({0, 0}, zoom, {5, 6}), {11, 13}, "zoomed in, right of and below");
    ExpectNear(VovudEro::FixMapPointHack({10, 0}, zoom, {5, 6}), {10, 13}, "zoomed in, left of the reference");
    ExpectNear(VovudEro::FixMapPointHack({10, 10}, zoom, {10, 10}), {20, 20}, "zoomed in, on the reference");
    ExpectNear(VovudEro::FixMapPointHack({0, 0}, QTransform::fromScale(0.5, 0.5), {5, 6}), {2.5, 3}, "zoomed out");
}

TEST(PicKitUtilGeometry, MetricsStartAtOneByOneWithAnUnboundedMaximum)
{
    // Supplies the two diagonals from the protected sizes and leaves the rest to the base, whose
    // starting values are under test.
    struct Metrics : VovudEro::MetricsBase
    {
        double diagonal() const override { return calcutateDiagonal(m_size); }
        double minDiagonal() const override { return calcutateDiagonal(m_minSize); }
    } metrics;
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(metrics.size(), QSizeF(1, 1));
    EXPECT_EQ(metrics.minSize(), QSizeF(1, 1));
    EXPECT_EQ(metrics.maxSize(), QSizeF(largest, largest));
    // The maximum diagonal is the largest double itself. Computing it from the maximum size would
    // exceed the range of a double and give infinity.
    EXPECT_EQ(metrics.maxDiagonal(), largest);
    EXPECT_DOUBLE_EQ(VovudEro::MetricsBase::calcutateDiagonal(QSizeF(3, 4)), 5);
    EXPECT_DOUBLE_EQ(metrics.diagonal(), std::sqrt(2.0));
}

// A scene with a work area chosen by the test. Its scene rectangle is far larger than the views
// used here, so that they have room to scroll.
class TestScene : public VovudEro::IScene
{
public:
    explicit TestScene(const QRectF& workArea) : m_workArea(workArea) { setSceneRect(-500, -500, 3000, 3000); }
    QRectF GetWorkspaceRect() const override { return m_workArea; }

private:
    QRectF m_workArea;
};

TEST(PicKitUtilGeometry, VisibleCentreIsMeasuredAgainstTheWorkAreaOfAScrolledZoomedView)
{
    // The work area starts away from the origin and has unequal sides, so a forgotten offset or
    // swapped sides would change the result.
    TestScene scene(QRectF(100, 50, 1000, 800));
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(400, 300);
    view.setTransform(QTransform::fromScale(2, 2));
    view.show();
    view.centerOn(400, 250);
    // A scrolled view: the view's centre is wherever the scroll bars put it.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + 200);
    // The result is a fraction of the work area, counted from its corner: (500 - 100) / 1000 = 0.4
    // across and (250 - 50) / 800 = 0.25 down.
    const QPointF centre = VovudEro::GetVisibleCenter(&scene);
    // Scrolled 200 device pixels = 100 scene units right of (400, 250); within one scene unit.
    EXPECT_NEAR(centre.x(), (500.0 - 100) / 1000, 1.0 / 1000);
    EXPECT_NEAR(centre.y(), (250.0 - 50) / 800, 1.0 / 800);

    // A second view does not count: the first one is the visible one.
    QGraphicsView other(&scene);
    other.resize(50, 50);
    // Were this view used, the result would be near (-0.1, -0.06), clearly apart from the first
    // one.
    other.centerOn(0, 0);
    const QPointF again = VovudEro::GetVisibleCenter(&scene);
    EXPECT_EQ(again, centre);
}

TEST(PicKitUtilGeometry, VisibleCentreFallsBackToTheDefaultShapePositionInsteadOfNaN)
{
    const QPointF defaultPosition(0.5, 0.5);
    EXPECT_EQ(VovudEro::GetVisibleCenter(nullptr), defaultPosition);

    // The work area is valid here, so the missing view alone has to cause the fallback.
    TestScene withoutView(QRectF(0, 0, 640, 480));
    EXPECT_EQ(VovudEro::GetVisibleCenter(&withoutView), defaultPosition);

    // One empty side is enough for both coordinates to fall back, since a fraction of a zero width
    // or height has no usable value.
    for (const QRectF& workArea : {QRectF(), QRectF(10, 10, 0, 100), QRectF(10, 10, 100, 0)})
    {
        TestScene scene(workArea);
        QGraphicsView view(&scene);
        view.resize(200, 200);
        view.show();
        const QPointF centre = VovudEro::GetVisibleCenter(&scene);
        EXPECT_EQ(centre, defaultPosition) << workArea.width() << "x" << workArea.height();
    }
}
}
