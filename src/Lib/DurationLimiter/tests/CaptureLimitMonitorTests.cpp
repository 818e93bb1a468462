#include "DurationLimiter/CaptureLimitMonitor.h"

#include "Capture/ICaptureController.h"
#include "Korvel/Rv/InstanceRegistry.h"
#include "Korvel/Time/IDurationTimer.h"
#include "Korvel/Time/Testing/FakeDurationTimer.h"

#include <glog/logging.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

using namespace Korvel::Rv;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using FakeTimer = Korvel::Time::Testing::FakeDurationTimer;

// The recording's clock, set by the test.
class FakeCaptureInfo : public ICaptureInfo
{
public:
    void RegisterEventHandler(ICaptureControllerObserver*) override {}
    void UnregisterEventHandler(ICaptureControllerObserver*) override {}
    std::string GetCaptureSourceName(const Provider&) const override { return {}; }
    bool IsCapturing() const override { return true; }
    bool IsPaused() const override { return false; }
    double GetAudioLevel(const Provider&) const override { return 0.0; }
    std::chrono::microseconds GetCaptureDuration() const override { return duration; }
    std::chrono::microseconds duration{0};
};

class RecordingObserver : public IDurationLimiterObserver
{
public:
    void OnBeforeCaptureTimeLimitExceeded(CaptureDurationLimit kind) override
    {
        calls.push_back("before " + std::to_string(kind));
    }
    void OnCaptureTimeLimitExceeded(CaptureDurationLimit kind) override
    {
        calls.push_back("exceeded " + std::to_string(kind));
        if (onExceeded)
            onExceeded();
    }
    std::vector<std::string> calls;
    std::function<void()> onExceeded;
};

class WarningCapture : public google::LogSink
{
public:
    WarningCapture() { google::AddLogSink(this); }
    ~WarningCapture() override { google::RemoveLogSink(this); }
    using google::LogSink::send;
    void send(google::LogSeverity severity, const char*, const char*, int, const google::LogMessageTime&,
              const char* message, size_t length) override
    {
        if (severity == google::GLOG_WARNING)
            lines.emplace_back(message, length);
    }
    std::vector<std::string> lines;
};

class CaptureLimitMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override { monitor.RegisterEventHandler(&observer); }
    void TearDown() override { monitor.UnregisterEventHandler(&observer); }

    // One timer completion with the recording at the given length.
    void CheckAt(std::chrono::microseconds length)
    {
        info->duration = length;
        ASSERT_TRUE(timer->Fire()) << "no check was pending";
    }

    std::shared_ptr<FakeTimer> timer = std::make_shared<FakeTimer>();
    std::shared_ptr<FakeCaptureInfo> info = std::make_shared<FakeCaptureInfo>();
    CaptureLimitMonitor monitor{timer};
    RecordingObserver observer;
};
}

TEST_F(CaptureLimitMonitorTest, UserLimitIsReportedOnceAtTheFirstCheckPastIt)
{
    monitor.RegisterLimit({UserDurationLimit, 10s});
    monitor.StartMonitoring(info);

    for (auto length : {1s, 5s, 9s})
        CheckAt(length);
    EXPECT_THAT(observer.calls, IsEmpty());

    CheckAt(10s + 400ms);
    EXPECT_THAT(observer.calls, ElementsAre("before 2", "exceeded 2"));
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(timer->starts, std::vector<std::chrono::microseconds>(4, 1000000us));

    // The reached limit stays: monitoring anew reports it again.
    monitor.StartMonitoring(info);
    CheckAt(11s);
    EXPECT_EQ(observer.calls.size(), 4u);
}

// However near a limit is, the next check is a second away: a recording paused just short of
// its limit is not polled in a busy loop, and a limit due between two checks is reached on the
// check after it.
TEST_F(CaptureLimitMonitorTest, ChecksStayASecondApartAndALimitIsReachedOnTheCheckAfterItIsDue)
{
    monitor.RegisterLimit({ScheduledStop, 5s});
    monitor.RegisterLimit({UserDurationLimit, 3s}); // ignored beside the scheduled stop
    monitor.StartMonitoring(info);

    for (std::chrono::microseconds length : {4300000us, 4999999us, 4999999us})
        CheckAt(length);
    EXPECT_THAT(observer.calls, IsEmpty());
    CheckAt(5s + 700ms);

    EXPECT_THAT(observer.calls, ElementsAre("before 1", "exceeded 1"));
    EXPECT_EQ(timer->starts, std::vector<std::chrono::microseconds>(4, 1000000us));
    EXPECT_FALSE(timer->IsActive());
}

struct LimitCase
{
    const char* name;
    std::vector<CaptureLimitInfo> registrations;
    std::vector<CaptureDurationLimit> unregistrations;
    std::chrono::microseconds length;
    std::vector<std::string> expected;
};

class LimitTableTest : public CaptureLimitMonitorTest, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(LimitTableTest, RegistrationsDecideWhatIsReported)
{
    const LimitCase& c = GetParam();
    for (const auto& limit : c.registrations)
        monitor.RegisterLimit(limit);
    for (auto kind : c.unregistrations)
        monitor.UnregisterLimits(kind);
    monitor.StartMonitoring(info);

    CheckAt(c.length);

    EXPECT_EQ(observer.calls, c.expected);
    EXPECT_EQ(timer->IsActive(), c.expected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LimitTableTest,
    ::testing::Values(
        LimitCase{"ScheduledStopRemovesUserLimit", {{UserDurationLimit, 5s}, {ScheduledStop, 100s}}, {}, 50s, {}},
        LimitCase{"ScheduledStopReached", {{UserDurationLimit, 5s}, {ScheduledStop, 100s}}, {}, 100s,
                  {"before 1", "exceeded 1"}},
        LimitCase{"UserLimitIgnoredWhileScheduled", {{ScheduledStop, 100s}, {UserDurationLimit, 5s}}, {}, 50s, {}},
        LimitCase{"SecondUserLimitWins", {{UserDurationLimit, 5s}, {UserDurationLimit, 20s}}, {}, 10s, {}},
        LimitCase{"SecondUserLimitReached", {{UserDurationLimit, 5s}, {UserDurationLimit, 20s}}, {}, 20s,
                  {"before 2", "exceeded 2"}},
        LimitCase{"ZeroAndNegativeIgnored", {{UserDurationLimit, 0s}, {ScheduledStop, -1s}}, {}, 1000s, {}},
        LimitCase{"UnregisteredKindGone", {{UserDurationLimit, 5s}}, {UserDurationLimit}, 10s, {}},
        LimitCase{"UnregisteringAnotherKindKeepsIt", {{UserDurationLimit, 5s}}, {ScheduledStop}, 10s,
                  {"before 2", "exceeded 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureLimitMonitorTest, InvalidDurationIsWarnedAbout)
{
    WarningCapture log;
    monitor.RegisterLimit({UserDurationLimit, 0us});
    monitor.RegisterLimit({ScheduledStop, -5s});
    EXPECT_THAT(log.lines, ElementsAre("virtual void Korvel::Rv::CaptureLimitMonitor::RegisterLimit(const "
                                       "Korvel::Rv::CaptureLimitInfo &): Got invalid limit duration",
                                       "virtual void Korvel::Rv::CaptureLimitMonitor::RegisterLimit(const "
                                       "Korvel::Rv::CaptureLimitInfo &): Got invalid limit duration"));
}

TEST_F(CaptureLimitMonitorTest, StopMonitoringDropsTheLimits)
{
    monitor.RegisterLimit({UserDurationLimit, 5s});
    monitor.StartMonitoring(info);
    monitor.StopMonitoring();
    EXPECT_FALSE(timer->IsActive());
    monitor.StopMonitoring(); // harmless

    monitor.StartMonitoring(info);
    CheckAt(60s);
    EXPECT_THAT(observer.calls, IsEmpty());
    EXPECT_TRUE(timer->IsActive());
}

TEST_F(CaptureLimitMonitorTest, ChecksGoOnWithoutARecordingOrWithoutLimits)
{
    monitor.StartMonitoring(info);
    CheckAt(60s); // no limits
    monitor.RegisterLimit({UserDurationLimit, 5s});
    info.reset();
    ASSERT_TRUE(timer->Fire()); // the recording is gone
    EXPECT_TRUE(timer->IsActive());
    EXPECT_THAT(observer.calls, IsEmpty());
}

TEST_F(CaptureLimitMonitorTest, ObserverMayStopTheRecordingFromTheNotification)
{
    // What the recording module's scheduling extension does: stop the recording, which drops
    // the limits and stops monitoring, and set a new limit for the next one.
    observer.onExceeded = [this] {
        monitor.UnregisterLimits(UserDurationLimit);
        monitor.StopMonitoring();
        monitor.RegisterLimit({ScheduledStop, 30s});
    };
    monitor.RegisterLimit({UserDurationLimit, 5s});
    monitor.StartMonitoring(info);

    CheckAt(6s);

    EXPECT_THAT(observer.calls, ElementsAre("before 2", "exceeded 2"));
    EXPECT_FALSE(timer->IsActive());
    monitor.StartMonitoring(info);
    CheckAt(30s);
    EXPECT_THAT(observer.calls, ElementsAre("before 2", "exceeded 2", "before 1", "exceeded 1"));
}

TEST_F(CaptureLimitMonitorTest, StoppedTimerEndsTheChecks)
{
    monitor.StartMonitoring(info);
    timer->Stop();
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(timer->starts.size(), 1u);
}

TEST(CaptureLimitMonitorRegistryTest, RegistersWhileTheRegistryExists)
{
    auto timer = std::make_shared<FakeTimer>();
    {
        CaptureLimitMonitor outside(timer); // no registry: nothing to register in
    }
    InstanceRegistry::Initialize();
    {
        CaptureLimitMonitor monitor(timer);
        EXPECT_EQ(InstanceRegistry::Instance()->Find<IDurationLimiter>(), static_cast<IDurationLimiter*>(&monitor));
    }
    EXPECT_EQ(InstanceRegistry::Instance()->Find<IDurationLimiter>(), nullptr);
    InstanceRegistry::Deinitialize();

    EXPECT_THROW(CaptureLimitMonitor(nullptr), std::logic_error);
}
