// The lasso and the magic wand as the drawing tools use them, through the engine's painting
// interface: what a closed outline or a click stores, a stroke ended at a point far off, and
// points off the picture.

#include "SelectionRoadTestSupport.h"

#include <chrono>

namespace SelectionRoad
{
namespace
{
constexpr std::uint8_t SELECTED = BrushIndex::INDEX_SELECT_FOREGROUND;

std::vector<Point> Outline(const std::vector<cv::Point>& polygon)
{
    std::vector<Point> points;
    for (const cv::Point& p : polygon)
        points.emplace_back(unsigned(p.x), unsigned(p.y));
    return points;
}

// The pixels where the masks differ all lie within one pixel of the polygon's outline.
::testing::AssertionResult FilledAsOpenCvFills(const cv::Mat& ours, const std::vector<cv::Point>& polygon)
{
    cv::Mat expected = cv::Mat::zeros(ours.size(), CV_8UC1);
    cv::fillPoly(expected, std::vector<std::vector<cv::Point>>{polygon}, cv::Scalar(SELECTED));
    cv::Mat outline = cv::Mat::zeros(ours.size(), CV_8UC1);
    cv::polylines(outline, polygon, true, cv::Scalar(255), 3);
    const int away = cv::countNonZero((ours != expected) & ~outline);
    if (away != 0)
        return ::testing::AssertionFailure() << away << " pixels away from the outline differ";
    return ::testing::AssertionSuccess();
}
}

TEST_F(SelectionRoadFixture, LassoStrokesStoreTheClosedTriangleAndNothingForAStopFarOff)
{
    OpenPicture(Picture(PIX_FMT_RGB24, 120, 80));
    UseBrush(10, SELECTED);
    const std::vector<cv::Point> triangle{{10, 8}, {105, 25}, {35, 72}};
    std::vector<Point> closed = Outline(triangle);
    closed.push_back(closed.front());
    const Index start = MaskIndex();

    // The free lasso, closed by its points and stopped without one.
    ASSERT_TRUE(Stroke(new SettingsPainterSelLasso, closed));
    ASSERT_EQ(MaskIndex(), start + 1);
    EXPECT_TRUE(FilledAsOpenCvFills(Matrix(CurrentMask(), CV_8UC1), triangle));
    engine->Undo();

    // The polygonal lasso, closed by the point its stop paints.
    ASSERT_TRUE(Stroke(new SettingsPainterSelPolygon, Outline(triangle), closed.front()));
    ASSERT_EQ(MaskIndex(), start + 1);
    EXPECT_TRUE(FilledAsOpenCvFills(Matrix(CurrentMask(), CV_8UC1), triangle));
    engine->Undo();

    // A stop at MAX_POS, y ends the outline at the picture's edge: open, nothing stored, at once.
    const auto began = std::chrono::steady_clock::now();
    EXPECT_TRUE(Stroke(new SettingsPainterSelLasso, closed, {NO_POS, 40}));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    EXPECT_EQ(MaskIndex(), start);
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(SelectionRoadFixture, ALassoDrawnOffThePictureRunsAlongItsEdges)
{
    OpenPicture(Picture(PIX_FMT_RGB24, 120, 80));
    UseBrush(10, SELECTED);
    const Index start = MaskIndex();
    // Started, led and closed left of and above the picture: the outline follows the edges.
    const auto off = [](int v) { return unsigned(v); };
    const std::vector<Point> points{{off(-20), off(-10)}, {100, off(-10)}, {60, 70}, {off(-20), off(-10)}};
    ASSERT_TRUE(Stroke(new SettingsPainterSelLasso, points));
    ASSERT_EQ(MaskIndex(), start + 1) << "the closed outline is stored";
    EXPECT_TRUE(FilledAsOpenCvFills(Matrix(CurrentMask(), CV_8UC1), {{0, 0}, {100, 0}, {60, 70}}));
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(SelectionRoadFixture, AWandReleasedOffThePictureSelectsOnlyWhereItWasPressed)
{
    const cv::Mat image = TwoRegions();
    OpenPicture(FrameOf(image, PIX_FMT_RGB24));
    const cv::Point seed(30, 40);
    const cv::Mat region = OpenCvRegion(image, seed, 40);
    cv::Mat expected = cv::Mat::zeros(region.size(), CV_8UC1);
    expected.setTo(SELECTED, region);
    const Index start = MaskIndex();
    // Left of the picture and right of it: the edge pixels next to them lie in other regions.
    for (const Point& stop : {Point{unsigned(-5), 40}, Point{200, 40}})
    {
        UseBrush(40, SELECTED);
        engine->PaintInit(new SettingsPainterSelWand, nullptr);
        engine->PaintStart(unsigned(seed.x), unsigned(seed.y));
        ASSERT_TRUE(engine->PaintStop(stop.first, stop.second, false)) << int(stop.first);
        ASSERT_EQ(MaskIndex(), start + 1) << int(stop.first);
        EXPECT_TRUE(Same(Matrix(CurrentMask(), CV_8UC1), expected)) << int(stop.first);
        engine->Undo();
    }
}

TEST_F(SelectionRoadFixture, AWandClickStoresWhatOpenCvFillsWithTheSameDifference)
{
    const cv::Mat image = TwoRegions();
    OpenPicture(FrameOf(image, PIX_FMT_RGB24));
    const cv::Point seed(30, 40);
    const Index start = MaskIndex();
    for (const auto& [size, difference] : {std::pair<std::uint32_t, int>{40, 40}, {51, 54}})
    {
        UseBrush(size, SELECTED);
        engine->PaintInit(new SettingsPainterSelWand, nullptr);
        const auto patch = engine->PaintStart(unsigned(seed.x), unsigned(seed.y));
        const cv::Mat region = OpenCvRegion(image, seed, difference);
        EXPECT_TRUE(patch.frame) << size;
        EXPECT_EQ(patch.rect, Bounds(region)) << size;
        ASSERT_TRUE(engine->PaintStop(NO_POS, NO_POS, false)) << size;

        ASSERT_EQ(MaskIndex(), start + 1) << size;
        cv::Mat expected = cv::Mat::zeros(region.size(), CV_8UC1);
        expected.setTo(SELECTED, region);
        EXPECT_TRUE(Same(Matrix(CurrentMask(), CV_8UC1), expected)) << size;
        engine->Undo();
    }
}
}
