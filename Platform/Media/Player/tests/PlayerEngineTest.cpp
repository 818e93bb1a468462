#include "PlayerTestSupport.h"

#include <Korvel/Player/IPlayerSystem.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Korvel;
using namespace PlayerTesting;
using Player::IPlayerControl;
using std::chrono::milliseconds;

namespace
{

// Time for a notification that should not come.
constexpr milliseconds QUIET{150};
}

class PlayerEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_clip = IndexedClip();
        ASSERT_FALSE(m_clip.empty());
        m_system = Player::CreatePlayerSystem();
        m_control = m_system->GetPlayerControl();
        m_system->GetObserverRegistry()->RegisterObserver(&m_events);
        m_system->GetOutputSetup()->SetVideoRenderer(m_shown);
        m_system->GetOutputSetup()->SetStreams(DecodeVideo(m_clip), nullptr);
    }

    void TearDown() override
    {
        if (m_system)
            m_system->GetObserverRegistry()->UnregisterObserver(&m_events);
        m_control.reset();
        m_system.reset();
    }

    void SeekAndWait(std::int64_t time)
    {
        m_control->Seek(At(time));
        ASSERT_TRUE(m_control->WaitSeekCompleted());
        std::this_thread::sleep_for(QUIET);
        m_events.Clear();
        m_shown->Clear();
    }

    std::string m_clip;
    Events m_events;
    boost::intrusive_ptr<ShownFrames> m_shown{new ShownFrames()};
    boost::intrusive_ptr<Player::IPlayerSystem> m_system;
    boost::intrusive_ptr<IPlayerControl> m_control;
};

TEST_F(PlayerEngineTest, SeekShowsTheExactFrameThenOnePosition)
{
    struct Case
    {
        const char* name;
        std::int64_t target;
        int frame;
        std::int64_t position;
    };
    const Case cases[] = {
        {"start", 0, 0, 0},
        {"between key frames", 1500000, 15, 1500000},
        {"inside a frame's span", 1540000, 15, 1540000},
        {"just before a key frame", 999999, 9, 999999},
        {"last frame", 2900000, 29, 2900000},
        {"past the end", 10000000, 29, 2900000},
        {"backwards", 300000, 3, 300000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_events.Clear();
        m_shown->Clear();
        m_control->Seek(At(c.target));
        EXPECT_TRUE(m_control->WaitSeekCompleted());
        std::this_thread::sleep_for(QUIET);
        EXPECT_EQ(m_shown->Indices(), std::vector<int>{c.frame});
        EXPECT_EQ(m_events.Positions(), std::vector<std::int64_t>{c.position});
        ASSERT_TRUE(m_control->GetCurrentFrame());
        EXPECT_EQ(FrameIndex(*m_control->GetCurrentFrame()), c.frame);
    }
}

TEST_F(PlayerEngineTest, StepsOneFrameEachWay)
{
    SeekAndWait(1000000);
    struct Case
    {
        bool forward;
        int frame; // -1: nothing shown
        std::int64_t position;
    };
    const Case steps[] = {{true, 11, 1100000}, {true, 12, 1200000},  {false, 11, 1100000},
                          {false, 10, 1000000}, {false, 9, 900000}, {true, 10, 1000000}};
    for (const Case& c : steps)
    {
        SCOPED_TRACE(c.position);
        m_events.Clear();
        m_shown->Clear();
        c.forward ? m_control->StepForward() : m_control->StepBackward();
        ASSERT_TRUE(m_events.WaitFor([](const auto& positions, const auto&) { return !positions.empty(); }));
        std::this_thread::sleep_for(QUIET);
        EXPECT_EQ(m_shown->Indices(), std::vector<int>{c.frame});
        EXPECT_EQ(m_events.Positions(), std::vector<std::int64_t>{c.position});
    }

    // At either end a step shows nothing new and reports where it stands.
    SeekAndWait(0);
    m_control->StepBackward();
    ASSERT_TRUE(m_events.WaitFor([](const auto& positions, const auto&) { return !positions.empty(); }));
    EXPECT_EQ(m_events.Positions().front(), 0);
    SeekAndWait(2900000);
    m_control->StepForward();
    ASSERT_TRUE(m_events.WaitFor([](const auto& positions, const auto&) { return !positions.empty(); }));
    std::this_thread::sleep_for(QUIET);
    EXPECT_TRUE(m_shown->Indices().empty());
    EXPECT_EQ(m_events.Positions(), std::vector<std::int64_t>{2900000});
}

TEST_F(PlayerEngineTest, PlaysToTheEndThenGoesBackToTheStartFromTheNotification)
{
    // As the editor's player does: seek to 0 from inside the end-of-stream notification.
    m_events.OnStatus([this](unsigned status) {
        if (status == IPlayerControl::STATUS_END_OF_STREAM)
            m_control->Seek(At(0));
    });
    SeekAndWait(2400000);
    const auto started = std::chrono::steady_clock::now();
    m_control->Play();
    ASSERT_TRUE(m_events.WaitFor([](const auto& positions, const auto& statuses) {
        return !statuses.empty() && statuses.back() == IPlayerControl::STATUS_END_OF_STREAM && !positions.empty() &&
               positions.back() == 0;
    }));
    const auto took = std::chrono::steady_clock::now() - started;
    // 0.6 s of pictures on a steady clock.
    EXPECT_GE(took, milliseconds(500));
    EXPECT_LT(took, milliseconds(1500));
    EXPECT_EQ(m_events.Statuses(),
              (std::vector<unsigned>{IPlayerControl::STATUS_PLAYING, IPlayerControl::STATUS_END_OF_STREAM}));
    // Every frame from 25 to the last, then the start; on a loaded machine a frame late by more
    // than its span may be left out, never the last one.
    const auto shown = m_shown->Indices();
    ASSERT_GE(shown.size(), 3u) << ::testing::PrintToString(shown);
    EXPECT_EQ(std::vector<int>(shown.end() - 2, shown.end()), (std::vector<int>{29, 0}));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end() - 1) &&
                std::adjacent_find(shown.begin(), shown.end() - 1) == shown.end() - 1 && shown.front() >= 25)
        << ::testing::PrintToString(shown);
    EXPECT_GE(shown.size(), 4u) << ::testing::PrintToString(shown);
    const auto positions = m_events.Positions();
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end() - 1));
    EXPECT_EQ(FrameIndex(*m_control->GetCurrentFrame()), 0);
}

TEST_F(PlayerEngineTest, PlayPauseAndStopReportTheirStatuses)
{
    SeekAndWait(0);
    m_control->Play();
    ASSERT_TRUE(m_events.WaitFor([](const auto& positions, const auto&) { return positions.size() >= 3; }));
    m_control->Pause();
    ASSERT_TRUE(m_events.WaitFor([](const auto&, const auto& statuses) { return statuses.size() >= 2; }));
    std::this_thread::sleep_for(QUIET);
    const auto paused = m_shown->Indices();
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_EQ(m_shown->Indices(), paused);
    m_control->Stop();
    ASSERT_TRUE(m_control->WaitSeekCompleted());
    ASSERT_TRUE(m_events.WaitFor([](const auto&, const auto& statuses) { return statuses.size() >= 3; }));
    EXPECT_EQ(m_events.Statuses(), (std::vector<unsigned>{IPlayerControl::STATUS_PLAYING, IPlayerControl::STATUS_PAUSED,
                                                           IPlayerControl::STATUS_STOPPED}));
    EXPECT_EQ(m_events.Positions().back(), 0);
    EXPECT_EQ(m_shown->Indices().back(), 0);
}

TEST_F(PlayerEngineTest, UnregisterWaitsForTheNotificationInFlight)
{
    struct SlowObserver final : Player::IPlayerEventObserver
    {
        std::atomic<bool> inCall{false};
        std::atomic<int> calls{0};
        void HandlePosChange(avTime) override
        {
            inCall = true;
            ++calls;
            std::this_thread::sleep_for(milliseconds(200));
            inCall = false;
        }
        void HandleStatusChange(IPlayerControl::Statuses) override {}
    } slow;
    m_system->GetObserverRegistry()->RegisterObserver(&slow);
    m_control->Seek(At(0));
    while (!slow.inCall)
        std::this_thread::sleep_for(milliseconds(1));
    m_system->GetObserverRegistry()->UnregisterObserver(&slow);
    EXPECT_FALSE(slow.inCall);
    const int calls = slow.calls;
    m_control->Seek(At(500000));
    EXPECT_TRUE(m_control->WaitSeekCompleted());
    EXPECT_EQ(slow.calls, calls);
}

TEST_F(PlayerEngineTest, ReleasingTheSystemInAnyStatusJoinsTheEngine)
{
    const std::function<void(IPlayerControl&)> statuses[] = {
        [](IPlayerControl&) {},
        [](IPlayerControl& control) { control.Play(); },
        [](IPlayerControl& control) {
            control.Seek(At(1500000));
            control.Pause();
        },
        [](IPlayerControl& control) {
            control.Seek(At(2900000));
            control.Play();
            std::this_thread::sleep_for(milliseconds(300)); // at the end
        },
        [](IPlayerControl& control) { control.Seek(At(2000000)); }, // released while seeking
    };
    for (const auto& bringTo : statuses)
    {
        Events events;
        auto system = Player::CreatePlayerSystem();
        system->GetObserverRegistry()->RegisterObserver(&events);
        system->GetOutputSetup()->SetStreams(DecodeVideo(m_clip), DecodeAudio(m_clip));
        bringTo(*system->GetPlayerControl());
        std::this_thread::sleep_for(milliseconds(50));
        const auto started = std::chrono::steady_clock::now();
        system.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - started, milliseconds(500));
        // The engine thread has gone: nothing more arrives.
        const auto seen = events.Positions().size();
        std::this_thread::sleep_for(milliseconds(100));
        EXPECT_EQ(events.Positions().size(), seen);
    }
}

TEST_F(PlayerEngineTest, EmptyStreamsReleaseTheEnginesReferences)
{
    auto video = DecodeVideo(m_clip);
    auto audio = DecodeAudio(m_clip);
    const long videoBaseline = video->GetRefCount();
    const long audioBaseline = audio->GetRefCount();
    auto setup = m_system->GetOutputSetup();
    setup->SetStreams(video, audio);
    m_control->Seek(At(0));
    m_control->Play();
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_GT(audio->GetRefCount(), audioBaseline);
    setup->SetStreams(nullptr, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + milliseconds(200);
    while ((video->GetRefCount() != videoBaseline || audio->GetRefCount() != audioBaseline) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(5));
    EXPECT_EQ(video->GetRefCount(), videoBaseline);
    EXPECT_EQ(audio->GetRefCount(), audioBaseline);
}

TEST_F(PlayerEngineTest, AnObserverMayUnregisterItselfFromItsNotification)
{
    struct LeavingObserver final : Player::IPlayerEventObserver
    {
        Player::IPlayerObserverRegistry* registry = nullptr;
        std::atomic<int> calls{0};
        void HandlePosChange(avTime) override
        {
            ++calls;
            registry->UnregisterObserver(this);
        }
        void HandleStatusChange(IPlayerControl::Statuses) override {}
    } leaving;
    leaving.registry = m_system->GetObserverRegistry();
    leaving.registry->RegisterObserver(&leaving);
    for (const std::int64_t time : {0, 500000})
    {
        m_control->Seek(At(time));
        EXPECT_TRUE(m_control->WaitSeekCompleted());
    }
    EXPECT_EQ(leaving.calls, 1);
}

TEST_F(PlayerEngineTest, FramesLateByMoreThanTheirSpanAreDroppedSoThePictureKeepsUp)
{
    // A picture output slower than the frame rate: 250 ms a frame at 10 fps.
    struct SlowOutput final : RefCounted<Player::IVideoRenderer>
    {
        std::mutex mutex;
        std::vector<std::pair<int, std::chrono::steady_clock::time_point>> shown;
        void DisplayImage(boost::intrusive_ptr<Proc::IDataVideo> frame) override
        {
            if (!frame)
                return;
            {
                std::lock_guard<std::mutex> lock(mutex);
                shown.emplace_back(FrameIndex(*frame), std::chrono::steady_clock::now());
            }
            std::this_thread::sleep_for(milliseconds(250));
        }
        void DisplayOverlayImage(boost::intrusive_ptr<Proc::IDataVideo>, AlignmentFlag) override {}
        void PrepareForRender(unsigned, unsigned) override {}
    };
    boost::intrusive_ptr<SlowOutput> slow(new SlowOutput());
    m_system->GetOutputSetup()->SetVideoRenderer(slow);
    SeekAndWait(0);
    {
        std::lock_guard<std::mutex> lock(slow->mutex);
        slow->shown.clear();
    }
    const auto started = std::chrono::steady_clock::now();
    m_control->Play();
    std::this_thread::sleep_for(milliseconds(2000));
    m_control->Pause();
    std::lock_guard<std::mutex> lock(slow->mutex);
    ASSERT_GE(slow->shown.size(), 3u);
    std::vector<int> indices;
    double worstLateMs = 0;
    for (const auto& [index, at] : slow->shown)
    {
        indices.push_back(index);
        const double late = std::chrono::duration<double, std::milli>(at - started).count() - index * 100.0;
        worstLateMs = std::max(worstLateMs, late);
    }
    EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end())) << ::testing::PrintToString(indices);
    // Each frame shown is due now or one frame ago; without dropping the lag grows by 150 ms a frame.
    EXPECT_LT(worstLateMs, 450.0) << ::testing::PrintToString(indices);
    EXPECT_GE(indices.back(), 14) << ::testing::PrintToString(indices);
}

TEST_F(PlayerEngineTest, AStepAfterAPauseShowsTheFrameAfterTheLastOneShown)
{
    // The frames decoded ahead while playing are neither lost nor shown twice by a pause.
    SeekAndWait(0);
    m_control->Play();
    ASSERT_TRUE(m_events.WaitFor([](const auto& positions, const auto&) { return positions.size() >= 4; }));
    m_control->Pause();
    ASSERT_TRUE(m_events.WaitFor([](const auto&, const auto& statuses) {
        return !statuses.empty() && statuses.back() == IPlayerControl::STATUS_PAUSED;
    }));
    const auto played = m_shown->Indices();
    ASSERT_FALSE(played.empty());
    for (int step = 1; step <= 3; ++step)
    {
        m_events.Clear();
        m_shown->Clear();
        m_control->StepForward();
        ASSERT_TRUE(m_events.WaitFor([](const auto& positions, const auto&) { return !positions.empty(); }));
        EXPECT_EQ(m_shown->Indices(), std::vector<int>{played.back() + step}) << ::testing::PrintToString(played);
    }
}
