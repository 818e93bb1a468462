/*
 * Drives a CaptureMonitor with fakes for its timer, its two sources of device events and its
 * free-space query, and checks what it reports to its observer. No test waits for real time: it
 * fires the timer or a device's departure by hand and reads the result straight after the call.
 * Two paths are covered, the timed check of free space against a limit and the loss of an input
 * being recorded. The fixture shares the fakes with the monitor, so a test can both steer and
 * inspect them.
 */
#include "Capture/CaptureMonitor.h"

#include "Fakes.h"

#include "Korvel/Rv/InstanceRegistry.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::chrono_literals;
using Korvel::Rv::CaptureMonitor;

// A timer the test fires by hand.
class ManualTimer : public Korvel::Time::IDurationTimer
{
public:
    // Starting an active timer first ends the old run, so the old completion hears Stopped before
    // the new one is stored.
    void Start(std::chrono::microseconds duration, Completion completion) override
    {
        if (m_completion)
            Stop();
        lastDuration = duration;
        ++starts;
        m_completion = std::move(completion);
    }
    void Stop() override
    {
        if (!m_completion)
            return;
        // The member is cleared before the call because a completion may call Start again;
        // clearing it afterwards would wipe the newly stored one. The explicit nullptr matters
        // too, since a moved-from callable need not be empty and IsActive reads this member.
        Completion completion = std::move(m_completion);
        m_completion = nullptr;
        completion(Stopped);
    }
    bool IsActive() const override { return static_cast<bool>(m_completion); }

    // The time runs out.
    void Elapse()
    {
        ASSERT_TRUE(m_completion);
        Completion completion = std::move(m_completion);
        m_completion = nullptr;
        completion(Elapsed);
    }
    std::chrono::microseconds lastDuration{0};
    int starts = 0;

private:
    Completion m_completion;
};

class Camera : public Korvel::RefCounted<Korvel::CaptuRE::ICaptureDevice>
{
public:
    explicit Camera(std::string id)
        : m_id(std::move(id))
    {
    }
    int GetKind() const override { return Korvel::CaptuRE::kDeviceKindVideo; }
    std::string GetId() const override { return m_id; }
    std::string GetName() const override { return "Camera " + m_id; }

private:
    std::string m_id;
};

class DeviceMonitor : public Korvel::Rv::IDeviceMonitor
{
public:
    void RegisterEventHandler(Korvel::CaptuRE::IDeviceMonitorObserver* observer) override { this->observer = observer; }
    void UnregisterEventHandler(Korvel::CaptuRE::IDeviceMonitorObserver* observer) override
    {
        // A late call for an earlier observer leaves a newer registration in place.
        if (this->observer == observer)
            this->observer = nullptr;
    }
    std::vector<boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>> AvailableDevices(int) const override { return {}; }

    void Leave(const std::string& id)
    {
        if (observer)
            observer->deviceLeft(new Camera(id));
    }

    Korvel::CaptuRE::IDeviceMonitorObserver* observer = nullptr;
};

// The sound-device notifications as the audio library sends them.
class SoundDevices : public Korvel::Rv::IAudioDeviceEvents
{
public:
    void RegisterEventHandler(Korvel::AudIO::IAudioDeviceManagerObserver* observer) override { this->observer = observer; }
    void UnregisterEventHandler(Korvel::AudIO::IAudioDeviceManagerObserver* observer) override
    {
        if (this->observer == observer)
            this->observer = nullptr;
    }

    void Leave(const std::string& uid)
    {
        Korvel::AudIO::AudioDeviceInfo device;
        device.uid = uid;
        // The flag is INPUT for every uid, even speakers.monitor, so the system sound is matched
        // from an event flagged as an input.
        device.flags = Korvel::AudIO::AudioDeviceInfo::INPUT;
        // Without an observer the event goes nowhere, so a test may send one after StopMonitoring.
        if (observer)
            observer->OnAudioDeviceDisconnected(device);
    }

    Korvel::AudIO::IAudioDeviceManagerObserver* observer = nullptr;
};

class Observer : public Korvel::Rv::ICaptureMonitorObserver
{
public:
    void OnOverflowDrive() override { ++overflows; }
    // Adds one entry per call, however many inputs it carries, so the size of disconnects counts
    // notifications. Inputs A and B in one call give the single entry "A,B".
    void OnDeviceDisconnect(const std::vector<Korvel::Rv::Provider>& left) override
    {
        std::string names;
        for (const Korvel::Rv::Provider& input : left)
            names += (names.empty() ? "" : ",") + input.name;
        disconnects.push_back(names);
    }
    int overflows = 0;
    // The names of the inputs of each notification, joined by commas.
    std::vector<std::string> disconnects;
};

// In bytes and inclusive: exactly this much free space already counts as too little.
constexpr std::int64_t kLimit = 100000000;

class CaptureMonitorTest : public testing::Test
{
protected:
    CaptureMonitorTest()
    {
        monitor.RegisterEventHandler(&observer);
        Korvel::Rv::Provider camera(new Camera("cam-1"));
        Korvel::Rv::Provider microphone;
        microphone.type = Korvel::Rv::InputDevice;
        microphone.uid = "mic-1";
        microphone.name = "Desk Microphone";
        Korvel::Rv::Provider systemSound;
        systemSound.type = Korvel::Rv::SystemAudio;
        systemSound.uid = "speakers.monitor";
        systemSound.name = "Speakers";
        inputs = {camera, microphone, systemSound};
    }

    // The three fakes have to stand before monitor, because members are built in declaration order
    // and its initializer uses these pointers.
    std::shared_ptr<ManualTimer> timer = std::make_shared<ManualTimer>();
    std::shared_ptr<DeviceMonitor> devices = std::make_shared<DeviceMonitor>();
    std::shared_ptr<SoundDevices> sounds = std::make_shared<SoundDevices>();
    std::int64_t freeBytes = kLimit * 10;
    std::vector<Korvel::ioPath> askedFolders;
    // The query reads freeBytes at each call, so a test can change the free space between two
    // checks of the same monitoring.
    CaptureMonitor monitor{timer, devices, kLimit,
                           [this](const Korvel::ioPath& folder) {
                               askedFolders.push_back(folder);
                               return freeBytes;
                           },
                           sounds};
    Observer observer;
    std::vector<Korvel::Rv::Provider> inputs;
};

struct FreeSpaceCase
{
    std::int64_t freeBytes;
    bool overflow;
};

class CaptureMonitorFreeSpaceTest : public CaptureMonitorTest, public testing::WithParamInterface<FreeSpaceCase>
{
};

TEST_P(CaptureMonitorFreeSpaceTest, WarnsAtTheLimitAndOtherwiseChecksAgainASecondLater)
{
    freeBytes = GetParam().freeBytes;
    monitor.StartMonitoring(inputs, Korvel::ioPath("/videos/Rec 1/Rec 1.mkv"));
    EXPECT_EQ(1000000us, timer->lastDuration);

    timer->Elapse();
    EXPECT_EQ(GetParam().overflow ? 1 : 0, observer.overflows);
    // One start means the warning ended the checks; two means the check passed and the timer was
    // started again from inside Elapse.
    EXPECT_EQ(GetParam().overflow ? 1 : 2, timer->starts);
    EXPECT_EQ(!GetParam().overflow, timer->IsActive());
    ASSERT_EQ(1u, askedFolders.size());
    EXPECT_EQ("/videos/Rec 1", askedFolders.front().utf8string());
}

// The values sit on both sides of the limit: 100000000 warns, 100000001 does not. A negative
// answer from the query is treated like no space left.
INSTANTIATE_TEST_SUITE_P(Limits, CaptureMonitorFreeSpaceTest,
                         testing::Values(FreeSpaceCase{kLimit, true}, FreeSpaceCase{kLimit + 1, false},
                                         FreeSpaceCase{0, true}, FreeSpaceCase{-1, true}));

TEST_F(CaptureMonitorTest, AfterAnOverflowNoCheckRunsUntilTheNextStart)
{
    monitor.StartMonitoring(inputs, Korvel::ioPath("/videos/Rec.mkv"));
    timer->Elapse();
    // The first check passed with 1000000000 bytes free and set the timer again; only the second
    // one sees the lower value.
    freeBytes = 0;
    timer->Elapse();
    EXPECT_EQ(1, observer.overflows);
    EXPECT_FALSE(timer->IsActive());

    monitor.StartMonitoring(inputs, Korvel::ioPath("/videos/Rec.mkv"));
    EXPECT_TRUE(timer->IsActive());
    timer->Elapse();
    EXPECT_EQ(2, observer.overflows);
}

TEST_F(CaptureMonitorTest, StopEndsTheChecksAndAStoppedCallbackDoesNothing)
{
    monitor.StartMonitoring(inputs, Korvel::ioPath("/videos/Rec.mkv"));
    // Set before the stop, so a Stopped completion that still ran the check would show up as an
    // asked folder and an overflow.
    freeBytes = 0;
    monitor.StopMonitoring();
    EXPECT_FALSE(timer->IsActive());
    EXPECT_TRUE(askedFolders.empty());
    EXPECT_EQ(0, observer.overflows);
    EXPECT_EQ(nullptr, devices->observer);
    EXPECT_EQ(nullptr, sounds->observer);
}

TEST_F(CaptureMonitorTest, NamesEachRecordedInputThatLeavesOncePerMonitoring)
{
    EXPECT_EQ(nullptr, sounds->observer) << "nothing is watched before the recording";
    monitor.StartMonitoring(inputs, Korvel::ioPath("/videos/Rec.mkv"));
    devices->Leave("cam-2");
    devices->Leave("mic-1"); // a camera with a microphone's uid is still not the microphone input
    sounds->Leave("cam-1");  // nor is a sound device with the camera's uid the camera
    sounds->Leave("mic-2");
    EXPECT_TRUE(observer.disconnects.empty());

    devices->Leave("cam-1");
    sounds->Leave("mic-1");
    sounds->Leave("speakers.monitor");
    devices->Leave("cam-1"); // it came back and left again: nothing new for this recording
    sounds->Leave("mic-1");
    // Each departure is its own notification, in the order sent. The repeated cam-1 and mic-1 add
    // nothing, so five matching events give three entries.
    EXPECT_EQ(observer.disconnects, (std::vector<std::string>{"Camera cam-1", "Desk Microphone", "Speakers"}));

    // Starting again, even without a stop in between, forgets which inputs were already reported.
    monitor.StartMonitoring(inputs, Korvel::ioPath("/videos/Rec.mkv"));
    sounds->Leave("mic-1");
    EXPECT_EQ(observer.disconnects.back(), "Desk Microphone") << "the next recording hears of it again";
    monitor.StopMonitoring();
    sounds->Leave("speakers.monitor");
    // Three entries come from the first monitoring and one from the second; the departure after
    // the stop adds none.
    EXPECT_EQ(observer.disconnects.size(), 4u);
}

TEST(CaptureMonitorRegistryTest, RegistersWhileAlive)
{
    // The registry has to exist before the monitor is built, and the inner scope destroys the
    // monitor before the second lookup and Deinitialize.
    Korvel::Rv::InstanceRegistry::Initialize();
    {
        CaptureMonitor monitor(std::make_shared<ManualTimer>(), std::make_shared<DeviceMonitor>(), kLimit, {},
                               std::make_shared<SoundDevices>());
        EXPECT_EQ(static_cast<Korvel::Rv::ICaptureMonitor*>(&monitor),
                  Korvel::Rv::InstanceRegistry::Instance()->Find<Korvel::Rv::ICaptureMonitor>());
    }
    EXPECT_EQ(nullptr, Korvel::Rv::InstanceRegistry::Instance()->Find<Korvel::Rv::ICaptureMonitor>());
    Korvel::Rv::InstanceRegistry::Deinitialize();
}
}
