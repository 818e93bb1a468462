// The lasso collects its points and, saving a closed outline, stores the polygon filled into the
// selection as a new mask step.

#include "SelectionTestSupport.h"

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelLasso.h>

namespace SelectionTest
{
namespace
{
constexpr std::uint32_t WIDTH = 120;
constexpr std::uint32_t HEIGHT = 80;
constexpr std::uint8_t FOREGROUND = BrushIndex::INDEX_SELECT_FOREGROUND;

unsigned Wrapped(int value)
{
    return static_cast<unsigned>(value);
}

class PicCoreSelectionLasso : public SelectionFixture
{
protected:
    void SetUp() override
    {
        SelectionFixture::SetUp();
        Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
        brush = CoreUtil::PhotoCoreBrush::Create(Brush(10, 0, FOREGROUND));
    }

    // One stroke through the points, saved; every point answers with the empty patch.
    void Stroke(const std::vector<cv::Point>& points, const boost::intrusive_ptr<const ISettingsPainter>& settings =
                                                          new SettingsPainterSelLasso)
    {
        StartPainter(settings);
        for (const cv::Point& p : points)
            EXPECT_TRUE(EmptyPatch(painter->PaintXY(Wrapped(p.x), Wrapped(p.y))));
        EXPECT_FALSE(painter->GetVideo());
        painter->Save(false);
    }
};

// The pixels where two masks differ all lie within one pixel of the polygon's outline.
::testing::AssertionResult SameUpToOutline(const cv::Mat& ours, const cv::Mat& expected, const std::vector<cv::Point>& polygon)
{
    cv::Mat outline = cv::Mat::zeros(expected.size(), CV_8UC1);
    cv::polylines(outline, polygon, true, cv::Scalar(255), 3);
    const cv::Mat differ = ours != expected;
    const int inside = cv::countNonZero(differ & ~outline);
    if (inside != 0)
        return ::testing::AssertionFailure() << inside << " pixels away from the outline differ";
    return ::testing::AssertionSuccess() << cv::countNonZero(differ) << " outline pixels differ";
}
}

TEST_F(PicCoreSelectionLasso, ClosedTriangleIsFilledIntoTheSelection)
{
    // An earlier selection: higher values inside the triangle and other values outside it stay.
    cv::Mat before = cv::Mat::zeros(int(HEIGHT), int(WIDTH), CV_8UC1);
    before(cv::Rect(40, 30, 6, 6)).setTo(BrushIndex::INDEX_TEST);
    before(cv::Rect(100, 60, 10, 10)).setTo(BrushIndex::INDEX_SELECT_BACKGROUND);
    Select(before);
    const Index earlier = MaskIndex();

    const std::vector<cv::Point> triangle{{10, 8}, {105, 25}, {35, 72}};
    Stroke({triangle[0], triangle[1], triangle[2], triangle[0]});
    ASSERT_NE(MaskIndex(), earlier);

    cv::Mat expected = before.clone();
    cv::Mat filled = cv::Mat::zeros(expected.size(), CV_8UC1);
    cv::fillPoly(filled, std::vector<std::vector<cv::Point>>{triangle}, cv::Scalar(FOREGROUND));
    cv::max(expected, filled, expected);
    const cv::Mat stored = StoredMask();
    EXPECT_TRUE(SameUpToOutline(stored, expected, triangle));
    EXPECT_EQ(stored.at<std::uint8_t>(32, 42), BrushIndex::INDEX_TEST);
    EXPECT_EQ(stored.at<std::uint8_t>(65, 105), BrushIndex::INDEX_SELECT_BACKGROUND);
    // The triangle's rectangle joins that of the earlier selection.
    EXPECT_EQ(Undo()->GetMaskInfo(NO_INDEX).bounds, (Proc::CropInfo{10, 110, 8, 73}));

    // The polygonal lasso is the same painter.
    engine->Undo();
    Stroke({triangle[0], triangle[1], triangle[2], triangle[0]}, new SettingsPainterSelPolygon);
    EXPECT_TRUE(dynamic_cast<Painters::PhotoCorePainterSelLasso*>(painter.get()));
    EXPECT_TRUE(Same(StoredMask(), stored));
}

TEST_F(PicCoreSelectionLasso, OutlinesThatAreNotClosedOrMissTheImageStoreNothing)
{
    const struct
    {
        const char* what;
        std::vector<cv::Point> points;
    } cases[] = {
        {"three points", {{10, 10}, {60, 40}, {10, 10}}},
        {"open outline", {{10, 10}, {60, 10}, {60, 50}, {10, 50}, {11, 10}}},
        {"outside the image", {{-50, -50}, {-10, -50}, {-10, -5}, {-50, -50}}},
        {"beyond the right edge", {{130, 10}, {200, 10}, {200, 70}, {130, 10}}},
    };
    for (const auto& c : cases)
    {
        const Index before = MaskIndex();
        Stroke(c.points);
        EXPECT_EQ(MaskIndex(), before) << c.what;
    }
}

// A missing coordinate is left out of the outline rather than stored one past the largest int.
TEST_F(PicCoreSelectionLasso, MissingCoordinateIsNoPoint)
{
    const std::vector<cv::Point> triangle{{5, 5}, {60, 5}, {5, 60}};
    Stroke({triangle[0], triangle[1], triangle[2], triangle[0]});
    const cv::Mat plain = StoredMask();

    StartPainter(new SettingsPainterSelLasso);
    painter->PaintXY(5, 5);
    painter->PaintXY(60, 5);
    painter->PaintXY(5, 60);
    EXPECT_TRUE(EmptyPatch(painter->PaintXY(IPhotoCoreDrawerPainter::MAX_POS, 30)));
    painter->PaintXY(30, IPhotoCoreDrawerPainter::MAX_POS);
    painter->PaintXY(5, 5);
    EXPECT_EQ(dynamic_cast<Painters::PhotoCorePainterSelLasso&>(*painter).GetPoints().size(), 4u);
    painter->Save(false);
    EXPECT_TRUE(Same(StoredMask(), plain));
}

// Points far outside the image, as a drag beyond the window gives them, fill the part of the
// polygon on the image at once.
TEST_F(PicCoreSelectionLasso, FarPointsFillTheirPartOfTheImage)
{
    const int far = -2000000000;
    const auto start = std::chrono::steady_clock::now();
    Stroke({{far, 10}, {30, 10}, {30, 20}, {far, 20}, {far, 10}});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    cv::Mat expected = cv::Mat::zeros(int(HEIGHT), int(WIDTH), CV_8UC1);
    expected(cv::Rect(0, 10, 31, 11)).setTo(FOREGROUND);
    EXPECT_TRUE(Same(StoredMask(), expected));
    EXPECT_EQ(Undo()->GetMaskInfo(NO_INDEX).bounds, (Proc::CropInfo{0, 31, 10, 21}));
}
}
