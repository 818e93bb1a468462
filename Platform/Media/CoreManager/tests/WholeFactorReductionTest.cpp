// Bilinear reductions by whole factors in the resizer effect: each pixel the average of the block
// under it, as OpenCV makes it; pictures cut into bands come out as from one band; every other
// resize, and every resize of the stream filter, stays swscale's, on one thread or several.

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
#include <vector>

using namespace Korvel;
using Core::CoreManager;
using Proc::SettingsResizer;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

namespace
{
int BytesOf(PixFmt format)
{
    return format == PIX_FMT_RGB24 || format == PIX_FMT_BGR24 ? 3 : 4;
}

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
    cv::RNG(width * 7919 + height).fill(view, cv::RNG::UNIFORM, 0, 256);
    return frame;
}

FramePtr RunEffect(const SettingsResizer& settings, const FramePtr& input)
{
    auto effect = CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(
        SettingsResizer::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
    effect->SetSettings(settings);
    FramePtr frame = input;
    effect->Process(frame);
    return frame;
}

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

// swscale's own result for the whole input at the output's size.
cv::Mat Swscale(const FramePtr& input, const Conf::FrameInfo& output, int flags)
{
    const cv::Mat source = View(input);
    cv::Mat result(int(output.height), int(output.width), source.type());
    const AVPixelFormat format = Proc::ToAVPixelFormat(input->GetPixelFormat());
    SwsContext* context = sws_getContext(source.cols, source.rows, format, result.cols, result.rows, format, flags,
                                         nullptr, nullptr, nullptr);
    const std::uint8_t* from[4] = {source.data, nullptr, nullptr, nullptr};
    const int fromStride[4] = {int(source.step), 0, 0, 0};
    std::uint8_t* to[4] = {result.data, nullptr, nullptr, nullptr};
    const int toStride[4] = {int(result.step), 0, 0, 0};
    sws_scale(context, from, fromStride, 0, source.rows, to, toStride);
    sws_freeContext(context);
    return result;
}

double LargestDifference(const cv::Mat& a, const cv::Mat& b)
{
    cv::Mat difference;
    cv::absdiff(a, b, difference);
    double largest = 0;
    cv::minMaxLoc(difference.reshape(1), nullptr, &largest);
    return largest;
}

bool Equal(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && a.type() == b.type() && LargestDifference(a, b) == 0;
}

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
    const auto half = SettingsResizer(SettingsResizer::FRAME_SIZE_HALF_ORIGINAL, SettingsResizer::MODE_STRETCH, 0, 0);
    const auto quarter =
        SettingsResizer(SettingsResizer::FRAME_SIZE_QUARTER_ORIGINAL, SettingsResizer::MODE_STRETCH, 0, 0);
    SettingsResizer cropped = half;
    cropped.SetCrop(3, 5, 2, 6);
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
        ASSERT_EQ(result.rows, 2 * c.placed.y + c.placed.height);

        const bool twoToOne = c.used.width == 2 * c.placed.width;
        cv::Mat expected;
        // At 2:1 bilinear sampling meets the average of each 2 x 2 block, which OpenCV rounds
        // exactly; it reads larger whole factors so only with INTER_AREA, rounded within 1.
        cv::resize(View(input)(c.used), expected, c.placed.size(), 0, 0, twoToOne ? cv::INTER_LINEAR : cv::INTER_AREA);
        EXPECT_LE(LargestDifference(result(c.placed), expected), twoToOne ? 0.0 : 1.0);
        if (c.placed.y > 0)
        {
            FramePtr bar = Proc::DataVideoFF::Create(c.format, Conf::FrameInfo{1, 1, 1, 1});
            bar->Fill(Proc::Color::Black());
            const cv::Mat black = View(bar);
            for (const int row : {0, c.placed.y - 1, c.placed.y + c.placed.height, result.rows - 1})
                for (int x = 0; x < result.cols; x += 53)
                    ASSERT_TRUE(Equal(result(cv::Rect(x, row, 1, 1)), black)) << x << ", " << row;
        }
    }
}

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
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FramePtr output = c.stream ? RunFilter(c.settings, c.input) : RunEffect(c.settings, c.input);
        ASSERT_TRUE(output);
        EXPECT_TRUE(Equal(View(output), Swscale(c.input, output->GetFrameInfo(), c.flags)));
    }
}

TEST(WholeFactorReduction, BandsSideBySideMakeWhatOneBandMakes)
{
    for (const int factor : {2, 3})
        for (const PixFmt format : {PIX_FMT_RGB24, PIX_FMT_BGRA})
        {
            SCOPED_TRACE(std::to_string(factor) + " " + std::to_string(int(format)));
            const FramePtr input = Noise(format, 1194, 906);
            cv::Mat source = View(input);
            const AVPixelFormat av = Proc::ToAVPixelFormat(format);
            cv::Mat whole(source.rows / factor, source.cols / factor, source.type());
            ASSERT_TRUE(Core::Details::ReduceByWholeFactors(Ref(source, av), Ref(whole, av), 1));

            // Several callers at once, each cutting its picture into bands.
            std::vector<cv::Mat> banded(4);
            std::vector<std::thread> callers;
            std::vector<char> reduced(banded.size(), 0);
            for (std::size_t i = 0; i < banded.size(); ++i)
            {
                banded[i] = cv::Mat(whole.size(), whole.type(), cv::Scalar::all(7));
                callers.emplace_back([&, i] {
                    reduced[i] = Core::Details::ReduceByWholeFactors(Ref(source, av), Ref(banded[i], av), int(3 + 2 * i));
                });
            }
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
        cv::Mat destination(c.size, c.type, cv::Scalar::all(1));
        EXPECT_FALSE(Core::Details::ReduceByWholeFactors(Ref(source, c.from), Ref(destination, c.to))) << c.name;
        EXPECT_EQ(cv::countNonZero(destination.reshape(1) != 1), 0) << c.name << ": written";
    }
}
