// The frame-rate filter: repeats or leaves out frames to reach a constant rate.

#include "TestStreams.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IFilterFrameRate.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace Korvel;
using Proc::SettingsFilterFrameRate;

namespace
{
// Time stamps and durations here are in microseconds.
constexpr long long SECOND = 1000000;

// Frames at the given times whose colour carries their index (red).
boost::intrusive_ptr<Proc::IStreamVideo> IndexedFrames(const std::vector<std::int64_t>& times, int declaredFps)
{
    // The index is stored in one byte and starts again at 0 after 255. That matters only to tests
    // that read the indices back, and those use short lists.
    std::vector<boost::intrusive_ptr<Proc::IDataVideo>> frames;
    for (std::size_t i = 0; i < times.size(); ++i)
        frames.push_back(Testing::SolidFrame(PIX_FMT_BGRA, 8, 8, static_cast<std::uint8_t>(i), 0, 0, 255, times[i]));
    // The declared rate is separate from the actual times, so a test can pair a regular rate with
    // irregular frames.
    auto format = Conf::IFormatCodecVideo::Create();
    format->InitByPixelAspect(8, 8, 1, 1);
    format->SetFrameRate(declaredFps, 1);
    format->SetPixelFormat(PIX_FMT_BGRA);
    return new Testing::FrameListStream(frames, format);
}

// Each time is rounded from its own index instead of adding up a rounded step, so the error never
// grows: 30 fps gives 0, 33333, 66667, 100000.
std::vector<std::int64_t> Grid(int count, int fps, std::int64_t start = 0)
{
    std::vector<std::int64_t> times;
    for (int i = 0; i < count; ++i)
        times.push_back(start + std::llround(i * 1e6 / fps));
    return times;
}

boost::intrusive_ptr<Proc::IFilterVideo> FrameRate(boost::intrusive_ptr<Proc::IStreamVideo> input,
                                                   boost::rational<long long> rate)
{
    return Core::CoreManager::Instance().GetFilterFactory()->CreateVideoFilter(input, SettingsFilterFrameRate(rate),
                                                                               Proc::ImplNames::DEFAULT);
}

// Both vectors get one entry per frame read, so the same position in each refers to the same
// output frame.
struct Output
{
    std::vector<int> indices;
    std::vector<std::int64_t> times;
};

// Reads until the filter returns a null frame, which marks the end of the stream.
Output ReadAll(const boost::intrusive_ptr<Proc::IFilterVideo>& filter)
{
    Output output;
    while (auto frame = filter->Read())
    {
        // Byte 2 of a BGRA pixel is red, where IndexedFrames put the index.
        output.indices.push_back(Testing::PixelAt(*frame, 0, 0)[2]);
        output.times.push_back(frame->GetTimeStamp());
    }
    return output;
}
}

TEST(FrameRateFilter, ClassIdIsThePresetNode)
{
    EXPECT_EQ(Proc::IFilterFrameRate::CLASS_ID, SettingsFilterFrameRate::CLASS_ID);
    EXPECT_TRUE(SettingsFilterFrameRate(SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE).UsesOriginalFrameRate());
}

TEST(FrameRateFilter, RepeatsOrLeavesOutFramesOnTheTargetGrid)
{
    struct Case
    {
        const char* name;
        std::vector<std::int64_t> input;
        int inputFps;
        boost::rational<long long> rate;
        std::vector<int> indices;
    };
    // The expected index is that of the latest frame at or before each output slot, not the
    // nearest one. From 30 to 25 fps the slots are 40000 apart: slot 3 at 120000 lies at 3.6 input
    // frames and takes frame 3, slot 5 at 200000 takes frame 6, and frame 5 is left out. In the
    // irregular case the slots at 200000 and 300000 both take the frame of 150000.
    const Case cases[] = {
        {"halving", Grid(8, 30), 30, 15, {0, 2, 4, 6}},
        {"doubling", Grid(4, 10), 10, 20, {0, 0, 1, 1, 2, 2, 3, 3}},
        {"30 to 25", Grid(12, 30), 30, 25, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}},
        // A gap in a screen recording is filled with the last picture.
        {"irregular", {100000, 150000, 400000}, 10, 10, {0, 1, 1, 2}},
        {"ntsc", Grid(6, 30), 30, boost::rational<long long>(30000, 1001), {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto filter = FrameRate(IndexedFrames(c.input, c.inputFps), c.rate);
        const Output output = ReadAll(filter);
        EXPECT_EQ(output.indices, c.indices);
        for (std::size_t i = 0; i < output.times.size(); ++i)
        {
            // The grid starts at the first input time, not at zero. The product is a double before
            // the division, so nothing is cut off: at 30000/1001 slot 5 lies at about 166833.3,
            // and the tolerance of 1 leaves room for rounding to whole microseconds.
            const double slot = static_cast<double>(c.input.front())
                                + static_cast<double>(i) * 1e6 * c.rate.denominator() / c.rate.numerator();
            EXPECT_NEAR(static_cast<double>(output.times[i]), slot, 1.0) << "frame " << i;
        }
        EXPECT_EQ(filter->GetFormatCodec()->GetFrameRate(), c.rate);
    }
}

TEST(FrameRateFilter, OriginalRatePassesFramesUnchanged)
{
    // The gaps of 10, 80 and 1 milliseconds fit no 30 fps grid, so any repeating, dropping or
    // moving of frames would change the output.
    const auto times = std::vector<std::int64_t>{0, 10000, 90000, 91000};
    auto filter = FrameRate(IndexedFrames(times, 30), SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE);
    const Output output = ReadAll(filter);
    EXPECT_EQ(output.indices, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(output.times, times);
    EXPECT_EQ(filter->GetFormatCodec()->GetFrameRate(), 30);
}

// Ten seconds at 30 fps become ten seconds at 15 fps, 24 fps and 60 fps (one frame either way).
TEST(FrameRateFilter, DurationIsKept)
{
    for (int fps : {15, 24, 60})
    {
        SCOPED_TRACE(fps);
        auto filter = FrameRate(IndexedFrames(Grid(300, 30), 30), fps);
        std::int64_t end = 0;
        int count = 0;
        while (auto frame = filter->Read())
        {
            // Overwritten for each frame, so after the loop it holds the end of the last one. The
            // duration has to be added, since the last time stamp alone falls one frame short.
            end = frame->GetTimeStamp() + frame->GetDuration();
            ++count;
        }
        EXPECT_NEAR(count, 10 * fps, 1);
        // The tolerance is one output frame, for example 66667 microseconds at 15 fps.
        EXPECT_NEAR(static_cast<double>(end), 10.0 * SECOND, 1e6 / fps);
    }
}
