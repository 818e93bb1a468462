/*
 * Checks which x264 thread type and count ChooseX264Threads picks for live settings at a given
 * picture size, frame rate and processor count. Live() fills the settings for a row of the case
 * table, and the test compares both fields of the answer.
 */
#include "codecs/VideoEncoderSettings.h"

#include <gtest/gtest.h>

namespace
{
using Korvel::Core::Details::ChooseX264Threads;
using Korvel::Core::Details::VideoEncoderSettings;

VideoEncoderSettings Live(std::uint32_t width, std::uint32_t height, int fps)
{
    VideoEncoderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.frameRate = AVRational{fps, 1};
    settings.live = true;
    return settings;
}

// Frame threads cost the least per picture; slices only where frame threads would hold the first
// packet back by more than 100 ms.
TEST(LiveX264Threads, ThreadsFollowThePictureRate)
{
    struct Case
    {
        std::uint32_t width;
        std::uint32_t height;
        int fps;
        unsigned processors;
        int type;
        int count;
    };
    // The larger frame counts sit right at the 100 ms limit, as n frame threads hold back n - 1
    // pictures: 7 threads at 60 fps give 6/60 s, 4 threads at 30 fps give 3/30 s. Rows that differ
    // only in processors show the count being capped by them: 3840x2160 at 30 fps gets 4 threads
    // on 8 processors but 2 on 2.
    const Case cases[] = {
        {640, 360, 30, 8, FF_THREAD_FRAME, 2},
        {1920, 1080, 30, 8, FF_THREAD_FRAME, 2},
        {1920, 1080, 60, 8, FF_THREAD_FRAME, 2},
        {2560, 1440, 30, 8, FF_THREAD_FRAME, 2},
        {3840, 2160, 30, 8, FF_THREAD_FRAME, 4},
        {3840, 2160, 30, 2, FF_THREAD_FRAME, 2},
        {3840, 2160, 60, 8, FF_THREAD_FRAME, 7},
        {3840, 2160, 60, 16, FF_THREAD_FRAME, 7},
        {5120, 2880, 30, 16, FF_THREAD_SLICE, 6},
        {7680, 4320, 30, 8, FF_THREAD_SLICE, 8},
        {7680, 4320, 30, 4, FF_THREAD_SLICE, 4},
        {3840, 2160, 60, 1, FF_THREAD_FRAME, 1},
    };
    for (const Case& c : cases)
    {
        const auto threads = ChooseX264Threads(Live(c.width, c.height, c.fps), c.processors);
        EXPECT_EQ(threads.type, c.type) << c.width << "x" << c.height << "@" << c.fps << " on " << c.processors;
        EXPECT_EQ(threads.count, c.count) << c.width << "x" << c.height << "@" << c.fps << " on " << c.processors;
    }
}
}
