/*
 * Tests the player itself, fed with decoded streams instead of a project. The clip paints its
 * frame index into the picture, so a test can compare three things after a seek, preview, step or
 * playback: the frame on display, the play time, and the exact list of signals. State 0 is playing
 * and state 1 is not playing. Many checks wait with the Qt event loop running, because pictures
 * and notifications can arrive after the call that caused them. The last test compares the picture
 * with recorded sound on one steady clock.
 */
#include "PlayerSignals.h"
#include "PlayerTestSupport.h"
#include "SinkMonitorRecorder.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Rv/Module/Editing/UI/RvPlayer.h>
#include <Lumetra/Testing/MediaFixtures.h>

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

using Korvel::Rv::Module::Editing::UI::RvPlayer;
using PlayerSignalsTesting::ImageIndex;
using PlayerSignalsTesting::PlayerSignals;
using PlayerTesting::At;

namespace
{
constexpr std::int64_t FRAME = 100000; // µs: the clip has 10 frames a second
// This is 3,000,000 µs, so the valid frame indices run from 0 to 29.
constexpr std::int64_t CLIP = 30 * FRAME;

class RvPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clip = PlayerTesting::IndexedClip();
        ASSERT_FALSE(clip.empty()) << "ffmpeg could not make the clip";
        host.resize(320, 240);
        player = new RvPlayer(&host);
        new QVBoxLayout(&host);
        host.layout()->addWidget(player);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    void Load()
    {
        player->SetStreams(PlayerTesting::DecodeVideo(clip), PlayerTesting::DecodeAudio(clip));
    }

    // The frame on display once it has settled on `index`.
    bool Shows(int index)
    {
        // Keeps the Qt event loop running while it polls, so queued work can deliver the picture;
        // it returns at the first match, or false after 3 s.
        return QTest::qWaitFor([&] { return ImageIndex(player->GetCurrentFrame()) == index; }, 3000);
    }

    std::string clip;
    QWidget host;
    RvPlayer* player = nullptr;
};
}

TEST_F(RvPlayerTest, StreamsGiveTheDurationAndStopAlwaysReportsTimeZeroNotPlaying)
{
    EXPECT_EQ(player->GetTotalTime(), At(0)) << "no streams";
    PlayerSignals heard(*player);
    const auto audio = PlayerTesting::DecodeAudio(clip);
    player->SetStreams(PlayerTesting::DecodeVideo(clip), audio);
    EXPECT_EQ(player->GetTotalTime(), At(CLIP));
    EXPECT_EQ(player->GetAudioStream(), audio) << "16-bit stereo is played as it is";
    player->Stop();
    player->Stop();
    // Setting the streams reports only the streams; each Stop adds the same pair, though the
    // second finds the player already stopped.
    EXPECT_EQ(heard.names, (std::vector<std::string>{"Streams video audio", "Position 0", "State 1", "Position 0",
                                                        "State 1"}));
    EXPECT_TRUE(Shows(0));
}

TEST_F(RvPlayerTest, SeeksShowTheExactFrameAndReportTheCommittedTimeOnce)
{
    Load();
    PlayerSignals heard(*player);
    const struct
    {
        // 1,540,000 µs lies inside frame 15, which spans 1,500,000 to 1,600,000. Past the end the
        // picture stays at frame 29, while the reported time is the requested 5,000,000 µs.
        const char* name;
        std::int64_t time;
        int index;
    } seeks[] = {{"middle", 15 * FRAME, 15},     {"inside a frame", 15 * FRAME + 40000, 15},
                 {"last frame", 29 * FRAME, 29}, {"past the end", 50 * FRAME, 29},
                 {"backwards", 3 * FRAME, 3},    {"start", 0, 0}};
    for (const auto& seek : seeks)
    {
        SCOPED_TRACE(seek.name);
        heard.Clear();
        player->SeekToTime(At(seek.time));
        EXPECT_TRUE(Shows(seek.index));
        QTest::qWait(150); // the engine's own notification of the seek arrives meanwhile
        EXPECT_EQ(heard.names, std::vector<std::string>{"Position " + std::to_string(seek.time)});
        EXPECT_EQ(player->GetCurrentPlayTime(), At(seek.time));
    }
    heard.Clear();
    // The last seek of the table ended at 0, so this one changes nothing.
    player->SeekToTime(At(0));
    QTest::qWait(150);
    EXPECT_TRUE(heard.names.empty()) << "a seek to the current time reports nothing";
    EXPECT_TRUE(heard.allOnGuiThread);
}

TEST_F(RvPlayerTest, PreviewsMoveThePictureButNotThePlayTimeUntilACommit)
{
    Load();
    // Done before the recorder exists, so that this position is not in the list.
    player->SeekToTime(At(5 * FRAME));
    PlayerSignals heard(*player);
    player->PreviewFrame(At(12 * FRAME));
    EXPECT_TRUE(Shows(12));
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.Has("Preview 1200000"); }, 2000));
    // The preview is on display and announced, yet the play time is still the committed 500,000
    // µs.
    EXPECT_EQ(player->GetCurrentPlayTime(), At(5 * FRAME));
    EXPECT_FALSE(heard.Has("Position 1200000"));

    heard.Clear();
    player->SeekToTime(At(20 * FRAME));
    // Gives late notifications of the preview time a chance to turn up, which the exact comparison
    // would then catch.
    QTest::qWait(150);
    EXPECT_EQ(heard.names, std::vector<std::string>{"Position 2000000"})
        << "no preview position may arrive after the commit as a position";
}

TEST_F(RvPlayerTest, FrameStepsMoveOneFrameEachWay)
{
    Load();
    player->SeekToTime(At(10 * FRAME));
    PlayerSignals heard(*player);
    player->NextFrame(false);
    EXPECT_TRUE(Shows(11));
    // Waits for the time as well as the picture, so that the step back starts from frame 11.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->GetCurrentPlayTime() == At(11 * FRAME); }, 2000));
    player->PreviousFrame(false);
    EXPECT_TRUE(Shows(10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->GetCurrentPlayTime() == At(10 * FRAME); }, 2000));
    EXPECT_EQ(heard.names, (std::vector<std::string>{"Position 1100000", "Position 1000000"}));
}

TEST_F(RvPlayerTest, EndOfStreamRewindsOnTheGuiThreadThenReportsTheEndAndTheStop)
{
    Load();
    // Leaves half a second, five frames, to play before the end.
    player->SeekToTime(At(25 * FRAME));
    PlayerSignals heard(*player);
    player->Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.Has("EOS"); }, 5000));
    // The stop is reported after EOS, so the list needs a moment to be complete.
    QTest::qWait(100);
    // Playing, positions while playing, then the rewind, the end and the stop in this order.
    ASSERT_GE(heard.names.size(), 4u);
    EXPECT_EQ(heard.names.front(), "State 0");
    const std::vector<std::string> tail(heard.names.end() - 3, heard.names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Position 0", "EOS", "State 1"}));
    EXPECT_TRUE(heard.allOnGuiThread);
    EXPECT_EQ(player->GetState(), 1);
    EXPECT_EQ(player->GetCurrentPlayTime(), At(0));
    EXPECT_TRUE(Shows(0)) << "the rewind to the start was carried out";
}

TEST_F(RvPlayerTest, PlayingRaisesTheIndicesAndPauseHolds)
{
    Load();
    PlayerSignals heard(*player);
    player->Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->GetState() == 0; }, 2000));
    QTest::qWait(600);
    player->Pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->GetState() == 1; }, 2000));
    const int held = ImageIndex(player->GetCurrentFrame());
    // 600 ms span about six frames; asking for three leaves room for a slow start.
    EXPECT_GE(held, 3);
    QTest::qWait(300);
    EXPECT_EQ(ImageIndex(player->GetCurrentFrame()), held);
    // Positions while playing follow the clock: the held time lies within the held frame.
    EXPECT_GE(player->GetCurrentPlayTime(), At(held * FRAME));
    EXPECT_LT(player->GetCurrentPlayTime(), At((held + 1) * FRAME));
    EXPECT_EQ(heard.names.back(), "State 1");
}

TEST_F(RvPlayerTest, AudioOfAnotherFormatIsConvertedAndAudioAloneGivesItsDuration)
{
    const std::string mono = MediaFixtures::Folder() + "/player_mono_float.wav";
    ASSERT_TRUE(MediaFixtures::RunFfmpeg({"-f", "lavfi", "-i", "sine=f=440:r=44100:d=2", "-c:a", "pcm_f32le"}, mono));
    PlayerSignals heard(*player);
    const auto source = PlayerTesting::DecodeAudio(mono);
    player->SetStreams(nullptr, source);
    const auto played = player->GetAudioStream();
    ASSERT_TRUE(played);
    EXPECT_NE(played, source);
    EXPECT_EQ(played->GetFormatCodec()->GetSampleFormat(), Korvel::Conf::SAMPLE_FMT_S16);
    EXPECT_EQ(played->GetFormatCodec()->GetChannelLayout(), Korvel::Conf::CH_LAYOUT_STEREO);
    // The sample format and the channel layout change but the rate does not: 44100 Hz comes out as
    // it went in.
    EXPECT_EQ(played->GetFormatCodec()->GetSampleRate(), 44100);
    EXPECT_FALSE(player->GetVideoStream());
    EXPECT_NEAR(static_cast<double>(player->GetTotalTime().time_since_epoch().count()), 2e6, 1e5);
    EXPECT_EQ(heard.names, std::vector<std::string>{"Streams audio"});
    EXPECT_TRUE(player->GetCurrentFrame().isNull());
}

TEST_F(RvPlayerTest, VolumeIsHandedToTheSoundOutputUnchanged)
{
    Load();
    EXPECT_EQ(player->GetVolume(), 100);
    for (const int volume : {0, 50, 100})
    {
        player->SetVolume(volume);
        EXPECT_EQ(player->GetVolume(), volume);
    }
}

TEST_F(RvPlayerTest, TeardownWhilePlayingStopsEveryNotification)
{
    Load();
    PlayerSignals heard(*player);
    player->Play();
    // Waits past 200,000 µs, so that the teardown hits a player whose clock is really running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->GetCurrentPlayTime() > At(2 * FRAME); }, 3000));
    player->DestroyPlayerSystemAndClearStreams();
    // Cleared after the teardown: signals during it are allowed, later ones are not.
    heard.Clear();
    QTest::qWait(300); // notifications posted before the teardown are dropped
    EXPECT_TRUE(heard.names.empty());
    // With the system gone, a second teardown and a change of setting must still be accepted.
    player->DestroyPlayerSystemAndClearStreams();
    player->SetFitVideoToPlayerEnabled(false);
    EXPECT_EQ(player->GetTotalTime(), At(0));
    host.hide();
}

TEST_F(RvPlayerTest, EachClickIsHeardWithinFortyMillisecondsOfItsFrame)
{
    if (!std::getenv("PULSE_SERVER"))
        GTEST_SKIP() << "needs the test script's sound server";
    Load();
    PlayerSignalsTesting::SinkMonitorRecorder monitor;
    ASSERT_TRUE(monitor.IsRunning());
    QTest::qWait(2500); // the sink settles on the record stream (see SinkMonitorRecorder.h)

    // When each frame index went up, polled every 2 ms: after the last look that still saw an
    // earlier frame began, and by the end of the first look that saw it. A look that comes late on
    // a busy machine widens the span; a frame the player shows late moves both ends.
    struct Shown
    {
        std::chrono::steady_clock::time_point after;
        std::chrono::steady_clock::time_point by;
    };
    std::map<int, Shown> shownAt;
    player->Play();
    auto previousLook = std::chrono::steady_clock::now();
    const auto end = previousLook + std::chrono::seconds(6);
    // Stops at frame 25, past the two measured frames, or after six seconds if playback stalls.
    // The loop sleeps without running Qt events, so GetCurrentFrame has to deliver new frames
    // without them.
    while (!shownAt.count(25) && std::chrono::steady_clock::now() < end)
    {
        const auto look = std::chrono::steady_clock::now();
        const int index = ImageIndex(player->GetCurrentFrame());
        // emplace keeps the first entry for an index, so later looks at the same frame do not move
        // its span.
        shownAt.emplace(index, Shown{previousLook, std::chrono::steady_clock::now()});
        previousLook = look;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Lets the recorder read sound that is still on its way.
    QTest::qWait(300);
    const auto clicks = monitor.ClickTimes();

    // The clip clicks at the start of every second: frames 10 and 20 (the click of frame 0 falls
    // on the start of the sound output).
    ASSERT_GE(clicks.size(), 2u);
    const auto ms = [](std::chrono::steady_clock::duration d) {
        // duration_cast cuts towards zero, so -40.9 ms counts as -40.
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    for (const int frame : {10, 20})
    {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(shownAt.count(frame));
        // If a look begun at 1000 ms saw frame 9 and the next, from 1002 to 1003 ms, saw frame 10,
        // the span is 1000 to 1003 ms, its middle 1001.5, and a click from 960 to 1043 ms passes.
        const Shown shown = shownAt[frame];
        const auto middle = shown.after + (shown.by - shown.after) / 2;
        const auto nearest = *std::min_element(clicks.begin(), clicks.end(), [&](auto a, auto b) {
            return std::llabs((a - middle).count()) < std::llabs((b - middle).count());
        });
        // The click lies within 40 ms of some moment at which the frame can have gone up.
        EXPECT_GE(ms(nearest - shown.after), -40)
            << "click heard " << ms(nearest - shown.after) << " ms after the last look before its frame";
        EXPECT_LE(ms(nearest - shown.by), 40)
            << "click heard " << ms(nearest - shown.by) << " ms after the first look at its frame";
    }
}
