/*
 * Checks how the formats, sizes and rates a V4L2 device offers are reduced to a short list of
 * modes, and how a rate is then chosen from one. Most checks run on literal tables and need no
 * camera. Only the enumeration test opens device nodes, and it skips its last part on a machine
 * that has none.
 */
#include "../src/V4l2Modes.h"
#include "../src/VideoCaptureSettings.h"

#include <linux/videodev2.h>

#include <QDir>

#include <gtest/gtest.h>

using namespace Korvel::CaptuRE;
using Rates = std::vector<FrameRate>;

namespace
{
// Puts the whole list into one string, so a single comparison covers order, format and rates.
std::string Describe(const std::vector<VideoMode>& modes)
{
    std::string text;
    for (const VideoMode& mode : modes)
    {
        text += ModeDescription(mode.width, mode.height) + (mode.fourcc == V4L2_PIX_FMT_MJPEG  ? " MJPG"
                                                            : mode.fourcc == V4L2_PIX_FMT_YUYV ? " YUYV"
                                                                                               : " NV12");
        for (const FrameRate& rate : mode.rates)
            text += " " + std::to_string(rate.numerator()) + "/" + std::to_string(rate.denominator());
        text += ";";
    }
    return text;
}
}

TEST(V4l2Modes, OneModePerSizeInTheMostWantedFormat)
{
    // 1280 x 720 comes in two formats and MJPEG wins. 640 x 480 goes to YUYV even though NV12
    // offers 60 pictures a second, so the format decides and not the rate.
    const std::vector<V4l2::FormatSize> offered{
        {V4L2_PIX_FMT_YUYV, 1280, 720, {FrameRate(10)}},
        {V4L2_PIX_FMT_YUYV, 640, 480, {FrameRate(30), FrameRate(15)}},
        {V4L2_PIX_FMT_MJPEG, 1280, 720, {FrameRate(30), FrameRate(30000, 1001), FrameRate(30)}},
        {V4L2_PIX_FMT_NV12, 320, 240, {FrameRate(30)}},
        {V4L2_PIX_FMT_NV12, 640, 480, {FrameRate(60)}},
        {v4l2_fourcc('H', '2', '6', '4'), 1920, 1080, {FrameRate(30)}}, // cannot be converted
        {V4L2_PIX_FMT_MJPEG, 0, 0, {FrameRate(30)}},
    };
    // Sizes and rates come out ascending. The repeated 30 appears once, the losing YUYV entry's
    // rate of 10 is not merged in, and the 0 x 0 size is gone.
    EXPECT_EQ(Describe(V4l2::ChooseModes(offered)),
              "320 x 240 NV12 30/1;640 x 480 YUYV 15/1 30/1;1280 x 720 MJPG 30000/1001 30/1;");
    EXPECT_TRUE(V4l2::ChooseModes({}).empty());
}

// A size fits when it lies in the range and its distance from the minimum is a multiple of the
// step: 800 - 320 = 480 is 30 x 16, while 540 - 240 = 300 is no multiple of 8.
TEST(V4l2Modes, StepwiseRangesBecomeCommonSizesAndRates)
{
    using Sizes = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    // 960 x 540 is off the height grid of 8 from 240; 1024 x 768 is too high.
    EXPECT_EQ(V4l2::CommonSizesWithin(320, 1280, 16, 240, 720, 8),
              (Sizes{{320, 240}, {640, 360}, {640, 480}, {800, 600}, {1280, 720}}));
    // 1024 x 768 is off the step grid of 100 from 200.
    EXPECT_EQ(V4l2::CommonSizesWithin(200, 1100, 100, 100, 800, 0), (Sizes{{800, 600}}));
    EXPECT_TRUE(V4l2::CommonSizesWithin(10, 20, 1, 10, 20, 1).empty());

    EXPECT_EQ(V4l2::RateOfInterval(1, 30), FrameRate(30));
    EXPECT_EQ(V4l2::RateOfInterval(1001, 30000), FrameRate(30000, 1001));
    // An interval is seconds per picture, so the rate is its reciprocal. A numerator of 0 has none
    // and gives rate 0 instead of a division by zero.
    EXPECT_EQ(V4l2::RateOfInterval(0, 30), FrameRate(0));
    EXPECT_EQ(V4l2::CommonRatesWithin(FrameRate(7), FrameRate(30)),
              (Rates{FrameRate(7), FrameRate(10), FrameRate(15), FrameRate(20), FrameRate(24), FrameRate(25), FrameRate(30)}));
    // A reversed range, or one starting at 0, gives no rates.
    EXPECT_TRUE(V4l2::CommonRatesWithin(FrameRate(30), FrameRate(5)).empty());
    EXPECT_TRUE(V4l2::CommonRatesWithin(FrameRate(0), FrameRate(5)).empty());
}

TEST(V4l2Modes, EnumeratingNeverThrows)
{
    EXPECT_TRUE(V4l2::EnumerateModes("/nonexistent/video0").empty());
    // This node opens but answers no V4L2 requests, unlike the path above, which cannot be opened
    // at all.
    EXPECT_TRUE(V4l2::EnumerateModes("/dev/null").empty());
    // QDir lists device nodes only with the System filter.
    const QStringList nodes = QDir("/dev").entryList({"video*"}, QDir::System);
    if (nodes.isEmpty())
        GTEST_SKIP() << "no /dev/video* node on this machine";
    for (const QString& node : nodes)
        for (const VideoMode& mode : V4l2::EnumerateModes(("/dev/" + node).toStdString()))
        {
            EXPECT_GT(mode.width, 0u);
            EXPECT_TRUE(std::is_sorted(mode.rates.begin(), mode.rates.end()));
        }
}

TEST(VideoCaptureSettings, ChoosesOnlyOfferedRates)
{
    boost::intrusive_ptr<VideoCaptureSettings> mode(new VideoCaptureSettings({0, 640, 480, {FrameRate(15), FrameRate(30)}}));
    EXPECT_EQ(mode->GetDescription(), "640 x 480");
    EXPECT_EQ(mode->GetFrameRate(), FrameRate(30)); // the highest until one is chosen
    // 30/2 reduces to 15/1, which is offered: rates are compared by value, not by how they are
    // written.
    mode->SetFrameRate(30, 2);
    EXPECT_EQ(mode->GetFrameRate(), FrameRate(15));
    EXPECT_THROW(mode->SetFrameRate(25, 1), std::invalid_argument);
    // Has to be refused before a rational is built from it, since boost would throw a different
    // exception type for a zero denominator.
    EXPECT_THROW(mode->SetFrameRate(30, 0), std::invalid_argument);
    // The two refused calls leave the earlier choice in place.
    EXPECT_EQ(mode->GetFrameRate(), FrameRate(15));

    boost::intrusive_ptr<VideoCaptureSettings> silent(new VideoCaptureSettings({0, 320, 240, {}}));
    // With no rates to pick from, the rate is 0.
    EXPECT_EQ(silent->GetFrameRate(), FrameRate(0));
}
