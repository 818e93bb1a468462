#include "Korvel/Rv/Project/MixedProjectStreamsBuilder.h"
#include "Korvel/Rv/Project/Project.h"
#include "RecordingFixtures.h"

#include <Korvel/Proc/IDataAudio.h>
#include <Korvel/Proc/IDataVideo.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

using namespace Korvel;

namespace
{
constexpr std::int64_t FRAME = 100000; // µs, 10 frames a second

// Every frame of both videos shows its index as its brightness (20 + 10 × index), losslessly
// coded; the screen is reddish, the camera bluish. The two sound sources are ramps whose sum is
// 0.4 + t / 8 (t in seconds), so a mixed sample tells the time it was taken at.
QStringList Video(const char* size, const char* cb, const char* cr)
{
    return {"-f", "lavfi", "-i",
            QString("color=c=black:s=%1:r=10:d=2,format=yuv420p,geq=lum='20+N*10':cb=%2:cr=%3").arg(size, cb, cr)};
}

QStringList Ramp(const char* expression)
{
    return {"-f", "lavfi", "-i", QString("aevalsrc=exprs='%1':s=48000:d=2").arg(expression)};
}

const QStringList LOSSLESS_VIDEO{"-c:v", "libx264", "-preset", "ultrafast", "-qp", "0"};
const QStringList PCM_AUDIO{"-c:a", "pcm_s16le"};

std::shared_ptr<const Rv::IProject> CountingRecording()
{
    using RecordingFixtures::Make;
    const std::string primary =
        Make("Counting.mkv", Video("320x240", "90", "240") + Ramp("t/4") + LOSSLESS_VIDEO + PCM_AUDIO
                                 + QStringList{"-metadata",
                                               QString::fromStdString("korvelMetadata=" + RecordingFixtures::DESCRIPTION)});
    const bool made = !primary.empty() && !Make("Counting_pip.mkv", Video("160x120", "240", "90") + LOSSLESS_VIDEO).empty()
                      && !Make("Counting_other.mkv", Ramp("0.4-t/8") + PCM_AUDIO).empty();
    return made ? std::make_shared<Rv::Project>(ioPath(primary)) : nullptr;
}

double ExpectedMix(std::int64_t time)
{
    return (0.4 + time / 8e6) * 32767;
}

// The frame index shown at (x, y), and whether it is the camera's picture there.
struct Shown
{
    long index = -1;
    bool camera = false;
};

Shown ShownAt(const Proc::IDataVideo& frame, int x, int y)
{
    const int luma = *frame.GetPlane(0).GetOffsetPtr(x, y);
    const int u = *frame.GetPlane(1).GetOffsetPtr(x / 2, y / 2);
    return {std::lround((luma - 20) / 10.0), u > 200};
}

void ReadOn(Proc::IStreamVideo& video, Proc::IStreamAudio& audio)
{
    for (int i = 0; i < 3; ++i)
    {
        video.Read();
        audio.Read();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}
}

TEST(ProjectStreamsSeekTest, MixedStreamsRestartAtTheSoughtTimeWithTheOverlayAndMixOfThatTime)
{
    const auto project = CountingRecording();
    ASSERT_TRUE(project);
    Rv::MixedProjectStreamsBuilder builder;
    builder.SetProject(project);
    auto video = builder.GetVideoStream();
    auto audio = builder.GetAudioStream();
    ASSERT_TRUE(video && audio);
    ReadOn(*video, *audio);

    // Past the end both streams end; the seek back after it is the player's rewind at the end.
    const struct
    {
        const char* name;
        std::int64_t time;
        bool ends;
    } seeks[] = {{"start", 0, false},
                 {"middle", 10 * FRAME, false},
                 {"last frame", 19 * FRAME, false},
                 {"past the end", 50 * FRAME, true},
                 {"backwards", 5 * FRAME, false}};
    for (const auto& seek : seeks)
    {
        SCOPED_TRACE(seek.name);
        const long index = static_cast<long>(seek.time / FRAME);

        EXPECT_TRUE(video->RequestSeek(seek.time, nullptr));
        video->DoSeek();
        EXPECT_TRUE(video->GetSeekResult());
        EXPECT_TRUE(audio->RequestSeek(seek.time, nullptr));
        audio->DoSeek();
        EXPECT_TRUE(audio->GetSeekResult());
        if (seek.ends)
        {
            EXPECT_FALSE(video->Read());
            EXPECT_FALSE(audio->Read());
            continue;
        }

        const auto frame = video->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetTimeStamp(), seek.time);
        const Shown screen = ShownAt(*frame, 40, 40);
        EXPECT_FALSE(screen.camera);
        EXPECT_EQ(screen.index, index);
        // A quarter-size camera in the bottom-right corner: 80x60 at (240, 180).
        const Shown camera = ShownAt(*frame, 280, 210);
        EXPECT_TRUE(camera.camera) << "no camera picture on the first frame after the seek";
        EXPECT_EQ(camera.index, index) << "the camera picture is not the one of the sought time";

        const auto packet = audio->Read();
        ASSERT_TRUE(packet);
        EXPECT_NEAR(packet->GetTimeStamp(), seek.time, 1000);
        ASSERT_GE(packet->GetDataSize(), sizeof(std::int16_t));
        const std::int16_t first = *reinterpret_cast<const std::int16_t*>(packet->GetData());
        // 20 steps of the 16-bit scale are 5 ms of the mixed ramp.
        EXPECT_NEAR(first, ExpectedMix(seek.time), 20);

        ReadOn(*video, *audio);
    }
}
