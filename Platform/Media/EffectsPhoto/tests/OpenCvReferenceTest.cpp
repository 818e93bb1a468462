// The contour search, the filled contour drawing and the flood fill, created through the media
// core's effect factory, against OpenCV called directly on the same pixels.

#include "PhotoEffectsTestSupport.h"

#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectDrawContours.h>
#include <Korvel/Proc/SettingsEffectFindContours.h>
#include <Korvel/Proc/SettingsEffectFloodFill.h>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Korvel;
using namespace PhotoEffectsTestSupport;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

namespace
{
// Wraps the frame's memory in a cv::Mat header without copying, using the plane's stride so that
// padded rows are read correctly. The Mat does not own the pixels: the frame must outlive it, and
// writes through it change the frame. `bytes` has to match the frame's format.
cv::Mat ViewOf(const FramePtr& frame, int bytes)
{
    auto plane = frame->GetPlane(0);
    const Conf::FrameInfo info = frame->GetFrameInfo();
    return cv::Mat(static_cast<int>(info.height), static_cast<int>(info.width), CV_8UC(bytes), plane.GetData(),
                   static_cast<std::size_t>(plane.GetStride()));
}

// Builds a frame holding the pixels of an 8-bit Mat. The format must have as many bytes per pixel
// as the Mat, for instance 8 with one channel, 3 with three or 28 with four.
FramePtr FrameOf(const cv::Mat& pixels, int format)
{
    FramePtr frame = Frame(format, static_cast<std::uint32_t>(pixels.cols), static_cast<std::uint32_t>(pixels.rows),
                           std::vector<std::uint8_t>(pixels.elemSize(), 0));
    // The view already has the size and type of `pixels`, so copyTo writes into the frame's memory
    // row by row and does not allocate a buffer of its own.
    pixels.copyTo(ViewOf(frame, static_cast<int>(pixels.elemSize())));
    return frame;
}

// Size and type are compared first because OpenCV throws when it compares Mats of different shape.
// Reshaping to one channel is needed as countNonZero refuses several; a difference in a single
// channel is thus enough to fail.
bool Same(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::countNonZero(a.reshape(1) != b.reshape(1)) == 0;
}

// Grey regions of three values with holes, islands, slanted edges and single pixels.
cv::Mat Regions()
{
    cv::Mat mask = cv::Mat::zeros(90, 120, CV_8UC1);
    // Value 90 gets a nesting three deep: the rectangle, a round hole in it and a disc inside the
    // hole.
    cv::rectangle(mask, cv::Rect(5, 5, 50, 40), cv::Scalar(90), cv::FILLED);
    cv::circle(mask, cv::Point(30, 25), 10, cv::Scalar(0), cv::FILLED);
    cv::circle(mask, cv::Point(30, 25), 4, cv::Scalar(90), cv::FILLED);
    const std::vector<cv::Point> triangle{{70, 10}, {115, 30}, {80, 80}};
    cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{triangle}, cv::Scalar(200));
    cv::ellipse(mask, cv::Point(30, 70), cv::Size(20, 12), 30, 0, 360, cv::Scalar(90), cv::FILLED);
    // `at` takes the row first, so the single pixels lie at x = 5, y = 85 and x = 100, y = 60. The
    // second has a value that none of the value lists below name, so it counts just when any
    // non-zero byte does.
    mask.at<std::uint8_t>(85, 5) = 90;
    mask.at<std::uint8_t>(60, 100) = 7;
    return mask;
}

class KvEffectsPhotoOpenCvTest : public ::testing::TestWithParam<std::string>
{
protected:
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> Effect(const std::string& classId) const
    {
        auto effect = Factory()->CreateOneInputEffectVideo(classId, GetParam());
        // A missing implementation is reported here, but the helper has a return value and cannot
        // abort the test, so callers assert on the pointer again.
        EXPECT_TRUE(effect) << classId << " under " << GetParam();
        return effect;
    }
};
}

// The outlines of the listed values (or of every non-zero byte), approximated as asked, are those
// cv::findContours gives for the same region with the full tree, point for point.
TEST_P(KvEffectsPhotoOpenCvTest, FindContoursMatchesOpenCv)
{
    using Find = Proc::SettingsEffectFindContours;
    auto find = Effect(Find::CLASS_ID);
    ASSERT_TRUE(find);
    const cv::Mat regions = Regions();
    FramePtr mask = FrameOf(regions, 8);
    struct Case
    {
        std::vector<std::uint8_t> values;
        int approximation;
        cv::Mat region;
    };
    // The approximation numbers go unchanged to both the effect and cv::findContours, so the
    // values of Find::Approx must stay equal to OpenCV's: 1 keeps the whole chain of points, 2 the
    // ends of straight runs, 3 and 4 are the Teh-Chin variants. The region is the same selection
    // written as a 0 or 255 mask, and an empty list stands for any non-zero byte.
    const Case cases[] = {
        {{90}, 3, regions == 90},
        {{90, 200}, 1, (regions == 90) | (regions == 200)},
        {{}, 2, regions != 0},
        {{}, 4, regions != 0},
    };
    for (const Case& c : cases)
    {
        find->SetSettings(Find(c.values, static_cast<Find::Approx>(c.approximation)));
        // The same mask serves all cases, which works because the search does not write to it; the
        // check after the loop confirms that.
        find->Process(mask);
        const auto& found = dynamic_cast<const Find&>(find->GetSettingsBase());
        std::vector<std::vector<cv::Point>> expected;
        std::vector<cv::Vec4i> hierarchy;
        cv::findContours(c.region, expected, hierarchy, cv::RETR_TREE, c.approximation);
        ASSERT_EQ(found.contours.size(), expected.size()) << "approximation " << c.approximation;
        // Keeps the comparison from passing on two empty or nearly empty results.
        ASSERT_GE(expected.size(), 3u);
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            ASSERT_EQ(found.contours[i].size(), expected[i].size()) << "contour " << i;
            for (std::size_t j = 0; j < expected[i].size(); ++j)
                ASSERT_TRUE(found.contours[i][j].x == expected[i][j].x && found.contours[i][j].y == expected[i][j].y)
                    << "contour " << i << " point " << j;
            // Hierarchy entries are indexes into the contour list, so they can agree just because
            // the contours come in the same order too.
            EXPECT_EQ(found.hierarchy[i], (std::array<std::int32_t, 4>{hierarchy[i][0], hierarchy[i][1],
                                                                       hierarchy[i][2], hierarchy[i][3]}));
        }
    }
    EXPECT_TRUE(Same(ViewOf(mask, 1), regions)) << "the search leaves the frame alone";
}

// A filled contour with outline width 1 (or 2) is cv::drawContours filled; width 3 is the fill
// with OpenCV's two-pixel stroke over it, one pixel wider all round with rounded corners.
// Contours cut by the frame's edge and concave ones included.
TEST_P(KvEffectsPhotoOpenCvTest, FilledDrawContoursMatchesOpenCv)
{
    auto draw = Effect(Proc::SettingsEffectDrawContours::CLASS_ID);
    ASSERT_TRUE(draw);
    // A concave shape, one that runs past the left and bottom edges of the 80 x 70 frame, and a
    // tiny one with a repeated point.
    const std::vector<std::vector<cv::Point>> shapes{
        {{10, 10}, {60, 14}, {35, 30}, {55, 55}, {12, 50}},
        {{-20, 40}, {30, 62}, {5, 79}},
        {{70, 5}, {70, 5}, {71, 6}},
    };
    for (const int width : {1, 2, 3})
    {
        // Width comes first here, while cv::Mat::zeros below takes rows first.
        FramePtr mask = Frame(8, 80, 70, {0});
        for (const auto& shape : shapes)
        {
            Proc::Contour contour;
            for (const cv::Point& p : shape)
                contour.push_back({p.x, p.y});
            Proc::SettingsEffectDrawContours settings(contour, Proc::Color::White(0));
            settings.outlineWidth = width;
            draw->SetSettings(settings);
            // The effect adds one shape per call to the same mask, while OpenCV gets the three at
            // once. The shapes do not overlap, so both ways fill the same pixels.
            draw->Process(mask);
        }
        cv::Mat expected = cv::Mat::zeros(70, 80, CV_8UC1);
        cv::drawContours(expected, shapes, -1, cv::Scalar(255), cv::FILLED, cv::LINE_8);
        // A second pass, as a filled drawContours ignores stroke width: the stroke of 2 goes over
        // the fill.
        if (width == 3)
            cv::drawContours(expected, shapes, -1, cv::Scalar(255), 2, cv::LINE_8);
        EXPECT_TRUE(Same(ViewOf(mask, 1), expected)) << "outline width " << width;
        if (width == 3)
        {
            // The first shape has a corner at (10, 10), so column 9 of row 10 is one pixel outside
            // it and column 8 two.
            EXPECT_EQ(ViewOf(mask, 1).at<std::uint8_t>(10, 9), 255) << "one pixel beyond the corner";
            EXPECT_EQ(ViewOf(mask, 1).at<std::uint8_t>(10, 8), 0) << "two pixels beyond it";
        }
        else
        {
            EXPECT_EQ(ViewOf(mask, 1).at<std::uint8_t>(10, 9), 0);
        }
    }
}

// In place on GRAY8 (the colour's luminance) and BGR24 (the colour's bytes), and as a region mask
// replacing BGR24 and BGRA frames: the pixels cv::floodFill gives from the same seed, range and
// neighbourhood, the differences counted from the seed's value.
TEST_P(KvEffectsPhotoOpenCvTest, FloodFillMatchesOpenCv)
{
    using Fill = Proc::SettingsEffectFloodFill;
    auto fill = Effect(Fill::CLASS_ID);
    ASSERT_TRUE(fill);
    // A ramp cut by a ring, with a diagonal gap only 8-connected fills cross.
    cv::Mat grey(60, 80, CV_8UC1);
    // Steps of one grey level every 8 diagonals, from 100 at the top left to 100 + 138 / 8 = 117
    // at the bottom right.
    for (int y = 0; y < grey.rows; ++y)
        for (int x = 0; x < grey.cols; ++x)
            grey.at<std::uint8_t>(y, x) = static_cast<std::uint8_t>(100 + (x + y) / 8);
    cv::circle(grey, cv::Point(40, 30), 18, cv::Scalar(250), 1, cv::LINE_8);
    cv::Mat colour;
    cv::cvtColor(grey, colour, cv::COLOR_GRAY2BGR);
    // Blue gains 0 to 4 by column, so that the channels differ. The ring's 250 becomes at most 254
    // and still fits a byte. For a 2-D Mat at[1] is the column.
    colour.forEach<cv::Vec3b>([](cv::Vec3b& p, const int* at) { p[0] = static_cast<std::uint8_t>(p[0] + at[1] % 5); });

    struct Case
    {
        int connectivity, low, high;
        cv::Point seed;
    };
    // In the grey image the seed (40, 30) has the value 108. With 0 and 0 just its own band inside
    // the ring is filled; 3 and 5 accept 105 to 113, which takes the whole disc. From (2, 2),
    // value 100, the range ends at 104, so the fill stops where x + y reaches 40. From the last
    // pixel, value 117, anything darker is accepted but the ring's 250 is not, so the disc stays
    // unfilled.
    const Case cases[] = {{4, 0, 0, {40, 30}}, {4, 3, 5, {40, 30}}, {8, 4, 4, {2, 2}}, {4, 255, 0, {79, 59}}};
    for (const Case& c : cases)
    {
        // Fresh settings per case, because `flag` is set further down and would otherwise turn the
        // next case's in-place fills into masks.
        Fill settings;
        settings.seedX = c.seed.x;
        settings.seedY = c.seed.y;
        settings.lowDifference = c.low;
        settings.highDifference = c.high;
        settings.connectivity = c.connectivity;
        // FIXED_RANGE measures differences from the seed. Without it neighbours would be compared
        // with each other, and a tolerance of 1 or more would run along the whole ramp.
        const int flags = c.connectivity | cv::FLOODFILL_FIXED_RANGE;
        const cv::Scalar low = cv::Scalar::all(c.low), high = cv::Scalar::all(c.high);

        // In place: GRAY8 with black, BGR24 with a colour.
        settings.color = Proc::Color(0, 0, 0, 255);
        fill->SetSettings(settings);
        FramePtr greyFrame = FrameOf(grey, 8);
        fill->Process(greyFrame);
        cv::Mat expected = grey.clone();
        cv::floodFill(expected, c.seed, cv::Scalar(0), nullptr, low, high, flags);
        EXPECT_TRUE(Same(ViewOf(greyFrame, 1), expected)) << "grey, seed " << c.seed;

        settings.color = Proc::Color(10, 20, 30, 255);
        fill->SetSettings(settings);
        FramePtr colourFrame = FrameOf(colour, 3);
        fill->Process(colourFrame);
        expected = colour.clone();
        // OpenCV takes the channels in BGR order, so red 10, green 20, blue 30 is written as 30,
        // 20, 10.
        cv::floodFill(expected, c.seed, cv::Scalar(30, 20, 10), nullptr, low, high, flags);
        EXPECT_TRUE(Same(ViewOf(colourFrame, 3), expected)) << "colour, seed " << c.seed;

        // Region masks of BGR24 and of BGRA, whose alpha takes no part.
        cv::Mat region = cv::Mat::zeros(grey.rows + 2, grey.cols + 2, CV_8UC1);
        cv::floodFill(colour, region, c.seed, cv::Scalar(), nullptr, low, high,
                      flags | cv::FLOODFILL_MASK_ONLY | (255 << 8));
        // Cuts off that border: image pixel (x, y) is mask pixel (x + 1, y + 1).
        const cv::Mat regionInside = region(cv::Rect(1, 1, grey.cols, grey.rows));
        // Guards against comparing two empty masks. The smallest region is in the first case: with
        // no tolerance, the blue steps confine it to column 40, rows 24 to 31, 8 pixels.
        ASSERT_GT(cv::countNonZero(regionInside), 0);
        settings.flag = true;
        fill->SetSettings(settings);
        // The earlier frame was painted in place, so the mask run needs the original pixels again.
        colourFrame = FrameOf(colour, 3);
        fill->Process(colourFrame);
        ASSERT_EQ(static_cast<int>(colourFrame->GetPixelFormat()), 8);
        EXPECT_TRUE(Same(ViewOf(colourFrame, 1), regionInside)) << "mask of BGR24, seed " << c.seed;

        cv::Mat bgra;
        cv::cvtColor(colour, bgra, cv::COLOR_BGR2BGRA);
        // Alpha rises by 3 per column, up to 79 * 3 = 237. If it took part in the comparison, the
        // narrow ranges would stop at once and the result would differ from the BGR24 region.
        bgra.forEach<cv::Vec4b>([](cv::Vec4b& p, const int* at) { p[3] = static_cast<std::uint8_t>(at[1] * 3); });
        FramePtr bgraFrame = FrameOf(bgra, 28);
        fill->Process(bgraFrame);
        ASSERT_EQ(static_cast<int>(bgraFrame->GetPixelFormat()), 8);
        EXPECT_TRUE(Same(ViewOf(bgraFrame, 1), regionInside)) << "mask of BGRA, seed " << c.seed;
    }

    Fill outside;
    // The frame is 80 wide, so column 80 is the first one outside; such a seed is an error and not
    // an empty fill.
    outside.seedX = 80;
    outside.seedY = 0;
    fill->SetSettings(outside);
    FramePtr frame = FrameOf(grey, 8);
    EXPECT_THROW(fill->Process(frame), Proc::EffectException);
}

// The comparisons above run once per implementation, so the default one is held to OpenCV's exact
// pixels as well.
INSTANTIATE_TEST_SUITE_P(Implementations, KvEffectsPhotoOpenCvTest,
                         ::testing::Values(Proc::ImplNames::DEFAULT, Proc::ImplPhotoNames::OPENCV),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.index == 0 ? "Default" : "OpenCv"; });
