#include "Vistrel/ApplicationTrackerAdapters.h"
#include "Vistrel/InitializeCoreManager.h"

#include "Korvel/App/CodecPolicyController.h"
#include "Korvel/App/MemorySettingsManager.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Proc/ImplNames.h"
#include "Korvel/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace Korvel;
using Proc::ImplNames;

class RecordingTracker : public Rv::Tracking::IRvTracker
{
public:
    void Track(const Rv::Tracking::Event& event) override { events.push_back(event); }
    std::vector<Rv::Tracking::Event> events;
};

class CoreStart : public testing::Test
{
protected:
    void TearDown() override { Core::CoreManager::Instance().Uninitialize(); }

    std::shared_ptr<App::MemorySettingsManager> m_store = std::make_shared<App::MemorySettingsManager>();
    std::shared_ptr<RecordingTracker> m_tracker = std::make_shared<RecordingTracker>();
};

TEST_F(CoreStart, LogsAroundTheWholeSequenceAndLeavesTheCoreReady)
{
    Testing::LogCapture log;
    Rv::InitializeCoreManager(m_store, m_tracker);

    const auto texts = log.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Initializing the core...");
    EXPECT_EQ(texts.back(), "Core initialized");
    Core::CoreManager& core = Core::CoreManager::Instance();
    EXPECT_TRUE(core.IsInitialized());
    EXPECT_TRUE(core.GetComputingResourceManager()->IsMultithreading());
    ASSERT_NE(core.GetDecoderPolicy(), nullptr);
    EXPECT_TRUE(core.GetDecoderPolicy()->IsDisabled("h264", ImplNames::MEDIA_FOUNDATION));
    EXPECT_TRUE(core.GetEncoderPolicy()->IsDisabled("h264", ImplNames::MEDIA_FOUNDATION));
    EXPECT_FALSE(core.GetEncoderPolicy()->IsDisabled("ac3", ImplNames::FFMPEG));
}

TEST_F(CoreStart, StoredChoicesAreReadOverTheDefaults)
{
    m_store->SetBool(App::CodecPolicyController::PREFIX_DECODER + "/h264/" + ImplNames::MEDIA_FOUNDATION, true);
    m_store->SetBool(App::CodecPolicyController::PREFIX_ENCODER + "/ac3/" + ImplNames::FFMPEG, false);
    Rv::InitializeCoreManager(m_store, m_tracker);

    Core::CoreManager& core = Core::CoreManager::Instance();
    EXPECT_FALSE(core.GetDecoderPolicy()->IsDisabled("h264", ImplNames::MEDIA_FOUNDATION));
    EXPECT_TRUE(core.GetEncoderPolicy()->IsDisabled("ac3", ImplNames::FFMPEG));
}

// With every H.264 implementation of a side disabled, the stored choice for the MF pair is
// overridden with false again.
TEST_F(CoreStart, NoUsableH264ImplementationOverridesTheStoredChoice)
{
    m_store->SetBool(App::CodecPolicyController::PREFIX_DECODER + "/h264/" + ImplNames::MEDIA_FOUNDATION, true);
    m_store->SetBool(App::CodecPolicyController::PREFIX_DECODER + "/h264/" + ImplNames::FFMPEG, false);
    m_store->SetBool(App::CodecPolicyController::PREFIX_ENCODER + "/h264/" + ImplNames::MEDIA_FOUNDATION, true);
    Rv::InitializeCoreManager(m_store, m_tracker);

    Core::CoreManager& core = Core::CoreManager::Instance();
    EXPECT_TRUE(core.GetDecoderPolicy()->IsDisabled("h264", ImplNames::MEDIA_FOUNDATION));
    EXPECT_FALSE(core.GetEncoderPolicy()->IsDisabled("h264", ImplNames::MEDIA_FOUNDATION));
}

TEST_F(CoreStart, TheCoreTrackerReachesTheUsageTrackerOnlyWhileItLives)
{
    Rv::InitializeCoreManager(m_store, m_tracker);
    const auto coreTracker = Core::CoreManager::Instance().GetTracker();
    ASSERT_NE(coreTracker, nullptr);
    coreTracker->TrackEvent("CoreEvent", {{"a", "1"}});
    ASSERT_EQ(m_tracker->events.size(), 1u);
    EXPECT_EQ(m_tracker->events[0].GetName(), "CoreEvent");
    m_tracker.reset();
    coreTracker->TrackEvent("Dropped", {});
}

TEST(MediaCore, BecomesReadyOnAWorkerThread)
{
    Core::CoreManager& core = Core::CoreManager::Instance();
    std::thread::id readyThread;
    core.Initialize([&readyThread] { readyThread = std::this_thread::get_id(); }, {}, nullptr);
    core.WaitUntilInitialized();
    EXPECT_TRUE(core.IsInitialized());
    core.Uninitialize();
    EXPECT_FALSE(core.IsInitialized());
    EXPECT_NE(readyThread, std::thread::id());
    EXPECT_NE(readyThread, std::this_thread::get_id());
}

class WeakAdapterTest : public testing::Test
{
protected:
    std::shared_ptr<RecordingTracker> m_tracker = std::make_shared<RecordingTracker>();
    boost::intrusive_ptr<Rv::Tracking::ApplicationTrackerWeakAdapter> m_adapter{
        new Rv::Tracking::ApplicationTrackerWeakAdapter(m_tracker)};
};

TEST_F(WeakAdapterTest, CommonParametersWinAndKeepTheirFirstValue)
{
    m_adapter->AddParametersForAllTrackEvent({{"os", "linux"}});
    m_adapter->AddParametersForAllTrackEvent({{"os", "other"}, {"build", "7"}});
    EXPECT_TRUE(m_adapter->TrackEvent("Started", std::map<std::string, std::string>{{"os", "event"}, {"x", "1"}}));

    ASSERT_EQ(m_tracker->events.size(), 1u);
    const std::map<std::string, std::string> expected{{"build", "7"}, {"os", "linux"}, {"x", "1"}};
    EXPECT_EQ(m_tracker->events[0].GetParameters(), expected);
}

TEST_F(WeakAdapterTest, IntegerPropertiesAndExceptionsBecomeTextEvents)
{
    EXPECT_TRUE(m_adapter->TrackEvent("Counts", std::map<std::string, int>{{"n", -42}}));
    EXPECT_TRUE(m_adapter->TrackException("Failure", "where", "decoder"));

    ASSERT_EQ(m_tracker->events.size(), 2u);
    EXPECT_EQ(m_tracker->events[0].GetParameters().at("n"), "-42");
    EXPECT_EQ(m_tracker->events[1].GetName(), "Failure");
    const std::map<std::string, std::string> expected{{"where", "decoder"}};
    EXPECT_EQ(m_tracker->events[1].GetParameters(), expected);
}

TEST_F(WeakAdapterTest, AfterTheTrackerIsGoneEventsAreDroppedAndReportedAsSent)
{
    m_tracker.reset();
    EXPECT_TRUE(m_adapter->TrackEvent("Late", std::map<std::string, std::string>()));
    EXPECT_TRUE(m_adapter->Initialize("n", Core::Version(1), "", "") && m_adapter->IsInitialized());
}
}
