// The magic wand selects the region around a click within the tolerance the brush size gives,
// cleaned up, and fills small holes when it saves.

#include "SelectionTestSupport.h"

#include <Korvel/PhotoCore/CrossClosing.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelWand.h>

#include <cstring>
#include <vector>

namespace SelectionTest
{
namespace
{
using Painters::PhotoCorePainterSelWand;

constexpr std::uint32_t WIDTH = 160;
constexpr std::uint32_t HEIGHT = 100;
constexpr std::uint8_t FOREGROUND = BrushIndex::INDEX_SELECT_FOREGROUND;

boost::intrusive_ptr<SettingsPainterSelWand> WandSettings(std::int32_t holeSize = 0)
{
    boost::intrusive_ptr<SettingsPainterSelWand> settings(new SettingsPainterSelWand);
    settings->removeHoles = holeSize;
    return settings;
}

std::int64_t PaintedCount(const IPhotoCorePainter& painter)
{
    return painter.GetStatistic()["Painted count"].GetInt64();
}

class PicCoreSelectionWand : public SelectionFixture
{
protected:
    PhotoCorePainterSelWand& Wand() { return dynamic_cast<PhotoCorePainterSelWand&>(*painter); }
};
}

TEST(PicCoreSelectionWandTolerance, PercentToDifference)
{
    const std::pair<int, int> cases[] = {{0, 0},    {40, 40},   {50, 50},   {51, 54},  {60, 91},
                                         {75, 152}, {90, 214}, {100, 255}, {120, 337}};
    for (const auto& [percent, difference] : cases)
        EXPECT_EQ(PhotoCorePainterSelWand::ConvertFromPct(percent), difference) << percent;
}

TEST_F(PicCoreSelectionWand, ClickSelectsWhatOpenCvFillsWithTheSameDifference)
{
    const cv::Mat image = TwoRegions();
    Open(FrameOf(image, PIX_FMT_RGB24));
    const cv::Point seed(30, 40);
    for (const auto& [size, difference] : {std::pair<std::uint32_t, int>{40, 40}, {51, 54}})
    {
        brush = CoreUtil::PhotoCoreBrush::Create(Brush(size, 0, FOREGROUND));
        StartPainter(WandSettings());
        const auto patch = painter->PaintXY(unsigned(seed.x), unsigned(seed.y));
        const cv::Mat region = OpenCvRegion(image, seed, difference);
        ASSERT_GT(cv::countNonZero(region), 0);
        ASSERT_LT(cv::countNonZero(region), int(WIDTH * HEIGHT / 2)) << "the texture limits the fill";

        cv::Mat expected = cv::Mat::zeros(region.size(), CV_8UC1);
        expected.setTo(FOREGROUND, region);
        EXPECT_TRUE(Same(Matrix(Wand().GetAlpha(), CV_8UC1), expected)) << size;
        EXPECT_EQ(patch.rect, Bounds(region)) << size;
        EXPECT_TRUE(PatchMatchesPreview(patch, *painter)) << size;

        const Index before = MaskIndex();
        painter->Save(false);
        ASSERT_NE(MaskIndex(), before);
        EXPECT_TRUE(Same(StoredMask(), expected)) << size;
        EXPECT_EQ(Undo()->GetMaskInfo(NO_INDEX).bounds, Bounds(region)) << size;
        engine->Undo();
    }
}

// A region away from the picture's edges, with straight sides and a notch, is cleaned up as the
// same clean-up of the whole picture would.
TEST_F(PicCoreSelectionWand, ARegionInsideThePictureIsCleanedUpAsAWhole)
{
    cv::Mat image(int(HEIGHT), int(WIDTH), CV_8UC3, cv::Scalar(220, 220, 220));
    image(cv::Rect(40, 25, 60, 40)).setTo(cv::Scalar(60, 70, 80));
    image(cv::Rect(40, 44, 1, 2)).setTo(cv::Scalar(220, 220, 220));
    image(cv::Rect(99, 30, 1, 1)).setTo(cv::Scalar(220, 220, 220));
    Open(FrameOf(image, PIX_FMT_RGB24));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(20, 0, FOREGROUND));
    StartPainter(WandSettings());
    const auto patch = painter->PaintXY(70, 45);
    const cv::Mat region = OpenCvRegion(image, cv::Point(70, 45), 20);
    cv::Mat expected = cv::Mat::zeros(region.size(), CV_8UC1);
    expected.setTo(FOREGROUND, region);
    EXPECT_TRUE(Same(Matrix(Wand().GetAlpha(), CV_8UC1), expected));
    EXPECT_EQ(patch.rect, Bounds(region));
}

TEST_F(PicCoreSelectionWand, PointsOnSelectedPixelsOrOutsideDoNothing)
{
    const cv::Mat image = TwoRegions();
    Open(FrameOf(image, PIX_FMT_RGB24));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(40, 0, FOREGROUND));
    StartPainter(WandSettings());
    ASSERT_TRUE(painter->PaintXY(30, 40).frame);
    EXPECT_EQ(PaintedCount(*painter), 1);
    const cv::Mat first = Matrix(Wand().GetAlpha(), CV_8UC1);

    EXPECT_TRUE(EmptyPatch(painter->PaintXY(30, 40)));
    EXPECT_TRUE(EmptyPatch(painter->PaintXY(WIDTH, 10)));
    EXPECT_TRUE(EmptyPatch(painter->PaintXY(static_cast<unsigned>(-1), 10)));
    EXPECT_TRUE(EmptyPatch(painter->PaintXY(10, HEIGHT)));
    EXPECT_EQ(PaintedCount(*painter), 1);
    EXPECT_TRUE(Same(Matrix(Wand().GetAlpha(), CV_8UC1), first));

    // A click in the other region adds it; a selection of a higher value is not lowered.
    brush->SetIndex(BrushIndex::INDEX_SELECT_FOUND);
    const auto patch = painter->PaintXY(120, 40);
    ASSERT_TRUE(patch.frame);
    const cv::Mat second = Matrix(Wand().GetAlpha(), CV_8UC1);
    EXPECT_EQ(cv::countNonZero(second == FOREGROUND), cv::countNonZero(first == FOREGROUND));
    EXPECT_GT(cv::countNonZero(second == BrushIndex::INDEX_SELECT_FOUND), 0);
    EXPECT_GE(patch.rect.left, WIDTH / 2 - 1);

    // A start mask smaller than the picture: a point beyond it selects nothing, one on it selects
    // the region as far as the mask reaches.
    Start(WandSettings(), MakeFilled(PIX_FMT_GRAY8, WIDTH / 4, HEIGHT / 4, 0));
    EXPECT_TRUE(EmptyPatch(painter->PaintXY(30, HEIGHT / 2)));
    EXPECT_TRUE(EmptyPatch(painter->PaintXY(WIDTH / 2, 10)));
    const auto inside = painter->PaintXY(30, 10);
    ASSERT_TRUE(inside.frame);
    EXPECT_LE(inside.rect.right, WIDTH / 4);
    EXPECT_LE(inside.rect.bottom, HEIGHT / 4);
}

// A uniform picture with a 3 x 3 pocket and a 9 x 9 pocket of another colour: a click selects
// all but the pockets. Saving with hole size 5 fills the small pocket only; no hole size, or a
// negative one, fills nothing.
TEST_F(PicCoreSelectionWand, HoleSizeFillsSmallPocketsOnSaving)
{
    cv::Mat image(int(HEIGHT), int(WIDTH), CV_8UC3, cv::Scalar(100, 120, 140));
    image(cv::Rect(30, 30, 3, 3)).setTo(cv::Scalar(250, 10, 10));
    image(cv::Rect(90, 40, 9, 9)).setTo(cv::Scalar(250, 10, 10));
    Open(FrameOf(image, PIX_FMT_RGB24));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(10, 0, FOREGROUND));

    const struct
    {
        std::int32_t holeSize;
        bool smallFilled;
    } cases[] = {{0, false}, {-1, false}, {5, true}};
    for (const auto& c : cases)
    {
        StartPainter(WandSettings(c.holeSize));
        ASSERT_TRUE(painter->PaintXY(5, 5).frame);
        painter->Save(false);
        const cv::Mat stored = StoredMask();
        EXPECT_EQ(cv::countNonZero(stored(cv::Rect(30, 30, 3, 3)) == FOREGROUND) == 9, c.smallFilled) << c.holeSize;
        EXPECT_GT(cv::countNonZero(stored(cv::Rect(90, 40, 9, 9)) == 0), 0) << c.holeSize;
        EXPECT_EQ(cv::countNonZero(stored == 0) <= 81, c.smallFilled) << c.holeSize;
        engine->Undo();
    }
}

TEST_F(PicCoreSelectionWand, NothingChangedStoresNothingUnlessForced)
{
    Open(FrameOf(TwoRegions(), PIX_FMT_RGB24));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(40, 0, FOREGROUND));
    StartPainter(WandSettings());
    painter->PaintXY(30, 40);
    painter->Save(false);
    const Index first = MaskIndex();

    // The next stroke starts from the stored selection; a click on it changes nothing.
    StartPainter(WandSettings());
    EXPECT_TRUE(EmptyPatch(painter->PaintXY(30, 40)));
    painter->Save(false);
    EXPECT_EQ(MaskIndex(), first);
    painter->Save(true);
    EXPECT_EQ(MaskIndex(), first) << "nothing painted in this stroke: no rectangle to store";
}
}

namespace SelectionTest
{
// The wand's closing a row at a time against OpenCV's closing of the rectangle cropped out by the
// 3 x 3 cross, on random masks of any bytes and of 0 and 255: whole masks and inner rectangles,
// one pixel wide or high and wider than a vector step; written back row by row in place, as the
// wand does, the mask comes out closed the same.
TEST(PicCoreSelectionWandClosing, RowsAreOpenCvsClosingOfTheRectangle)
{
    cv::RNG random(3);
    const cv::Mat cross = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3));
    for (const cv::Size size : {cv::Size(1, 1), cv::Size(1, 9), cv::Size(9, 1), cv::Size(17, 3), cv::Size(40, 33),
                                cv::Size(70, 21)})
        for (const bool binary : {true, false})
        {
            cv::Mat mask(size, CV_8UC1);
            random.fill(mask, cv::RNG::UNIFORM, 0, 256);
            if (binary)
                mask = (mask > 150) & 255;
            // An inner rectangle one more than a multiple of sixteen wide where the mask allows,
            // in a frame of 255 that must take no part.
            const int innerWidth = size.width > 20 ? 17 : std::max(1, size.width / 2);
            const cv::Rect inner(size.width > 20 ? 2 : size.width / 4, size.height / 4, innerWidth,
                                 std::max(1, size.height / 2));
            if (size.width > 20 && size.height > 4)
            {
                mask.row(inner.y - 1).setTo(255);
                mask.row(inner.y + inner.height).setTo(255);
                mask.col(inner.x - 1).setTo(255);
                mask.col(inner.x + inner.width).setTo(255);
            }
            for (const cv::Rect area : {cv::Rect(cv::Point(), size), inner})
            {
                cv::Mat expected = mask(area).clone();
                cv::morphologyEx(expected, expected, cv::MORPH_CLOSE, cross);
                const Proc::Details::PlaneTemplate<true> plane(mask.data, int(mask.step), std::uint32_t(mask.cols),
                                                               std::uint32_t(mask.rows), 1);
                const Proc::CropInfo rect{std::uint32_t(area.x), std::uint32_t(area.x + area.width),
                                          std::uint32_t(area.y), std::uint32_t(area.y + area.height)};
                CoreUtil::CrossClosing closing(plane, rect);
                cv::Mat inPlace = mask.clone();
                CoreUtil::CrossClosing writing(
                    Proc::Details::PlaneTemplate<true>(inPlace.data, int(inPlace.step), std::uint32_t(inPlace.cols),
                                                       std::uint32_t(inPlace.rows), 1),
                    rect);
                for (int y = 0; y < area.height; ++y)
                {
                    const std::uint8_t* row = closing.Next();
                    ASSERT_EQ(std::vector<std::uint8_t>(row, row + area.width),
                              std::vector<std::uint8_t>(expected.ptr(y), expected.ptr(y) + area.width))
                        << size << (binary ? " binary" : " any bytes") << ", area " << area << ", row " << y;
                    std::memcpy(inPlace.ptr(area.y + y) + area.x, writing.Next(), std::size_t(area.width));
                }
                EXPECT_EQ(cv::countNonZero(inPlace(area) != expected), 0) << size << ", area " << area;
                EXPECT_EQ(cv::countNonZero(inPlace != mask) - cv::countNonZero(inPlace(area) != mask(area)), 0)
                    << "nothing outside the rectangle changes";
            }
        }
}
}
