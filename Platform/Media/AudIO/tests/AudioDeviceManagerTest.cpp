// Devices of the private PulseAudio server of the test run: the null sink "rvtest" is the
// default output, its monitor the system sound; sine sources stand in for microphones.

#include "AudIOTesting/PulseTestServer.h"

#include <Korvel/AudIO/AudioDeviceManager.h>
#include <Korvel/Time/Chronometer.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

using namespace Korvel;
using AudIO::AudioDeviceInfo;
using AudIO::AudioDeviceManager;
using AudIO::Testing::PulseTestServer;
using AudIO::Testing::SineSource;

namespace
{
// The process id keeps sources of test runs that share a server apart, as long as the stems differ
// within one run.
std::string UniqueName(const std::string& stem)
{
    return stem + "_" + std::to_string(::getpid());
}

// A skip in SetUp also keeps the test body from running, so the tests below can rely on a
// reachable server.
class DeviceManagerWithPulse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PulseTestServer::Instance().Available())
            GTEST_SKIP() << "no PulseAudio server (PULSE_SERVER) for this test";
    }
};

bool Contains(const std::vector<AudioDeviceInfo>& devices, const std::string& uid)
{
    return std::any_of(devices.begin(), devices.end(), [&](const AudioDeviceInfo& d) { return d.uid == uid; });
}

// Keeps copies, so a device can still be looked up here after it has gone. The vectors have no
// lock: the callbacks have to arrive on the thread that reads them, which the hot-plug test does
// while it processes events.
class RecordingObserver : public AudIO::IAudioDeviceManagerObserver
{
public:
    void OnDefaultDeviceChanged(const AudioDeviceInfo& device) override { defaults.push_back(device); }
    void OnAudioDeviceConnected(const AudioDeviceInfo& device) override { connected.push_back(device); }
    void OnAudioDeviceDisconnected(const AudioDeviceInfo& device) override { disconnected.push_back(device); }

    std::vector<AudioDeviceInfo> defaults;
    std::vector<AudioDeviceInfo> connected;
    std::vector<AudioDeviceInfo> disconnected;
};

// Runs the Qt event loop in slices of up to 20 ms, because queued notifications are delivered only
// while events are processed. The condition is tested before the first slice and once more at the
// end, so one that comes true during the last slice still counts.
template <class Predicate>
bool ProcessEventsUntil(Predicate done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
} // namespace

TEST_F(DeviceManagerWithPulse, SystemSoundIsTheDefaultSinkMonitorAndNoMicrophone)
{
    AudioDeviceManager& manager = AudioDeviceManager::Instance();
    const AudioDeviceInfo systemSound = manager.GetSystemSoundDevice();
    // PulseAudio names the monitor source of a sink after the sink, with this suffix.
    EXPECT_EQ(systemSound.uid, PulseTestServer::Instance().DefaultSink() + ".monitor");
    EXPECT_TRUE(systemSound.IsGrabber());
    EXPECT_FALSE(systemSound.IsInput());
    EXPECT_NE(systemSound.flags & AudioDeviceInfo::DEFAULT_OUTPUT, 0u);
    EXPECT_EQ(systemSound.flags & AudioDeviceInfo::GRABBER_AS_MICROPHONE, 0u);
    EXPECT_GT(systemSound.deviceId, 0);
    // To PulseAudio a monitor is a source like a microphone, so the input list has to leave it out
    // explicitly.
    EXPECT_FALSE(Contains(manager.GetInputDevices(), systemSound.uid));
    EXPECT_EQ(manager.FindDeviceByUid(systemSound.uid), systemSound);

    const AudioDeviceInfo output = manager.GetDefaultOutputDevice();
    EXPECT_EQ(output.uid, PulseTestServer::Instance().DefaultSink());
    // Compares the whole flag set, unlike the single-bit checks above: an extra input or grabber
    // bit on the sink would fail here.
    EXPECT_EQ(output.flags, AudioDeviceInfo::OUTPUT | AudioDeviceInfo::DEFAULT_OUTPUT);
    EXPECT_NE(output.uid, systemSound.uid);
}

TEST_F(DeviceManagerWithPulse, MicrophonesAreRealSourcesFoundByUid)
{
    const SineSource microphone(UniqueName("rvmic_devices"), 1000);
    ASSERT_TRUE(microphone.Loaded());
    AudioDeviceManager& manager = AudioDeviceManager::Instance();
    EXPECT_TRUE(Contains(manager.GetInputDevices(), microphone.Name()));
    const AudioDeviceInfo found = manager.FindDeviceByUid(microphone.Name());
    EXPECT_EQ(found.uid, microphone.Name());
    EXPECT_TRUE(found.IsInput());
    EXPECT_FALSE(found.IsGrabber());
    EXPECT_FALSE(found.name.empty());
    // Zero is also the answer for an unknown source, as checked below, so only a value above it
    // shows that the volume was really read.
    EXPECT_GT(manager.GetInputMasterVolume(microphone.Name()), 0.0);

    EXPECT_TRUE(manager.FindDeviceByUid("no-such-source").IsEmpty());
    EXPECT_TRUE(manager.FindDeviceByUid("").IsEmpty());
    EXPECT_EQ(manager.GetInputMasterVolume("no-such-source"), 0.0);
}

TEST_F(DeviceManagerWithPulse, ReadersAreRefusedForUnknownDevicesAndQualities)
{
    AudioDeviceManager& manager = AudioDeviceManager::Instance();
    auto chronometer = std::make_shared<Time::Chronometer>();
    AudioDeviceInfo unknown;
    unknown.uid = "no-such-source";
    EXPECT_FALSE(manager.CreateReader(unknown, AudIO::AudioQuality44100Stereo, chronometer));
    EXPECT_EQ(manager.GetLastError().kind, AudioDeviceManager::Error::DeviceNotFound);

    // The device is valid here, so the refusal can only come from the quality: 10 is one past the
    // last one, 9.
    EXPECT_FALSE(manager.CreateReader(manager.GetSystemSoundDevice(), static_cast<AudIO::AudioQuality>(10), chronometer));
    EXPECT_EQ(manager.GetLastError().kind, AudioDeviceManager::Error::UnsupportedAudioFormat);

    EXPECT_TRUE(manager.CreateReader(manager.GetSystemSoundDevice(), AudIO::AudioQuality44100Stereo, chronometer));
    // A successful call clears the error left by the two refusals before it.
    EXPECT_EQ(manager.GetLastError().kind, AudioDeviceManager::Error::None);
}

TEST_F(DeviceManagerWithPulse, ObserversHearOfDevicesComingAndGoingOnTheGuiThread)
{
    RecordingObserver observer;
    AudioDeviceManager::Instance().RegisterEventHandler(&observer);
    const std::string name = UniqueName("rvmic_hotplug");
    {
        // The source lives only in this block; its destruction at the closing brace causes the
        // disconnection awaited below. The connection has to be seen first, while it still exists.
        const SineSource microphone(name, 700);
        ASSERT_TRUE(microphone.Loaded());
        EXPECT_TRUE(ProcessEventsUntil([&] { return Contains(observer.connected, name); }));
    }
    EXPECT_TRUE(ProcessEventsUntil([&] { return Contains(observer.disconnected, name); }));
    // A microphone that comes and goes must not be reported as a change of the default device.
    EXPECT_TRUE(observer.defaults.empty());
    // The observer is a local registered by its address, so it has to be taken out before the test
    // returns.
    AudioDeviceManager::Instance().UnregisterEventHandler(&observer);
}
