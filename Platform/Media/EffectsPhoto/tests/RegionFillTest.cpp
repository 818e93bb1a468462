// The flood fill's own region search against cv::floodFill on random pictures: blotches of
// smoothed noise, so that regions have holes, islands, narrow necks and corners that only touch.

#include "PhotoEffectsTestSupport.h"
#include "RegionFill.h"

#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectFloodFill.h>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace Korvel;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

namespace
{
// Noise smoothed a little, so that neighbouring pixels are alike but regions stay ragged.
cv::Mat Blotches(int width, int height, int channels, std::uint64_t seed)
{
    cv::RNG random(seed);
    cv::Mat noise(height, width, CV_8UC(channels));
    random.fill(noise, cv::RNG::UNIFORM, 0, 256);
    cv::Mat smooth;
    cv::GaussianBlur(noise, smooth, cv::Size(0, 0), 1.2);
    return smooth;
}

// The region cv::floodFill gives from the seed with the differences, colour bytes only.
cv::Mat OpenCvRegion(const cv::Mat& pixels, cv::Point seed, int low, int high, int connectivity)
{
    cv::Mat colours = pixels;
    if (pixels.channels() == 4)
        cv::cvtColor(pixels, colours, cv::COLOR_BGRA2BGR);
    cv::Mat region = cv::Mat::zeros(pixels.rows + 2, pixels.cols + 2, CV_8UC1);
    cv::floodFill(colours, region, seed, cv::Scalar(), nullptr, cv::Scalar::all(low), cv::Scalar::all(high),
                  connectivity | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (255 << 8));
    return region(cv::Rect(1, 1, pixels.cols, pixels.rows)).clone();
}

using Search = void (*)(const Proc::Photo::FillPixels&, std::uint32_t, std::uint32_t, bool, std::uint8_t*,
                        std::ptrdiff_t, Proc::Photo::FillScratch&);

cv::Mat OwnRegion(Search search, const cv::Mat& pixels, cv::Point seed, int low, int high, int connectivity)
{
    Proc::Photo::FillPixels fill;
    fill.data = pixels.data;
    fill.stride = static_cast<std::ptrdiff_t>(pixels.step);
    fill.width = static_cast<std::uint32_t>(pixels.cols);
    fill.height = static_cast<std::uint32_t>(pixels.rows);
    fill.bytes = pixels.channels();
    const std::uint8_t* at = pixels.ptr<std::uint8_t>(seed.y) + seed.x * fill.bytes;
    for (int b = 0; b < std::min(fill.bytes, 3); ++b)
    {
        fill.low[b] = static_cast<std::uint8_t>(std::max(at[b] - low, 0));
        fill.high[b] = static_cast<std::uint8_t>(std::min(at[b] + high, 255));
    }
    // A mask wider than the picture, holding a value the search must overwrite everywhere but in
    // the guard bytes past the picture, which must keep it.
    cv::Mat mask(pixels.rows, pixels.cols + 5, CV_8UC1, cv::Scalar(77));
    // One scratch for every search, as an effect keeps it: what an earlier search left there
    // must not matter.
    static Proc::Photo::FillScratch scratch;
    search(fill, static_cast<std::uint32_t>(seed.x), static_cast<std::uint32_t>(seed.y), connectivity == 8, mask.data,
           static_cast<std::ptrdiff_t>(mask.step), scratch);
    EXPECT_EQ(cv::countNonZero(mask(cv::Rect(pixels.cols, 0, 5, pixels.rows)) != 77), 0);
    return mask(cv::Rect(0, 0, pixels.cols, pixels.rows)).clone();
}
}

// Pictures narrower than one step of sixteen pixels and wider, of 1, 3 and 4 bytes a pixel, both
// neighbourhoods, tight and wide differences on either side of the seed (255 below: everything
// darker), seeds anywhere: the portable and the vector search set exactly OpenCV's region.
TEST(KvEffectsPhotoRegionFill, BothSearchesFindTheRegionOpenCvFills)
{
    std::vector<std::pair<const char*, Search>> searches{{"portable", &Proc::Photo::FillRegionPortable}};
    if (__builtin_cpu_supports("ssse3"))
        searches.emplace_back("SSSE3", &Proc::Photo::FillRegionSSSE3);
    const cv::Size sizes[] = {{1, 1}, {5, 3}, {16, 16}, {17, 9}, {61, 47}, {203, 151}};
    const std::pair<int, int> differences[] = {{0, 0}, {3, 5}, {9, 2}, {25, 25}, {255, 0}};
    cv::RNG random(17);
    int spread = 0, large = 0;
    for (const cv::Size size : sizes)
        for (const int channels : {1, 3, 4})
        {
            const cv::Mat pixels = Blotches(size.width, size.height, channels, random.next());
            for (const auto& [low, high] : differences)
                for (const int connectivity : {4, 8})
                    for (int round = 0; round < 3; ++round)
                    {
                        const cv::Point seed(random.uniform(0, size.width), random.uniform(0, size.height));
                        const cv::Mat expected = OpenCvRegion(pixels, seed, low, high, connectivity);
                        const int area = cv::countNonZero(expected);
                        spread += area > 1 ? 1 : 0;
                        large += area * 4 > size.area() && size.area() > 1000 ? 1 : 0;
                        for (const auto& [name, search] : searches)
                        {
                            const cv::Mat actual = OwnRegion(search, pixels, seed, low, high, connectivity);
                            ASSERT_EQ(cv::countNonZero(actual != expected), 0)
                                << name << ", " << size << " of " << channels << " bytes, seed " << seed
                                << ", differences " << low << "/" << high << ", connectivity " << connectivity;
                        }
                    }
        }
    EXPECT_GT(spread, 200) << "fills reach beyond the seed";
    EXPECT_GT(large, 10) << "some fills take a quarter of the picture and more";
}

// A serpentine path of one-pixel rows joined at alternate ends, wider than a few chunks of 64
// pixels: every row is reached from one end only, left or right, so each run is followed across
// whole chunks both ways. Both searches set the path and nothing of the walls.
TEST(KvEffectsPhotoRegionFill, BothSearchesFollowASerpentineAcrossWholeChunks)
{
    std::vector<std::pair<const char*, Search>> searches{{"portable", &Proc::Photo::FillRegionPortable}};
    if (__builtin_cpu_supports("ssse3"))
        searches.emplace_back("SSSE3", &Proc::Photo::FillRegionSSSE3);
    for (const int width : {64, 200, 333})
        for (const int connectivity : {4, 8})
        {
            cv::Mat pixels(41, width, CV_8UC1, cv::Scalar(200));
            for (int y = 0; y < pixels.rows; ++y)
            {
                if (y % 2 == 0)
                    pixels.row(y).setTo(10);
                else
                    pixels.at<std::uint8_t>(y, y % 4 == 1 ? width - 1 : 0) = 10;
            }
            for (const cv::Point seed : {cv::Point(0, 0), cv::Point(width - 1, 40), cv::Point(width / 2, 20)})
            {
                const cv::Mat expected = OpenCvRegion(pixels, seed, 5, 5, connectivity);
                ASSERT_EQ(cv::countNonZero(expected), cv::countNonZero(pixels == 10));
                for (const auto& [name, search] : searches)
                    ASSERT_EQ(cv::countNonZero(OwnRegion(search, pixels, seed, 5, 5, connectivity) != expected), 0)
                        << name << ", width " << width << ", seed " << seed << ", connectivity " << connectivity;
            }
        }
}

// Through the effect: the DEFAULT fill's mask of random BGR24, RGB24, RGB0 and BGRA pictures
// (alpha random, taking no part) equals OpenCV's region of their colour bytes.
TEST(KvEffectsPhotoRegionFill, TheDefaultFillMasksWhatOpenCvFills)
{
    using Fill = Proc::SettingsEffectFloodFill;
    auto fill = PhotoEffectsTestSupport::Factory()->CreateOneInputEffectVideo(Fill::CLASS_ID, Proc::ImplNames::DEFAULT);
    ASSERT_TRUE(fill);
    cv::RNG random(29);
    for (const auto& [format, channels] : {std::pair{3, 3}, std::pair{2, 3}, std::pair{121, 4}, std::pair{28, 4}})
    {
        const cv::Mat pixels = Blotches(97, 64, channels, random.next());
        FramePtr frame = PhotoEffectsTestSupport::Frame(format, 97, 64, std::vector<std::uint8_t>(channels, 0));
        const auto plane = frame->GetPlane(0);
        pixels.copyTo(cv::Mat(64, 97, CV_8UC(channels), plane.GetData(), static_cast<std::size_t>(plane.GetStride())));
        Fill settings;
        settings.seedX = 40;
        settings.seedY = 30;
        settings.lowDifference = 12;
        settings.highDifference = 20;
        settings.connectivity = 8;
        settings.flag = true;
        fill->SetSettings(settings);
        fill->Process(frame);
        ASSERT_EQ(static_cast<int>(frame->GetPixelFormat()), 8);
        const auto mask = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
        const cv::Mat actual(64, 97, CV_8UC1, const_cast<std::uint8_t*>(mask.GetData()),
                             static_cast<std::size_t>(mask.GetStride()));
        EXPECT_EQ(cv::countNonZero(actual != OpenCvRegion(pixels, {40, 30}, 12, 20, 8)), 0) << "format " << format;
    }
}
