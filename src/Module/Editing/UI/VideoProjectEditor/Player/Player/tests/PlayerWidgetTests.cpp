#include "PlayerSignals.h"
#include "PlayerTestSupport.h"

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
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> PlayedVideo() const { return m_playedVideoStream; }
};

class PlayerWidgetTest : public ::testing::Test
{
protected:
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
    QWidget host;
    PlayerWidgetWithPlayedStream* widget = nullptr;
};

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
    EXPECT_EQ(heard.names, (std::vector<std::string>{"Streams video audio", "Position 0", "State 1"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ImageIndex(widget->GetCurrentFrame()) == 0; }, 3000));
    widget->SeekToTime(PlayerTesting::At(700000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ImageIndex(widget->GetCurrentFrame()) == 7; }, 3000));

    // Loading again unloads first (one reset), and the new load stands at the start.
    heard.Clear();
    widget->LoadFile(LoadProject(clip));
    EXPECT_EQ(builder->resets, 1);
    EXPECT_EQ(heard.names.back(), "State 1");
    EXPECT_EQ(widget->GetCurrentPlayTime(), PlayerTesting::At(0));

    const auto start = std::chrono::steady_clock::now();
    widget->UnloadFile();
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
    ASSERT_TRUE(held);
    Korvel::Testing::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    widget->UnloadFile();
    const auto waited = std::chrono::steady_clock::now() - start;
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
    widget->hide();
    EXPECT_FALSE(widget->IsLoaded());
}
