// The reader factory: system sound through the provider (started for the reader and stopped
// with it unless it already grabbed), devices from the audio input library, grab answers.

#include "AudIOTesting/PulseTestServer.h"

#include <Korvel/Rv/AudioController.h>
#include <Korvel/Time/Chronometer.h>

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

using namespace Korvel;
using AudIO::Testing::PulseTestServer;
using AudIO::Testing::SineSource;
using Rv::AudioController;

namespace
{
class FakeReader : public AudIO::IAudioReader
{
public:
    void Start() override {}
    void Stop() override {}
    bool IsRunning() const override { return false; }
    boost::intrusive_ptr<Proc::IDataAudio> Read() override { return nullptr; }
    std::int64_t GetDuration() const override { return 0; }
    AudIO::AudioQuality GetAudioQuality() const override { return AudIO::DefaultAudioQuality; }
    const AudIO::AudioMetrics& GetMetrics() const override { return m_metrics; }

private:
    // A member because GetMetrics() returns a reference, which needs an object that outlives the
    // call.
    AudIO::AudioMetrics m_metrics;
};

// Scripted provider: the tests set the public flags to choose its answers and read the counters to
// see which calls the controller made. By default it is installed, can grab, is not grabbing yet
// and has nothing to install.
class FakeProvider : public Rv::IAudioProvider
{
public:
    bool IsInstallable() const override { return installable; }
    bool IsInstalled() const override { return installed; }
    bool CanInstall() const override { return canInstall; }
    // The comma operator counts the call and then yields true, so an install that reaches the
    // provider succeeds.
    bool Install() override { return ++installs, true; }
    bool CanUninstall() const override { return false; }
    bool Uninstall() override { return false; }
    bool CanGrab() override { return canGrab; }
    bool IsGrabbing() const override { return grabbing; }
    bool Start() override
    {
        ++starts;
        // A refused start leaves grabbing false, so CreateReader() gives null afterwards as well.
        grabbing = startSucceeds;
        return startSucceeds;
    }
    void Stop() override
    {
        // Counted even when nothing was being grabbed, so a superfluous stop shows up in the
        // tests.
        ++stops;
        grabbing = false;
    }
    std::shared_ptr<AudIO::IAudioReader> CreateReader(AudIO::AudioQuality, const std::shared_ptr<const Time::IChronometer>&) override
    {
        // Gives a reader only after a successful Start(), so a controller that asked for the
        // reader first would get null and fail the tests.
        return grabbing && makesReaders ? std::make_shared<FakeReader>() : nullptr;
    }

    bool installable = false;
    bool installed = true;
    bool canInstall = false;
    bool canGrab = true;
    bool grabbing = false;
    bool startSucceeds = true;
    bool makesReaders = true;
    int starts = 0;
    int stops = 0;
    int installs = 0;
};

std::shared_ptr<const Time::IChronometer> Clock()
{
    return std::make_shared<Time::Chronometer>();
}
} // namespace

TEST(AudioControllerTest, SystemReaderStartsTheProviderAndStopsItWhenReleased)
{
    auto provider = std::make_shared<FakeProvider>();
    AudioController controller(nullptr, provider);
    auto reader = controller.CreateSystemAudioReader(AudIO::AudioQuality44100Stereo, Clock());
    ASSERT_TRUE(reader);
    EXPECT_EQ(provider->starts, 1);
    EXPECT_EQ(provider->stops, 0);
    // The controller is still alive here, so the stop counted below comes from releasing the
    // reader and not from destroying the controller.
    reader.reset();
    EXPECT_EQ(provider->stops, 1);
    EXPECT_FALSE(provider->grabbing);
}

TEST(AudioControllerTest, SystemReaderLeavesAProviderThatAlreadyGrabsGrabbing)
{
    auto provider = std::make_shared<FakeProvider>();
    AudioController controller(nullptr, provider);
    ASSERT_TRUE(controller.StartGrabbing());
    EXPECT_TRUE(controller.IsGrabbing());
    // The reader is created and released within one statement. The single start counted below is
    // the one made by StartGrabbing(), and no stop may follow, because the reader did not start
    // the provider itself.
    controller.CreateSystemAudioReader(AudIO::AudioQuality44100Stereo, Clock()).reset();
    EXPECT_EQ(provider->starts, 1);
    EXPECT_EQ(provider->stops, 0);
    EXPECT_TRUE(controller.IsGrabbing());
    controller.StopGrabbing();
    EXPECT_FALSE(controller.IsGrabbing());
    // Once grabbing has been stopped, no output is expected to be remembered.
    EXPECT_TRUE(controller.GetInitialOutput().IsEmpty());
}

// Covers three ways to end up without a reader: no provider at all, a provider whose Start()
// fails, and one that starts but makes no reader.
TEST(AudioControllerTest, SystemReaderFailures)
{
    AudioController noProvider(nullptr, nullptr);
    EXPECT_FALSE(noProvider.CreateSystemAudioReader(AudIO::AudioQuality44100Stereo, Clock()));
    EXPECT_FALSE(noProvider.StartGrabbing());

    auto refusing = std::make_shared<FakeProvider>();
    refusing->startSucceeds = false;
    EXPECT_FALSE(AudioController(nullptr, refusing).CreateSystemAudioReader(AudIO::AudioQuality44100Stereo, Clock()));

    auto readerless = std::make_shared<FakeProvider>();
    readerless->makesReaders = false;
    EXPECT_FALSE(AudioController(nullptr, readerless).CreateSystemAudioReader(AudIO::AudioQuality44100Stereo, Clock()));
    // With no reader handed out, there is nothing whose release could stop the provider later, so
    // the failed creation has to undo its own start.
    EXPECT_EQ(readerless->stops, 1) << "a provider started for nothing is stopped again";
}

TEST(AudioControllerTest, GrabAnswers)
{
    struct Row
    {
        // When false, the controller gets a null provider and the other three flags have no effect
        // on the answer.
        bool hasProvider;
        bool canGrab;
        bool installable;
        bool installed;
        int answer;
    };
    // The third and fifth rows differ only in installable: a grabber that could be installed
    // counts as missing, one that could not as unusable. The fourth row shows that being installed
    // is not enough when the provider cannot grab.
    const Row rows[] = {
        {false, false, false, false, AudioController::GrabberMissing},
        {true, true, false, true, AudioController::GrabPossible},
        {true, false, true, false, AudioController::GrabberMissing},
        {true, false, false, true, AudioController::GrabberUnusable},
        {true, false, false, false, AudioController::GrabberUnusable},
    };
    for (const Row& row : rows)
    {
        // A new provider for each row keeps flags from carrying over.
        auto provider = std::make_shared<FakeProvider>();
        provider->canGrab = row.canGrab;
        provider->installable = row.installable;
        provider->installed = row.installed;
        AudioController controller(nullptr, row.hasProvider ? provider : nullptr);
        // The streamed flags identify the failing row, as the loop gives no other hint; the fourth
        // row prints as "truefalsefalsetrue".
        EXPECT_EQ(controller.CanGrabSystemAudio(), row.answer)
            << row.hasProvider << row.canGrab << row.installable << row.installed;
    }
}

TEST(AudioControllerTest, InstallOnlyWhatIsInstallable)
{
    auto provider = std::make_shared<FakeProvider>();
    AudioController controller(nullptr, provider);
    EXPECT_FALSE(controller.IsGrabberInstallable());
    EXPECT_FALSE(controller.InstallGrabber());
    // The controller shares this provider, so the change shows in its next answers. Both flags are
    // raised together, so the test does not tell which of them decides.
    provider->installable = provider->canInstall = true;
    EXPECT_TRUE(controller.IsGrabberInstallable());
    EXPECT_TRUE(controller.InstallGrabber());
    // One install in total also proves that the refused call above never reached the provider.
    EXPECT_EQ(provider->installs, 1);
    // Only the error code differs between these two checks; the text is the same in both.
    EXPECT_TRUE(controller.ExistsErrorUnsupportedAudioFormat({AudIO::AudioDeviceManager::Error::UnsupportedAudioFormat, ""}));
    EXPECT_FALSE(controller.ExistsErrorUnsupportedAudioFormat({AudIO::AudioDeviceManager::Error::DeviceNotFound, ""}));
}

TEST(AudioControllerTest, DevicesAndDeviceReadersComeFromTheSoundServer)
{
    if (!PulseTestServer::Instance().Available())
        GTEST_SKIP() << "no PulseAudio server (PULSE_SERVER) for this test";
    // The process id in the source name keeps test runs in parallel on one server from clashing.
    const SineSource microphone("rvmic_controller_" + std::to_string(::getpid()), 1000);
    ASSERT_TRUE(microphone.Loaded());
    AudioController controller(nullptr, std::make_shared<FakeProvider>());

    // The server may list other sources too, so the loop searches for the test's own one while
    // requiring each listed device to be an input.
    bool listed = false;
    for (const Rv::AudioDeviceInfoEx& device : controller.GetAllAudioDevices())
    {
        EXPECT_EQ(device.deviceType, Rv::InputDevice);
        listed = listed || device.uid == microphone.Name();
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(controller.FindDeviceByUid(microphone.Name()).deviceType, Rv::InputDevice);
    // The grabber is found by uid as system audio, although the list above may contain inputs
    // only.
    EXPECT_EQ(controller.FindDeviceByUid(controller.GetGrabber().uid).deviceType, Rv::SystemAudio);
    // An unknown uid is answered with an info whose uid is empty, which callers can test for.
    EXPECT_TRUE(controller.FindDeviceByUid("no-such-source").uid.empty());

    auto reader = controller.CreateDeviceAudioReader(microphone.Name(), AudIO::AudioQuality48000Mono, Clock());
    ASSERT_TRUE(reader);
    reader->Start();
    auto packet = reader->Read();
    ASSERT_TRUE(packet);
    // The packet must have the sample format of the requested quality, whatever the source itself
    // delivers.
    EXPECT_EQ(packet->GetSampleInfo(), AudIO::AudioMetrics(AudIO::AudioQuality48000Mono).GetSampleInfo());
    reader->Stop();
    EXPECT_FALSE(controller.CreateDeviceAudioReader("no-such-source", AudIO::AudioQuality48000Mono, Clock()));

    // No StartGrabbing() has come before this, so a grabber reader must not depend on it.
    EXPECT_TRUE(controller.CreateGrabberAudioReader(AudIO::AudioQuality44100Stereo, Clock()));

    ASSERT_TRUE(controller.StartGrabbing());
    EXPECT_EQ(controller.GetInitialOutput().uid, PulseTestServer::Instance().DefaultSink());
    // The remembered output must be a real sink and not the grabber itself.
    EXPECT_NE(controller.GetInitialOutput().uid, controller.GetGrabber().uid);
    controller.StopGrabbing();
}

namespace
{
// Records the uids and flags of the departures the controller reports.
struct DepartureRecorder : AudIO::IAudioDeviceManagerObserver
{
    void OnDefaultDeviceChanged(const AudIO::AudioDeviceInfo&) override {}
    void OnAudioDeviceConnected(const AudIO::AudioDeviceInfo&) override {}
    // Keeps copies in order of arrival; the test below relies on that order to tell which device
    // left first.
    void OnAudioDeviceDisconnected(const AudIO::AudioDeviceInfo& device) override { departed.push_back(device); }
    std::vector<AudIO::AudioDeviceInfo> departed;
};

// Waits for pactl to finish. A pactl that cannot be started or crashes gives a negative code,
// hence false.
bool SetDefaultSink(const std::string& name)
{
    return QProcess::execute("pactl", {"set-default-sink", QString::fromStdString(name)}) == 0;
}
} // namespace

TEST(AudioControllerTest, TheOutputGrabbingStartedOnIsReportedLeavingAfterItsMonitor)
{
    PulseTestServer& server = PulseTestServer::Instance();
    if (!server.Available())
        GTEST_SKIP() << "no PulseAudio server (PULSE_SERVER) for this test";
    // Read before the default is changed, so that it can be put back later.
    const std::string previousDefault = server.DefaultSink();
    const std::string sink = "rvout_controller_" + std::to_string(::getpid());
    const std::int64_t module = server.LoadModule("module-null-sink", "sink_name=" + sink);
    ASSERT_GE(module, 0);
    // Must come before StartGrabbing(), which is expected to remember the sink that is the default
    // at that moment.
    ASSERT_TRUE(SetDefaultSink(sink));

    AudioController controller(nullptr, std::make_shared<FakeProvider>());
    DepartureRecorder recorder;
    controller.RegisterEventHandler(&recorder);
    ASSERT_TRUE(controller.StartGrabbing());
    EXPECT_EQ(controller.GetInitialOutput().uid, sink);

    // Unloading the module removes the sink together with its monitor source, which causes the two
    // departures checked below.
    server.UnloadModule(module);
    // qWaitFor keeps processing Qt events while it polls, for up to 10 seconds, so notifications
    // queued to this thread can still arrive.
    const bool reported = QTest::qWaitFor(
        [&] {
            return std::any_of(recorder.departed.begin(), recorder.departed.end(),
                               [&](const AudIO::AudioDeviceInfo& device) { return device.uid == sink; });
        },
        10000);
    // The default is restored and the recorder unregistered before the result is asserted, since a
    // failing ASSERT leaves the test at once. The recorder is also destroyed before the
    // controller, being declared after it.
    SetDefaultSink(previousDefault);
    controller.UnregisterEventHandler(&recorder);
    ASSERT_TRUE(reported);
    ASSERT_GE(recorder.departed.size(), 2u);
    // The wait ended on the output's departure, so it is expected last with its monitor just
    // before it: with two entries, index 1 is the output and index 0 the monitor.
    const AudIO::AudioDeviceInfo& output = recorder.departed.back();
    EXPECT_EQ(output.uid, sink);
    EXPECT_TRUE(output.flags & AudIO::AudioDeviceInfo::OUTPUT);
    EXPECT_FALSE(output.IsInput());
    EXPECT_TRUE(recorder.departed[recorder.departed.size() - 2].IsGrabber()) << "its monitor leaves first";
}
