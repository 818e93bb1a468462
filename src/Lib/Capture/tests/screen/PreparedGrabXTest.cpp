#include "GrabPreparation.h"
#include "GrabSession.h"

#include "Native/Services.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

using Korvel::Rv::ScreenDetail::GrabPreparation;
using Korvel::Rv::ScreenDetail::GrabSession;
using Native::Testing::TestWindowProcess;

namespace
{
bool IsGreen(const Native::FrameBuffer& frame, int x, int y)
{
    const std::uint8_t* pixel = frame.Pixels() + static_cast<std::size_t>(y) * frame.bytesPerLine + x * 4;
    return pixel[0] == 0x00 && pixel[1] == 0xff && pixel[2] == 0x00;
}

// True once the middle of `area` shows on the screen green (within a few seconds).
bool WaitUntilGreen(const QRect& area)
{
    GrabSession probe;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline)
    {
        Native::FrameBuffer frame;
        if (probe.Begin(area) && probe.Grab(frame) && IsGreen(frame, area.width() / 2, area.height() / 2))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class PreparedGrabX : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Native::Testing::XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
        Native::Services::Reset();
    }
};
}

// The server fills the segments on the preparing thread's connection; the capture thread then
// grabs into exactly those segments over it, and gets the screen's pixels.
TEST_F(PreparedGrabX, CaptureThreadGrabsIntoTheSegmentsPreparedBeforeIt)
{
    TestWindowProcess green({"--name", "Green", "--color", "#00ff00", "--geometry", "120x90+40+30"});
    const QRect area(40, 30, 120, 90);
    ASSERT_TRUE(green.Ready() && WaitUntilGreen(area));
    constexpr std::size_t kSegments = 3;

    GrabSession session;
    GrabPreparation preparation;
    ASSERT_TRUE(preparation.Prepare(session, area, kSegments));
    ASSERT_TRUE(session.UsesSharedMemory()) << "the test server offers MIT-SHM";
    EXPECT_EQ(preparation.WarmedSegments(), kSegments);
    EXPECT_EQ(session.SegmentsSeen(), kSegments);

    std::vector<Native::FrameBuffer> held(kSegments);
    std::thread([&] {
        for (Native::FrameBuffer& frame : held)
        {
            frame.shareable = true;
            EXPECT_TRUE(session.Grab(frame));
        }
    }).join();
    EXPECT_EQ(session.SegmentsSeen(), kSegments) << "no segment was made after the preparation";
    std::set<const std::uint8_t*> memory;
    for (const Native::FrameBuffer& frame : held)
    {
        ASSERT_NE(frame.shared, nullptr);
        memory.insert(frame.Pixels());
        EXPECT_TRUE(IsGreen(frame, 60, 45));
    }
    EXPECT_EQ(memory.size(), kSegments);

    // Releasing ends the grab and the preparing thread; frames keep their memory.
    preparation.Release();
    EXPECT_FALSE(session.IsBegun());
    EXPECT_TRUE(IsGreen(held.front(), 60, 45));
}

TEST_F(PreparedGrabX, AnAreaOutsideTheScreenIsGrabbedButGivesNoWarmSegment)
{
    GrabSession session;
    GrabPreparation preparation;
    // Begun (the rectangle is only checked by grabs), but the server refuses every grab of it.
    EXPECT_TRUE(preparation.Prepare(session, QRect(100000, 100000, 64, 64), 3));
    EXPECT_EQ(preparation.WarmedSegments(), 0u);
    preparation.Release();
    EXPECT_FALSE(session.IsBegun());
}
