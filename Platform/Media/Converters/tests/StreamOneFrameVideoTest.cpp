/*
 * Checks a video stream made from a single frame: Read gives that frame once and null afterwards,
 * until a seek to a time inside the frame makes it available again.
 */
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/StreamOneFrameVideo.h>

#include <gtest/gtest.h>

using namespace Korvel;
using namespace Korvel::Proc;

TEST(StreamOneFrameVideoTest, GivesTheFrameOnceAndAgainAfterARewind)
{
    auto frame = DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{8, 6, 1, 1});
    frame->SetTimeStamp(0);
    frame->SetDuration(40000);
    auto stream = StreamOneFrameVideo::Create(frame);

    EXPECT_EQ(stream->GetFormatCodec()->GetFrameInfo().width, 8u);
    EXPECT_EQ(stream->GetFormatCodec()->GetPixelFormat(), PIX_FMT_BGRA);
    // Compares pointers, so the stream must hand out the frame it was given and not a copy.
    EXPECT_EQ(stream->Read(), frame);
    EXPECT_FALSE(stream->Read());
    EXPECT_FALSE(stream->Read());

    ASSERT_TRUE(stream->RequestSeek(0, nullptr));
    stream->DoSeek();
    EXPECT_TRUE(stream->GetSeekResult());
    EXPECT_EQ(stream->Read(), frame);
    EXPECT_FALSE(stream->Read());

    // Beyond the frame's end there is nothing to show.
    stream->RequestSeek(40000, nullptr);
    // The frame covers 0 up to but not including 40000, so its end is already outside.
    stream->DoSeek();
    EXPECT_FALSE(stream->Read());

    stream->RequestSeek(0, nullptr);
    stream->DoSeek();
    // The seek just before made the frame available again, so the null below comes from Terminate.
    stream->Terminate();
    EXPECT_FALSE(stream->Read());
}

TEST(StreamOneFrameVideoTest, AFrameWithoutDurationCanBeRewoundToo)
{
    auto frame = DataVideoFF::Create(PIX_FMT_GRAY8, Conf::FrameInfo{4, 4, 1, 1});
    frame->SetDuration(0);
    auto stream = StreamOneFrameVideo::Create(frame);
    EXPECT_TRUE(stream->Read());
    stream->RequestSeek(0, nullptr);
    // A span of zero length holds no time by the usual rule, yet a seek to 0 must still bring the
    // frame back.
    stream->DoSeek();
    EXPECT_TRUE(stream->Read());
    EXPECT_THROW(StreamOneFrameVideo::Create(nullptr), ProcException);
}
