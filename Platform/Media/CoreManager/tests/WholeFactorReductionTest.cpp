// Bilinear reductions by whole factors in the resizer effect: each pixel the average of the block
// under it, as OpenCV makes it; larger reductions average whole blocks first; pictures cut into
// bands come out as from one band; every other resize, and every resize of the stream filter,
// stays swscale's, on one thread or several.

#include "TestStreams.h"
#include "video/WholeFactorReduction.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

extern "C" {
#include <libswscale/swscale.h>
}

#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Korvel;
using Core::CoreManager;
using Proc::SettingsResizer;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

namespace
{
// Any format other than the two three-byte ones counts as four bytes, so the helpers built on this
// are for packed RGB formats only.
int BytesOf(PixFmt format)
{
    return format == PIX_FMT_RGB24 || format == PIX_FMT_BGR24 ? 3 : 4;
}

// Wraps the first plane of the frame without copying: writing to the matrix writes to the frame.
// The matrix does not keep the frame alive, so the frame must outlive it. The stride is passed on
// because rows may be longer than their pixels.
cv::Mat View(const FramePtr& frame)
{
    const auto plane = frame->GetPlane(0);
    const auto info = frame->GetFrameInfo();
    return cv::Mat(int(info.height), int(info.width), CV_8UC(BytesOf(frame->GetPixelFormat())), plane.GetRow(0),
                   std::size_t(plane.GetStride()));
}

// Noise with every byte set, the padding byte of the four-byte formats included.
FramePtr Noise(PixFmt format, std::uint32_t width, std::uint32_t height)
{
    FramePtr frame = Proc::DataVideoFF::Create(format, Conf::FrameInfo{width, height, 1, 1});
    cv::Mat view = View(frame);
    // The seed depends on the size alone, so every run gets the same picture and a failure can be
    // repeated. The upper bound is exclusive: values run from 0 to 255.
    cv::RNG(width * 7919 + height).fill(view, cv::RNG::UNIFORM, 0, 256);
    return frame;
}

// Runs one frame through the effect. Process() replaces the pointer it is given, so it gets a copy
// and the caller's input still points to the original for comparison.
FramePtr RunEffect(const SettingsResizer& settings, const FramePtr& input)
{
    auto effect = CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(
        SettingsResizer::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
    effect->SetSettings(settings);
    FramePtr frame = input;
    effect->Process(frame);
    return frame;
}

// Runs the same settings through the stream filter instead, over a stream of one frame. The
// description has to match that frame, as the filter is created before any frame is read.
FramePtr RunFilter(const SettingsResizer& settings, const FramePtr& input)
{
    auto description = Conf::IFormatCodecVideo::Create();
    const auto info = input->GetFrameInfo();
    description->InitByPixelAspect(info.width, info.height, 1, 1);
    description->SetFrameRate(30, 1);
    description->SetPixelFormat(input->GetPixelFormat());
    auto filter = CoreManager::Instance().GetFilterFactory()->CreateVideoFilter(
        new Testing::FrameListStream({input}, description), settings, Proc::ImplNames::DEFAULT);
    return filter->Read();
}

// swscale's own result for the whole source at the output's size.
cv::Mat Swscale(const cv::Mat& source, AVPixelFormat format, const Conf::FrameInfo& output, int flags)
{
    cv::Mat result(int(output.height), int(output.width), source.type());
    // Source and destination have the same pixel format, so the call only scales. The flags choose
    // the method and must equal those the tested code is expected to use, because results are
    // compared byte for byte.
    SwsContext* context = sws_getContext(source.cols, source.rows, format, result.cols, result.rows, format, flags,
                                         nullptr, nullptr, nullptr);
    // swscale takes up to four planes; a packed format uses the first and leaves the others null.
    const std::uint8_t* from[4] = {source.data, nullptr, nullptr, nullptr};
    const int fromStride[4] = {int(source.step), 0, 0, 0};
    std::uint8_t* to[4] = {result.data, nullptr, nullptr, nullptr};
    const int toStride[4] = {int(result.step), 0, 0, 0};
    sws_scale(context, from, fromStride, 0, source.rows, to, toStride);
    sws_freeContext(context);
    return result;
}

cv::Mat Swscale(const FramePtr& input, const Conf::FrameInfo& output, int flags)
{
    return Swscale(View(input), Proc::ToAVPixelFormat(input->GetPixelFormat()), output, flags);
}

double LargestDifference(const cv::Mat& a, const cv::Mat& b)
{
    cv::Mat difference;
    cv::absdiff(a, b, difference);
    double largest = 0;
    // minMaxLoc works on a single channel, so the channels are laid out side by side first. The
    // result is the worst difference of any byte, padding included.
    cv::minMaxLoc(difference.reshape(1), nullptr, &largest);
    return largest;
}

bool Equal(const cv::Mat& a, const cv::Mat& b)
{
    // Size and type are compared first because absdiff throws on matrices that do not match; the
    // order of the conditions matters.
    return a.size() == b.size() && a.type() == b.type() && LargestDifference(a, b) == 0;
}

// Describes the matrix to the reduction code without copying. The matrix must stay alive and keep
// its buffer while the reference is in use, and the format must agree with its channel count,
// which nothing here checks.
Core::Details::ImageRef Ref(cv::Mat& image, AVPixelFormat format)
{
    Core::Details::ImageRef ref;
    ref.data[0] = image.data;
    ref.linesize[0] = int(image.step);
    ref.width = image.cols;
    ref.height = image.rows;
    ref.format = format;
    return ref;
}
}

TEST(WholeFactorReduction, TheResizerEffectAveragesEachBlockAsOpenCvDoes)
{
    struct Case
    {
        std::string name;
        PixFmt format;
        std::uint32_t width, height;
        SettingsResizer settings;
        cv::Rect used;   // the part of the input reduced (crop edges)
        cv::Rect placed; // where it lands in the output (smart fit)
    };
    const auto custom = [](std::int32_t mode, std::uint32_t width, std::uint32_t height) {
        return SettingsResizer(SettingsResizer::FRAME_SIZE_CUSTOM, mode, width, height);
    };
    // Half and quarter sizes follow from the input, so width and height stay 0.
    const auto half = SettingsResizer(SettingsResizer::FRAME_SIZE_HALF_ORIGINAL, SettingsResizer::MODE_STRETCH, 0, 0);
    const auto quarter =
        SettingsResizer(SettingsResizer::FRAME_SIZE_QUARTER_ORIGINAL, SettingsResizer::MODE_STRETCH, 0, 0);
    SettingsResizer cropped = half;
    // The crop takes 3 + 5 columns and 2 + 6 rows: 648 x 488 becomes 640 x 480, starting at (3,
    // 2), which is the rectangle given in the case below.
    cropped.SetCrop(3, 5, 2, 6);
    // In the last case 640 x 480 fits into 320 x 320 as 320 x 240; the 80 rows left over make a
    // bar of 40 above and another below.
    const std::vector<Case> cases{
        {"RGB24 half", PIX_FMT_RGB24, 640, 480, half, {0, 0, 640, 480}, {0, 0, 320, 240}},
        {"BGR24 half to odd sides", PIX_FMT_BGR24, 642, 482, half, {0, 0, 642, 482}, {0, 0, 321, 241}},
        {"BGRA half", PIX_FMT_BGRA, 640, 360, half, {0, 0, 640, 360}, {0, 0, 320, 180}},
        {"BGR0 half to odd sides", PIX_FMT_BGR0, 646, 362, half, {0, 0, 646, 362}, {0, 0, 323, 181}},
        {"RGB24 quarter", PIX_FMT_RGB24, 640, 480, quarter, {0, 0, 640, 480}, {0, 0, 160, 120}},
        {"BGRA quarter to odd sides", PIX_FMT_BGRA, 644, 484, quarter, {0, 0, 644, 484}, {0, 0, 161, 121}},
        {"BGR0 a third", PIX_FMT_BGR0, 600, 450, custom(SettingsResizer::MODE_STRETCH, 200, 150), {0, 0, 600, 450},
         {0, 0, 200, 150}},
        {"RGB24 half of a crop", PIX_FMT_RGB24, 648, 488, cropped, {3, 2, 640, 480}, {0, 0, 320, 240}},
        {"BGRA half, fitted between bars", PIX_FMT_BGRA, 640, 480, custom(SettingsResizer::MODE_SMART_FIT, 320, 320),
         {0, 0, 640, 480}, {0, 40, 320, 240}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FramePtr input = Noise(c.format, c.width, c.height);
        const FramePtr output = RunEffect(c.settings, input);
        ASSERT_TRUE(output);
        ASSERT_NE(output, input);
        EXPECT_EQ(output->GetPixelFormat(), c.format);
        const cv::Mat result = View(output);
        ASSERT_EQ(result.cols, c.placed.x + c.placed.width);
        // Bars come only above and below, equally high, so the height is twice the top offset plus
        // the picture: 2 * 40 + 240 = 320. Without bars the offset is 0.
        ASSERT_EQ(result.rows, 2 * c.placed.y + c.placed.height);

        // Width alone decides, as every case reduces both sides by the same factor.
        const bool twoToOne = c.used.width == 2 * c.placed.width;
        cv::Mat expected;
        // At 2:1 bilinear sampling meets the average of each 2 x 2 block, which OpenCV rounds
        // exactly; it reads larger whole factors so only with INTER_AREA, rounded within 1.
        cv::resize(View(input)(c.used), expected, c.placed.size(), 0, 0, twoToOne ? cv::INTER_LINEAR : cv::INTER_AREA);
        EXPECT_LE(LargestDifference(result(c.placed), expected), twoToOne ? 0.0 : 1.0);
        if (c.placed.y > 0)
        {
            // A single pixel filled by the library's own black gives the exact bytes to expect in
            // this format, the fourth one included.
            FramePtr bar = Proc::DataVideoFF::Create(c.format, Conf::FrameInfo{1, 1, 1, 1});
            bar->Fill(Proc::Color::Black());
            const cv::Mat black = View(bar);
            // These are the first and last rows of both bars, here 0, 39, 280 and 319, where a
            // picture placed one row off would show. Every 53rd column is sampled.
            for (const int row : {0, c.placed.y - 1, c.placed.y + c.placed.height, result.rows - 1})
                for (int x = 0; x < result.cols; x += 53)
                    ASSERT_TRUE(Equal(result(cv::Rect(x, row, 1, 1)), black)) << x << ", " << row;
        }
    }
}

// Each case must equal swscale's result byte for byte. The inputs are noise, so a different filter
// or a changed rounding would show at once.
TEST(WholeFactorReduction, OtherResizesAndTheStreamFilterStaySwscales)
{
    const auto half = SettingsResizer(SettingsResizer::FRAME_SIZE_HALF_ORIGINAL, SettingsResizer::MODE_STRETCH, 0, 0);
    SettingsResizer bicubic = half;
    bicubic.SetResizeMethod(SettingsResizer::METHOD_BICUBIC);
    struct Case
    {
        std::string name;
        bool stream;
        FramePtr input;
        SettingsResizer settings;
        int flags;
    };
    // Odd sides such as 321 x 241 have no whole half, and 300 to 200 is a factor of 1.5, so
    // neither can be made by averaging whole blocks. Half of 320 x 240 could, but stays with
    // swscale when it is bicubic or comes from a stream.
    const std::vector<Case> cases{
        {"bicubic half", false, Noise(PIX_FMT_RGB24, 320, 240), bicubic, SWS_BICUBIC},
        {"half of odd sides, no whole factor", false, Noise(PIX_FMT_BGRA, 321, 241), half, SWS_BILINEAR},
        {"two thirds", false, Noise(PIX_FMT_RGB24, 300, 240),
         SettingsResizer(SettingsResizer::FRAME_SIZE_CUSTOM, SettingsResizer::MODE_STRETCH, 200, 160), SWS_BILINEAR},
        {"a stream's half", true, Noise(PIX_FMT_BGR0, 320, 240), half, SWS_BILINEAR},
        // Large enough for swscale to share the rows among threads.
        {"two thirds of a large picture", false, Noise(PIX_FMT_BGRA, 2100, 1200),
         SettingsResizer(SettingsResizer::FRAME_SIZE_CUSTOM, SettingsResizer::MODE_STRETCH, 1400, 800), SWS_BILINEAR},
        {"bicubic half of a large picture", false, Noise(PIX_FMT_RGB24, 2000, 1400), bicubic, SWS_BICUBIC},
        // Reductions to a quarter or less: with no whole factor on either side, or in a stream.
        {"a tenth of prime sides", false, Noise(PIX_FMT_RGB24, 601, 401),
         SettingsResizer(SettingsResizer::FRAME_SIZE_CUSTOM, SettingsResizer::MODE_EXACT, 60, 40), SWS_BILINEAR},
        {"a stream's thumbnail", true, Noise(PIX_FMT_BGR0, 600, 400),
         SettingsResizer(SettingsResizer::FRAME_SIZE_CUSTOM, SettingsResizer::MODE_EXACT, 16, 10), SWS_BILINEAR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FramePtr output = c.stream ? RunFilter(c.settings, c.input) : RunEffect(c.settings, c.input);
        ASSERT_TRUE(output);
        // The size is taken from the output itself, so the test does not depend on how half of an
        // odd side is rounded.
        EXPECT_TRUE(Equal(View(output), Swscale(c.input, output->GetFrameInfo(), c.flags)));
    }
}

TEST(WholeFactorReduction, LargeReductionsAverageTheLargestWholeBlocksFirst)
{
    using Core::Details::BlocksBeforeReduction;
    // Only sizes and format are filled in and no pixels are given: the choice of blocks rests on
    // the description alone.
    const auto blocks = [](int width, int height, int toWidth, int toHeight, AVPixelFormat format = AV_PIX_FMT_BGRA) {
        Core::Details::ImageRef from;
        from.width = width;
        from.height = height;
        from.format = format;
        Core::Details::ImageRef to = from;
        to.width = toWidth;
        to.height = toHeight;
        const auto factors = BlocksBeforeReduction(from, to);
        return std::make_pair(factors.x, factors.y);
    };
    // The factors expected for packed RGB are, for each side, the largest divisor up to 16 that
    // leaves at least twice the target. For 4032 to 160 that is 12, leaving 336; 14 divides it too
    // but would leave 288, less than 320. A side reduced less than four times has no such divisor
    // but 1.
    EXPECT_EQ(blocks(6000, 4000, 160, 106), std::make_pair(16, 16)) << "a save's thumbnail: 375 x 250 first";
    EXPECT_EQ(blocks(4032, 3024, 160, 120), std::make_pair(12, 12));
    EXPECT_EQ(blocks(1920, 1080, 160, 90), std::make_pair(6, 6));
    EXPECT_EQ(blocks(600, 400, 16, 10), std::make_pair(15, 16)) << "each side its own divisor";
    EXPECT_EQ(blocks(4001, 4000, 160, 106), std::make_pair(1, 16)) << "a prime side";
    EXPECT_EQ(blocks(1000, 1000, 251, 250), std::make_pair(1, 2)) << "less than four times on one side";
    EXPECT_EQ(blocks(600, 400, 16, 10, AV_PIX_FMT_GRAY8), std::make_pair(1, 1)) << "not packed RGB";

    struct Case
    {
        std::string name;
        PixFmt format;
        std::uint32_t width, height, toWidth, toHeight;
        cv::Size averaged; // the blocks' picture
    };
    // The averaged sizes follow the same rule: 600 x 400 for a target of 16 x 10 takes blocks of
    // 15 x 16 and gives 40 x 25. The prime width 601 is left whole while its height is still
    // divided by 16.
    const std::vector<Case> cases{
        {"BGRA thumbnail", PIX_FMT_BGRA, 600, 400, 16, 10, {40, 25}},
        {"RGB24, a prime width", PIX_FMT_RGB24, 601, 400, 60, 12, {601, 25}},
        {"BGR0 to odd sides", PIX_FMT_BGR0, 640, 480, 33, 27, {80, 60}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FramePtr input = Noise(c.format, c.width, c.height);
        const FramePtr output = RunEffect(SettingsResizer(SettingsResizer::FRAME_SIZE_CUSTOM,
                                                          SettingsResizer::MODE_EXACT, c.toWidth, c.toHeight),
                                          input);
        ASSERT_TRUE(output);
        ASSERT_EQ(output->GetFrameInfo().width, c.toWidth);
        ASSERT_EQ(output->GetFrameInfo().height, c.toHeight);

        // The blocks' averages (OpenCV's area average, within its rounding), then swscale's
        // bilinear filter with colours at full width.
        cv::Mat source = View(input);
        const AVPixelFormat av = Proc::ToAVPixelFormat(c.format);
        cv::Mat averaged(c.averaged, source.type());
        // The averages come from the tested function, not from OpenCV, because the two may round
        // differently by 1 and the final comparison is exact. The check against the area average
        // below keeps this intermediate picture honest.
        ASSERT_TRUE(Core::Details::ReduceByWholeFactors(Ref(source, av), Ref(averaged, av), 1));
        cv::Mat area;
        cv::resize(source, area, c.averaged, 0, 0, cv::INTER_AREA);
        EXPECT_LE(LargestDifference(averaged, area), 1.0);
        // Both steps must match: other blocks, or other flags in the second step, would change
        // some bytes of the noise.
        EXPECT_TRUE(Equal(View(output), Swscale(averaged, av, output->GetFrameInfo(),
                                                SWS_BILINEAR | SWS_FULL_CHR_H_INP | SWS_FULL_CHR_H_INT)));
    }
}

TEST(WholeFactorReduction, BandsSideBySideMakeWhatOneBandMakes)
{
    for (const int factor : {2, 3})
        for (const PixFmt format : {PIX_FMT_RGB24, PIX_FMT_BGRA})
        {
            SCOPED_TRACE(std::to_string(factor) + " " + std::to_string(int(format)));
            // Both sides divide by 2 and by 3, giving 597 x 453 and 398 x 302, so one input serves
            // both factors.
            const FramePtr input = Noise(format, 1194, 906);
            cv::Mat source = View(input);
            const AVPixelFormat av = Proc::ToAVPixelFormat(format);
            cv::Mat whole(source.rows / factor, source.cols / factor, source.type());
            // The last argument asks for a single band; this result is what the banded ones are
            // measured against.
            ASSERT_TRUE(Core::Details::ReduceByWholeFactors(Ref(source, av), Ref(whole, av), 1));

            // Several callers at once, each cutting its picture into bands.
            std::vector<cv::Mat> banded(4);
            std::vector<std::thread> callers;
            // Not a vector of bool, whose elements share bytes: the threads write their results at
            // the same time, and each needs a memory location of its own.
            std::vector<char> reduced(banded.size(), 0);
            for (std::size_t i = 0; i < banded.size(); ++i)
            {
                // Filled with a fixed value beforehand, so rows that no band has written would
                // differ from the reference.
                banded[i] = cv::Mat(whole.size(), whole.type(), cv::Scalar::all(7));
                // The index is captured by value because the loop changes it while the threads
                // run. Everything else is captured by reference and outlives them, as they are
                // joined below.
                callers.emplace_back([&, i] {
                    // The callers ask for 3, 5, 7 and 9 bands, so most splits leave bands of
                    // unequal height.
                    reduced[i] = Core::Details::ReduceByWholeFactors(Ref(source, av), Ref(banded[i], av), int(3 + 2 * i));
                });
            }
            // All threads must have finished before the results are read.
            for (std::thread& caller : callers)
                caller.join();
            for (std::size_t i = 0; i < banded.size(); ++i)
            {
                EXPECT_TRUE(reduced[i]) << i;
                EXPECT_TRUE(Equal(banded[i], whole)) << i;
            }
        }
}

TEST(WholeFactorReduction, PairsThatAreNoWholeReductionAreLeftAlone)
{
    cv::Mat source(40, 60, CV_8UC3, cv::Scalar::all(9));
    // The source is 60 x 40. A target of 40 x 20 halves the height but takes the width by 1.5, and
    // one whole side is not enough here. The target of 3 x 2 is a whole factor of 20 on both
    // sides, refused for its size alone.
    const struct
    {
        const char* name;
        AVPixelFormat from, to;
        cv::Size size;
        int type;
    } cases[] = {
        {"the same size", AV_PIX_FMT_RGB24, AV_PIX_FMT_RGB24, {60, 40}, CV_8UC3},
        {"enlarged", AV_PIX_FMT_RGB24, AV_PIX_FMT_RGB24, {120, 80}, CV_8UC3},
        {"no whole factor", AV_PIX_FMT_RGB24, AV_PIX_FMT_RGB24, {40, 20}, CV_8UC3},
        {"another format", AV_PIX_FMT_RGB24, AV_PIX_FMT_BGR24, {30, 20}, CV_8UC3},
        {"not packed RGB", AV_PIX_FMT_GRAY8, AV_PIX_FMT_GRAY8, {30, 20}, CV_8UC1},
        {"a factor above 16", AV_PIX_FMT_RGB24, AV_PIX_FMT_RGB24, {3, 2}, CV_8UC3},
    };
    for (const auto& c : cases)
    {
        // Every byte starts as 1, so the count below finds any byte the refused call has changed.
        // A refusal must leave the destination as it was, besides returning false.
        cv::Mat destination(c.size, c.type, cv::Scalar::all(1));
        EXPECT_FALSE(Core::Details::ReduceByWholeFactors(Ref(source, c.from), Ref(destination, c.to))) << c.name;
        EXPECT_EQ(cv::countNonZero(destination.reshape(1) != 1), 0) << c.name << ": written";
    }
}
