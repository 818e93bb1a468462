/*
 * Tests the widget's loading and unloading with real clips in a shown window. The fixture makes
 * the clip and the widget; a test sets a streams builder, loads a project, and then checks
 * signals, pictures, log entries or the time an unload takes. A builder that wraps the real one
 * injects failures and counts resets, and a subclass of the widget exposes the stream being
 * played. The last test builds a recording from three generated files, to check that screen and
 * camera follow a seek together.
 */
#include "PlayerSignals.h"
#include "PlayerTestSupport.h"
#include "RecordingFixtures.h"

#include <FS/FileManager.h>
#include <Korvel/Rv/Module/Editing/UI/PlayerWidget.h>
#include <Korvel/Rv/Project/MixedProjectStreamsBuilder.h>
#include <Korvel/Rv/Project/Project.h>
#include <Korvel/Rv/Project/ProjectManager.h>
#include <Korvel/Testing/LogCapture.h>
#include <Lumetra/Testing/MediaFixtures.h>

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <stdexcept>

using Korvel::Rv::Module::Editing::UI::PlayerWidget;
using PlayerSignalsTesting::ImageIndex;
using PlayerSignalsTesting::PlayerSignals;

namespace
{
// A builder over the real one that can fail at a chosen step.
class FailingBuilder : public Korvel::Rv::IProjectStreamsBuilder
{
public:
    // VIDEO lets SetProject succeed and fails later, when the stream is asked for, so a load can
    // break at two different depths.
    enum class FailAt
    {
        NOWHERE,
        SET_PROJECT,
        VIDEO,
    };
    FailAt failAt = FailAt::NOWHERE;
    int resets = 0;

    void SetProject(std::shared_ptr<const Korvel::Rv::IProject> project) override
    {
        if (failAt == FailAt::SET_PROJECT)
            throw std::runtime_error("cannot read the project");
        m_real.SetProject(project);
    }
    void Reset() override
    {
        ++resets;
        m_real.Reset();
    }
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> GetVideoStream() const override
    {
        if (failAt == FailAt::VIDEO)
            throw std::runtime_error("cannot decode the video");
        return m_real.GetVideoStream();
    }
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> GetAudioStream() const override
    {
        return m_real.GetAudioStream();
    }

private:
    Korvel::Rv::MixedProjectStreamsBuilder m_real;
};

// Lets a test keep a reference to the stream the engine plays, as a slow engine would.
class PlayerWidgetWithPlayedStream : public PlayerWidget
{
public:
    using PlayerWidget::PlayerWidget;
    // Returns a further counted reference, so the stream's count stays raised while the caller
    // keeps the result.
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> PlayedVideo() const { return m_playedVideoStream; }
};

class PlayerWidgetTest : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so the tests can use widget and
    // clip without checking them.
    void SetUp() override
    {
        clip = PlayerTesting::IndexedClip();
        ASSERT_FALSE(clip.empty()) << "ffmpeg could not make the clip";
        host.resize(320, 240);
        widget = new PlayerWidgetWithPlayedStream(&host);
        new QVBoxLayout(&host);
        host.layout()->addWidget(widget);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    std::shared_ptr<const Korvel::Rv::IProject> LoadProject(const std::string& path)
    {
        return projects.LoadProject(Korvel::ioPath(path));
    }

    std::string clip;
    Korvel::Rv::ProjectManager projects{std::make_shared<Korvel::Rv::FileManager>()};
    // Owns the widget as its Qt parent; declared after projects, so it and the widget are
    // destroyed first.
    QWidget host;
    PlayerWidgetWithPlayedStream* widget = nullptr;
};

// Every frame of the screen and of the camera shows its index as its brightness; the screen is
// reddish, the camera bluish, quarter size in the bottom-right corner; two sound sources.
std::shared_ptr<const Korvel::Rv::IProject> CountingRecording()
{
    using RecordingFixtures::Make;
    const auto video = [](const char* size, const char* cb, const char* cr) {
        // Frame N has luma 20 + 10N: frame 2 gives 40, frame 8 gives 100, and the last of the 20
        // frames 210, so the brightness rises through the whole clip without clipping.
        return QStringList{"-f", "lavfi", "-i",
                           QString("color=c=black:s=%1:r=10:d=2,format=yuv420p,geq=lum='20+N*10':cb=%2:cr=%3")
                               .arg(size, cb, cr)};
    };
    const auto ramp = [](const char* expression) {
        return QStringList{"-f", "lavfi", "-i", QString("aevalsrc=exprs='%1':s=48000:d=2").arg(expression)};
    };
    const QStringList lossless{"-c:v", "libx264", "-preset", "ultrafast", "-qp", "0"};
    const QStringList pcm{"-c:a", "pcm_s16le"};
    const std::string primary = Make("PlayerCounting.mkv",
                                     video("320x240", "90", "240") + ramp("t/4") + lossless + pcm
                                         + QStringList{"-metadata", QString::fromStdString("korvelMetadata="
                                                                                           + RecordingFixtures::DESCRIPTION)});
    // The && chain stops at the first file that fails, and a missing file yields a null recording
    // for the test to assert on.
    const bool made = !primary.empty() && !Make("PlayerCounting_pip.mkv", video("160x120", "240", "90") + lossless).empty()
                      && !Make("PlayerCounting_other.mkv", ramp("0.4-t/8") + pcm).empty();
    return made ? std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(primary)) : nullptr;
}

// Weighs the channels by the BT.601 factors, which add up to 1, so a grey of 100 gives 100.
double Luma(QRgb colour)
{
    return 0.299 * qRed(colour) + 0.587 * qGreen(colour) + 0.114 * qBlue(colour);
}

bool HasError(const Korvel::Testing::LogCapture& log, const std::string& part)
{
    for (const auto& text : log.Texts(google::GLOG_ERROR))
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}
}

TEST_F(PlayerWidgetTest, LoadStandsAtTheStartAndUnloadReleasesEverything)
{
    EXPECT_FALSE(widget->IsLoaded());
    auto builder = std::make_shared<FailingBuilder>();
    widget->SetProjectSetreamsBuilder(builder);
    PlayerSignals heard(*widget);
    widget->UnloadFile();
    EXPECT_TRUE(heard.names.empty()) << "unloading an unloaded widget does nothing";

    widget->LoadFile(LoadProject(clip));
    ASSERT_TRUE(widget->IsLoaded());
    // The exact list also fixes the order: the streams are announced first, then the position,
    // then the stopped state.
    EXPECT_EQ(heard.names, (std::vector<std::string>{"Streams video audio", "Position 0", "State 1"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ImageIndex(widget->GetCurrentFrame()) == 0; }, 3000));
    // At 10 frames a second, 700000 µs is the start of frame 7.
    widget->SeekToTime(PlayerTesting::At(700000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ImageIndex(widget->GetCurrentFrame()) == 7; }, 3000));

    // Loading again unloads first (one reset), and the new load stands at the start.
    heard.Clear();
    widget->LoadFile(LoadProject(clip));
    // A count of one also shows that neither the unload of the empty widget nor the first load
    // reset the builder.
    EXPECT_EQ(builder->resets, 1);
    EXPECT_EQ(heard.names.back(), "State 1");
    EXPECT_EQ(widget->GetCurrentPlayTime(), PlayerTesting::At(0));

    const auto start = std::chrono::steady_clock::now();
    widget->UnloadFile();
    // Nothing else holds the streams here, so the unload must end far below the two seconds it
    // would wait for a held one.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_FALSE(widget->IsLoaded());
    EXPECT_EQ(builder->resets, 2);
    EXPECT_FALSE(widget->GetVideoStream());
    EXPECT_FALSE(widget->GetAudioStream());
}

TEST_F(PlayerWidgetTest, FailedLoadsAreLoggedAndLeaveTheWidgetUnloaded)
{
    Korvel::Testing::LogCapture log;
    widget->LoadFile(LoadProject(clip));
    EXPECT_FALSE(widget->IsLoaded());
    EXPECT_TRUE(HasError(log, "Can't load project because ProjectStreamsBuilder is not set"));

    auto builder = std::make_shared<FailingBuilder>();
    widget->SetProjectSetreamsBuilder(builder);
    for (const auto failAt : {FailingBuilder::FailAt::SET_PROJECT, FailingBuilder::FailAt::VIDEO})
    {
        builder->failAt = failAt;
        // The builder's exceptions must end inside LoadFile, as a log entry and an unloaded
        // widget.
        EXPECT_NO_THROW(widget->LoadFile(LoadProject(clip)));
        EXPECT_FALSE(widget->IsLoaded());
        EXPECT_TRUE(HasError(log, "cannot"));
    }

    // A file cut short: the project opens, its streams do not.
    builder->failAt = FailingBuilder::FailAt::NOWHERE;
    const std::string truncated = MediaFixtures::Truncated(clip, 600, "player_truncated.mkv");
    EXPECT_NO_THROW(widget->LoadFile(std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(truncated))));
    EXPECT_FALSE(widget->IsLoaded());
    EXPECT_TRUE(HasError(log, "no playable stream"));

    // The widget still loads a sound project afterwards.
    widget->LoadFile(LoadProject(clip));
    EXPECT_TRUE(widget->IsLoaded());
}

TEST_F(PlayerWidgetTest, UnloadGivesUpWaitingForAStreamHeldElsewhereAfterTwoSeconds)
{
    widget->SetProjectSetreamsBuilder(std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>());
    widget->LoadFile(LoadProject(clip));
    ASSERT_TRUE(widget->IsLoaded());
    // A reference the engine never gives back, as far as the widget can tell.
    const auto held = widget->PlayedVideo();
    // Without a held stream the unload would have nothing to wait for, and the timing below would
    // mean nothing.
    ASSERT_TRUE(held);
    Korvel::Testing::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    widget->UnloadFile();
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the unload waited, the upper one that it gave up; both leave
    // slack around 2000 ms for timers and scheduling.
    EXPECT_GE(waited, std::chrono::milliseconds(1900));
    EXPECT_LT(waited, std::chrono::milliseconds(3000));
    EXPECT_FALSE(widget->IsLoaded());
    EXPECT_TRUE(HasError(log, "still holds the streams"));
}

TEST_F(PlayerWidgetTest, HidingThePageUnloadsAndTeardownAfterwardsIsQuiet)
{
    widget->SetProjectSetreamsBuilder(std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>());
    widget->LoadFile(LoadProject(clip));
    ASSERT_TRUE(widget->IsLoaded());
    widget->hide();
    EXPECT_FALSE(widget->IsLoaded());
    widget->show();
    widget->LoadFile(LoadProject(clip));
    ASSERT_TRUE(widget->IsLoaded());
    widget->DestroyPlayerSystemAndClearStreams();
    EXPECT_FALSE(widget->IsLoaded());
    // This hide finds the player system already destroyed, and the widget must cope with that.
    widget->hide();
    EXPECT_FALSE(widget->IsLoaded());
}

TEST_F(PlayerWidgetTest, SeekInARecordingWithCameraAndTwoSoundsShowsTheFrameWithItsOverlay)
{
    const auto recording = CountingRecording();
    ASSERT_TRUE(recording) << "ffmpeg could not make the recording";
    widget->SetProjectSetreamsBuilder(std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>());
    widget->LoadFile(recording);
    ASSERT_TRUE(widget->IsLoaded());
    ASSERT_TRUE(widget->GetAudioStream()) << "the two sound sources mixed into one";

    // The strong colours clip in RGB, so brightness is compared, not read as a number.
    std::map<int, QImage> pictures;
    // Not in ascending order, so frame 5 is reached by seeking back from 8; the end of the test
    // reaches it forwards from 1.
    for (const int index : {2, 8, 5})
    {
        SCOPED_TRACE(index);
        widget->SeekToTime(PlayerTesting::At(index * 100000));
        // Read with no wait, so the test requires the new frame to be in place when SeekToTime
        // returns.
        pictures[index] = widget->GetCurrentFrame();
        ASSERT_FALSE(pictures[index].isNull());
        const QRgb screen = pictures[index].pixel(40, 40);
        // A quarter of 320x240 is 80x60; in the corner it starts at 240,180, which puts its centre
        // at 280,210.
        const QRgb camera = pictures[index].pixel(280, 210); // the quarter-size camera, bottom right
        EXPECT_GT(qRed(screen), qBlue(screen)) << "the screen is reddish";
        EXPECT_GT(qBlue(camera), qRed(camera)) << "the camera is bluish";
    }
    // The source luma is 40, 70 and 100 for frames 2, 5 and 8, so the same order must hold at both
    // spots; a camera stuck on one frame would fail at the second.
    for (const QPoint spot : {QPoint(40, 40), QPoint(280, 210)})
    {
        EXPECT_LT(Luma(pictures[2].pixel(spot)), Luma(pictures[5].pixel(spot)));
        EXPECT_LT(Luma(pictures[5].pixel(spot)), Luma(pictures[8].pixel(spot)));
    }
    // The same frame reached from the other side: screen and camera both follow the seek.
    widget->SeekToTime(PlayerTesting::At(100000));
    widget->SeekToTime(PlayerTesting::At(500000));
    // Whole pictures are compared, so a screen or camera that is one frame off fails here.
    EXPECT_EQ(widget->GetCurrentFrame(), pictures[5]);
}
