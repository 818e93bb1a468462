// The audio observer over the real audio controller and the test run's PulseAudio server:
// microphones are sine sources that come and go, system sound is the monitor of the default sink.

#include "ObserverRig.h"

#include "Audio/SoundErrorHandler.h"
#include "Observers/AudioDeviceObserver.h"
#include "Support/AlertRecorder.h"

#include "AudIOTesting/PulseTestServer.h"
#include "AudioProvider/ACEClient.h"
#include "Common/PrivacyMonitor.h"
#include "Korvel/Rv/AudioController.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using Korvel::AudIO::Testing::PulseTestServer;
using Korvel::AudIO::Testing::SineSource;
using Korvel::Rv::AudioController;
using Korvel::Rv::Module::Capturing::AudioDeviceObserver;
using Korvel::Rv::Module::Capturing::SoundErrorHandler;

namespace
{
// Upper limit for a change on the sound server to arrive. The waits return as soon as their
// condition holds, so a large value costs time only on failure.
constexpr int WAIT_MS = 10000;

// Source names are shared by all clients of the server. The process id keeps parallel runs apart
// and the counter keeps the sources of one run apart: "rvmic_a" becomes "rvmic_a_4711_1" in
// process 4711.
std::string UniqueName(const std::string& stem)
{
    static int counter = 0;
    return stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

// Runs pactl and waits up to five seconds for it. A failure is not reported: a program that does
// not start gives an empty string, which callers see as no output.
QString Pactl(const QStringList& arguments)
{
    QProcess process;
    process.start("pactl", arguments);
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The index of the module that made the sink, from "pactl list short modules"; -1 when none.
std::int64_t SinkModule(const std::string& sink)
{
    const QString arguments = "sink_name=" + QString::fromStdString(sink);
    // Each line holds tab-separated fields, of which the first three are the module's index, its
    // name and its arguments.
    for (const QString& line : Pactl({"list", "short", "modules"}).split('\n'))
    {
        const QStringList fields = line.split('\t');
        // Compares a whole argument and not a part of the text. Otherwise a search for "rvtest"
        // would also match "sink_name=rvtest_next" and the wrong module could be unloaded.
        if (fields.size() >= 3 && fields[1] == "module-null-sink" && fields[2].split(' ').contains(arguments))
            return fields[0].toLongLong();
    }
    return -1;
}

// A system-sound provider in a chosen state, for the answers the sound server never gives.
class StateProvider : public Korvel::Rv::IAudioProvider
{
public:
    // The install questions are answered from two flags, so a test can describe a grabber that is
    // missing but installable, or present but unusable.
    bool IsInstallable() const override { return installable; }
    bool IsInstalled() const override { return installed; }
    bool CanInstall() const override { return installable; }
    // Counts the attempt and reports failure, so the grabber stays missing and the state under
    // test does not change by being used.
    bool Install() override { return ++installs, false; }
    bool CanUninstall() const override { return false; }
    bool Uninstall() override { return false; }
    bool CanGrab() override { return canGrab; }
    bool IsGrabbing() const override { return false; }
    bool Start() override { return starts; }
    void Stop() override {}
    std::shared_ptr<Korvel::AudIO::IAudioReader> CreateReader(Korvel::AudIO::AudioQuality,
                                                            const std::shared_ptr<const Korvel::Time::IChronometer>&) override
    {
        // These tests stop at starting the grabber and read no sound, so no reader is needed.
        return nullptr;
    }
    bool installable = false;
    bool installed = true;
    bool canGrab = false;
    bool starts = false;
    int installs = 0;
};

class AudioObserver : public testing::Test, public Korvel::Testing::PanelRig
{
protected:
    void SetUp() override
    {
        // Without a server the tests are skipped and not failed. The macro returns from SetUp, and
        // GoogleTest then leaves out the test body.
        if (!PulseTestServer::Instance().Available())
            GTEST_SKIP() << "no PulseAudio server (PULSE_SERVER) for this test";
        // The tests count microphones, so they have to begin with none; a source left over by
        // another test would shift every count.
        ASSERT_TRUE(NoMicrophones()) << "another test left microphones on the server";
    }

    // Asks through a controller of its own, made for this one question, so the fixture's
    // controller is not involved.
    bool NoMicrophones() const
    {
        return AudioController(nullptr, nullptr).GetAllAudioDevices().isEmpty();
    }

    // Made when first asked, so that a test can set the permissions it starts from.
    AudioDeviceObserver& Observer()
    {
        if (!observer)
        {
            // The monitor is made here and not with the fixture, after the test has put its
            // permissions in the store. The observer then starts from them.
            privacy = std::make_shared<Korvel::Rv::PrivacyMonitor>();
            observer = std::make_unique<AudioDeviceObserver>(controller, errors, settings.audio, privacy, parents);
        }
        return *observer;
    }

    std::string Selected() const { return panel->GetSelectedMicrophone().uid; }

    // The order of these members matters: each one is built from those above it, and the observer
    // at the end is destroyed first, while everything it uses still exists.
    std::shared_ptr<Korvel::Rv::IAudioProvider> provider = std::make_shared<Korvel::Rv::Service::ACEClient>();
    std::shared_ptr<AudioController> controller = std::make_shared<AudioController>(settings.audio, provider);
    std::shared_ptr<Korvel::Testing::CountingLinks> links = std::make_shared<Korvel::Testing::CountingLinks>();
    std::shared_ptr<SoundErrorHandler> errors = std::make_shared<SoundErrorHandler>(links);
    std::shared_ptr<Korvel::Rv::PrivacyMonitor> privacy;
    std::unique_ptr<AudioDeviceObserver> observer;
};

TEST_F(AudioObserver, TheStoredMicrophoneIsSelectedAndFollowedAsSourcesComeAndGo)
{
    auto first = std::make_unique<SineSource>(UniqueName("rvmic_a"), 440);
    // The stored microphone is the second source, so a selection that simply took the first in the
    // list would be noticed.
    auto stored = std::make_unique<SineSource>(UniqueName("rvmic_b"), 880);
    ASSERT_TRUE(first->Loaded() && stored->Loaded());
    const std::string firstName = first->Name();
    const std::string storedName = stored->Name();
    // The settings are filled before the panel is handed over, because that is when the observer
    // applies them.
    settings.audio->SetMicrophoneUids({QString::fromStdString(storedName)});
    settings.audio->SetMicrophoneEnabled(true);

    Observer().SetConfiguringPanel(panel);
    EXPECT_EQ(MicList()->Count(), 2);
    EXPECT_EQ(Selected(), storedName);
    EXPECT_TRUE(MicButton()->isChecked());

    // Destroying the source removes it from the server. The news comes back through the event
    // loop, which qWaitFor keeps running.
    stored.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MicList()->Count() == 1; }, WAIT_MS));
    EXPECT_EQ(Selected(), firstName) << "the first remaining microphone";
    // The replacement is written to the settings as well, so the way back to the old microphone
    // cannot come from the stored ids alone; the observer has to remember which one left.
    EXPECT_EQ(settings.audio->GetMicrophoneUids(), QStringList{QString::fromStdString(firstName)});

    // Reuses the exact name, because a microphone is recognised by its uid and a fresh UniqueName
    // would make it a different one.
    stored = std::make_unique<SineSource>(storedName, 880);
    ASSERT_TRUE(stored->Loaded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return MicList()->Count() == 2; }, WAIT_MS));
    EXPECT_EQ(Selected(), storedName) << "the microphone that left is chosen again";
    EXPECT_EQ(settings.audio->GetMicrophoneUids(), QStringList{QString::fromStdString(storedName)});
    EXPECT_TRUE(MicButton()->isChecked());

    // Both sources go, and with nothing left to fall back on the button has to switch itself off.
    stored.reset();
    first.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MicList()->Count() == 0; }, WAIT_MS));
    EXPECT_FALSE(MicButton()->isChecked()) << "no microphone left";
}

TEST_F(AudioObserver, SwitchingTheMicrophoneOnWithoutSourceReportsIt)
{
    Korvel::Testing::AlertRecorder alerts("OK");
    Observer().SetConfiguringPanel(panel);
    // A direct call returns the reason as its result and leaves the reporting to the caller; only
    // the click below leads to an alert.
    EXPECT_EQ(Observer().EnableMicAudio(true), AudioDeviceObserver::NoMicrophone);
    EXPECT_TRUE(alerts.alerts.empty()) << "a direct call shows nothing";

    MicButton()->click();
    // The alert must not open inside the click handler, where a modal box would hold up the click.
    // It follows from the event loop, so the test has to wait for it.
    EXPECT_TRUE(alerts.alerts.empty()) << "shown once the click has returned";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.alerts.empty(); }, WAIT_MS));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].objectName, "SoundErrorHandler_ErrorOnMicButtonAlertBox");
    // The failed attempt is undone on both sides: the button springs back, and the setting does
    // not claim a microphone that is not there.
    EXPECT_FALSE(MicButton()->isChecked());
    EXPECT_FALSE(settings.audio->IsMicrophoneEnabled());
}

// One answer of the user to the permission question, with the status the monitor should then
// report and whether the microphone ends up switched on.
struct PermissionCase
{
    const char* name;
    Native::PrivacyStore::Reaction reaction;
    int decidedStatus;
    bool on;
};

class MicrophonePermission : public AudioObserver, public testing::WithParamInterface<PermissionCase>
{
};

TEST_P(MicrophonePermission, AnUndecidedPermissionIsAskedForOnceAndTheAnswerApplied)
{
    const SineSource microphone(UniqueName("rvmic_permission"), 440);
    ASSERT_TRUE(microphone.Loaded());
    Native::PrivacyStore& store = Native::PrivacyStore::Instance();
    // Set before the first call of Observer(), which creates the privacy monitor.
    store.Set(Native::kPrivacyMicrophone, Native::kAccessNotDetermined);
    store.SetRequestReaction(Native::kPrivacyMicrophone, GetParam().reaction, 300);
    Observer().SetConfiguringPanel(panel);
    EXPECT_EQ(Observer().EnableMicAudio(true), AudioDeviceObserver::MicrophonePermissionNeeded);
    // With the permission open, a direct call only says that it is needed. The question to the
    // user is put by the click, and only once.
    EXPECT_EQ(store.RequestCount(Native::kPrivacyMicrophone), 0) << "a direct call asks nothing";

    MicButton()->click();
    EXPECT_EQ(store.RequestCount(Native::kPrivacyMicrophone), 1);
    EXPECT_FALSE(MicButton()->isChecked()) << "off until the answer";
    // Waits for the monitor to learn the decision and not for the button, because after a refusal
    // the button stays off and there would be no change to wait for.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return privacy->GetLastPrivacyAccess(Korvel::Util::PrivacyType(Native::kPrivacyMicrophone)) == GetParam().decidedStatus; },
        WAIT_MS));
    EXPECT_EQ(MicButton()->isChecked(), GetParam().on);
    EXPECT_EQ(settings.audio->IsMicrophoneEnabled(), GetParam().on);
    // Applying the answer switches the microphone on or leaves it off, and must not put the
    // question a second time.
    EXPECT_EQ(store.RequestCount(Native::kPrivacyMicrophone), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, MicrophonePermission,
                         testing::Values(PermissionCase{"Granted", Native::PrivacyStore::Reaction::Grant,
                                                        Native::kAccessGranted, true},
                                         PermissionCase{"Refused", Native::PrivacyStore::Reaction::Refuse,
                                                        Native::kAccessRefused, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A request can also be left over in the settings. It is then made when the panel appears, without
// a click on the microphone button.
TEST_F(AudioObserver, ARequestStillDueIsMadeWhenThePanelIsShown)
{
    const SineSource microphone(UniqueName("rvmic_shown"), 440);
    ASSERT_TRUE(microphone.Loaded());
    Native::PrivacyStore& store = Native::PrivacyStore::Instance();
    store.Set(Native::kPrivacyMicrophone, Native::kAccessNotDetermined);
    store.SetRequestReaction(Native::kPrivacyMicrophone, Native::PrivacyStore::Reaction::Grant, 300);
    Observer().SetConfiguringPanel(panel);
    // An undecided permission alone is no reason to ask: showing the panel must stay quiet until a
    // request is marked as due.
    emit panel->PanelWasShown();
    EXPECT_EQ(store.RequestCount(Native::kPrivacyMicrophone), 0) << "nothing is due";

    settings.audio->SetMicrophonePermissionMustBeRequested(true);
    // Lets the observer take in the changed setting before the panel is shown; the request itself
    // comes with the signal after it.
    Observer().Update();
    emit panel->PanelWasShown();
    EXPECT_EQ(store.RequestCount(Native::kPrivacyMicrophone), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings.audio->IsMicrophoneEnabled(); }, WAIT_MS));
    EXPECT_TRUE(MicButton()->isChecked());
}

// Takes the test run's sink "rvtest" away for one test, with "rvtest_next" as the server's next
// default, and puts it back afterwards.
class SinkSwap : public AudioObserver
{
protected:
    void SetUp() override
    {
        AudioObserver::SetUp();
        // A skip in the base class returns only from its own SetUp, so this one has to check and
        // stop by itself before it touches the server.
        if (IsSkipped())
            return;
        // The test relies on the server starting from "rvtest"; with another default sink its
        // removal would not move the grabbing.
        ASSERT_EQ(server.DefaultSink(), "rvtest");
        nextModule = server.LoadModule("module-null-sink", "sink_name=rvtest_next");
        ASSERT_GE(nextModule, 0);
    }
    void TearDown() override
    {
        // TearDown runs after a skipped or failed SetUp and after a failed test too. So it looks
        // at what is really there: the sink is loaded again only if it is gone, and the second
        // module is unloaded only if it was loaded.
        if (SinkModule("rvtest") < 0)
            server.LoadModule("module-null-sink", "sink_name=rvtest");
        // Loading the sink again does not by itself make it the default. This comes before the
        // second sink is unloaded, so the default is back in place when that one leaves.
        Pactl({"set-default-sink", "rvtest"});
        if (nextModule >= 0)
            server.UnloadModule(nextModule);
    }

    PulseTestServer& server = PulseTestServer::Instance();
    std::int64_t nextModule = -1;
};

TEST_F(SinkSwap, GrabbingMovesToTheNewDefaultWhenItsOutputLeaves)
{
    // With system sound stored as on, handing over the panel is enough to start grabbing; no click
    // is needed.
    settings.audio->SetSystemAudioEnabled(true);
    Observer().SetConfiguringPanel(panel);
    ASSERT_TRUE(controller->IsGrabbing());
    EXPECT_EQ(controller->GetInitialOutput().uid, "rvtest");
    // PulseAudio gives each sink a monitor source named after it with ".monitor" added. Grabbing
    // reads that source, so the output and the grabber have different uids.
    EXPECT_EQ(controller->GetGrabber().uid, "rvtest.monitor");
    EXPECT_TRUE(SystemAudioButton()->isChecked());

    // The sink was not loaded by this test, so its module has to be looked up; only the index
    // allows it to be unloaded.
    const std::int64_t module = SinkModule("rvtest");
    ASSERT_GE(module, 0);
    server.UnloadModule(module);
    // The server moves its default to "rvtest_next" and the controller follows once the event loop
    // has delivered the news. The checks below need that move to be complete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->GetInitialOutput().uid == "rvtest_next"; }, WAIT_MS));
    EXPECT_TRUE(controller->IsGrabbing());
    EXPECT_EQ(controller->GetGrabber().uid, "rvtest_next.monitor");
    // The change of output must not look like a failure: neither the setting nor the button may
    // fall back to off on the way.
    EXPECT_TRUE(settings.audio->IsSystemAudioEnabled());
    EXPECT_TRUE(SystemAudioButton()->isChecked());
}

// A state of the grabber and what should follow from it. The help pages and installs are the
// totals after one click, and they stay the same to the end of the test.
struct GrabberCase
{
    const char* name;
    bool installable;
    bool installed;
    // What the needs-install mark holds: set to false while the grabber is missing, never set
    // otherwise.
    QVariant installMark;
    int onResult;
    std::size_t helpPages;
    int installs;
};

class GrabberStates : public testing::TestWithParam<GrabberCase>, public Korvel::Testing::PanelRig
{
};

// Switching on reports the state; switching off reports it as well, but never installs or
// opens anything.
TEST_P(GrabberStates, MarkAndSwitchResults)
{
    const GrabberCase& c = GetParam();
    auto provider = std::make_shared<StateProvider>();
    provider->installable = c.installable;
    provider->installed = c.installed;
    auto links = std::make_shared<Korvel::Testing::CountingLinks>();
    // Built from a StateProvider in place of the real one, so the grabber's state comes from the
    // case and not from the sound server.
    AudioDeviceObserver observer(std::make_shared<AudioController>(settings.audio, provider),
                                 std::make_shared<SoundErrorHandler>(links), settings.audio,
                                 std::make_shared<Korvel::Rv::PrivacyMonitor>(), parents);
    // Stored as on although the grabber cannot work. Handing over the panel must find that out and
    // correct the setting, which is checked below.
    settings.audio->SetSystemAudioEnabled(true);
    observer.SetConfiguringPanel(panel);
    // A property that was never set reads as an invalid QVariant, so QVariant() in a case means
    // that the mark is absent, which is not the same as false.
    EXPECT_EQ(SystemAudioButton()->property("NeedToInstallSG"), c.installMark);
    EXPECT_FALSE(settings.audio->IsSystemAudioEnabled());

    // The click is the only step that may act: it tries an install when the grabber is missing and
    // opens a help page when it is unusable.
    SystemAudioButton()->click();
    EXPECT_EQ(links->opened.size(), c.helpPages);
    EXPECT_EQ(provider->installs, c.installs);
    EXPECT_FALSE(SystemAudioButton()->isChecked());
    // Returns the same state as a result without acting on it; the unchanged totals further down
    // cover this call as well.
    EXPECT_EQ(observer.EnableSystemAudio(true), c.onResult);

    // Emits the panel's signal directly, because the button is already off and a click would
    // switch it on.
    emit panel->SystemAudioEnabled(false);
    EXPECT_EQ(observer.EnableSystemAudio(false), c.onResult) << "switching off tells the grabber's state";
    EXPECT_EQ(links->opened.size(), c.helpPages) << "switching off reports nothing";
    EXPECT_EQ(provider->installs, c.installs) << "and installs nothing";
    EXPECT_EQ(SystemAudioButton()->property("NeedToInstallSG"), c.installMark);
}

// Missing: installable but not installed, so the click makes one install attempt and opens no
// page. Unusable: installed but unable to grab, so there is nothing to install and one help page
// opens.
INSTANTIATE_TEST_SUITE_P(Providers, GrabberStates,
                         testing::Values(GrabberCase{"Missing", true, false, QVariant(false),
                                                     AudioDeviceObserver::GrabberMissing, 0, 1},
                                         GrabberCase{"Unusable", false, true, QVariant(),
                                                     AudioDeviceObserver::Unusable, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A grabber that can grab but does not start: switching system sound on fails and says so,
// instead of reporting success with nothing grabbed.
TEST(GrabberStart, AFailedStartIsReportedAsUnusable)
{
    Korvel::Testing::PanelRig rig;
    auto provider = std::make_shared<StateProvider>();
    // The provider passes the question whether it can grab and fails only at Start, so the failure
    // has to be noticed from the result of starting.
    provider->canGrab = true;
    provider->starts = false;
    auto links = std::make_shared<Korvel::Testing::CountingLinks>();
    AudioDeviceObserver observer(std::make_shared<AudioController>(rig.settings.audio, provider),
                                 std::make_shared<SoundErrorHandler>(links), rig.settings.audio,
                                 std::make_shared<Korvel::Rv::PrivacyMonitor>(), rig.parents);
    rig.settings.audio->SetSystemAudioEnabled(true);
    observer.SetConfiguringPanel(rig.panel);
    EXPECT_FALSE(rig.settings.audio->IsSystemAudioEnabled());
    // This call goes by the stored setting, which the failed start has already switched off.
    // Nothing is left to do and it reports success; the next line asks for the grabber explicitly
    // and gets the real state.
    EXPECT_EQ(observer.EnableSystemAudioIfNeeded(), AudioDeviceObserver::Done) << "stored off by now";
    EXPECT_EQ(observer.EnableSystemAudio(true), AudioDeviceObserver::Unusable);
    EXPECT_TRUE(links->opened.empty()) << "a direct call shows nothing";

    rig.SystemAudioButton()->click();
    // Exactly one page also shows that the earlier attempts, at handing over the panel and by
    // direct call, opened none.
    EXPECT_EQ(links->opened.size(), 1u) << "the user is told";
    EXPECT_FALSE(rig.SystemAudioButton()->isChecked());
    EXPECT_FALSE(rig.settings.audio->IsSystemAudioEnabled());
}

// The outcome of starting the grabber, the uids of the output and of the grabber, and the result
// that should be made of them.
struct StartCase
{
    bool started;
    const char* output;
    const char* grabber;
    int result;
};

// A failed start is unusable whatever the names say. After a successful one only two known, equal
// names mean that the grabber itself is the output; two unknown names are equal as well but prove
// nothing, so they count as done.
TEST(GrabberStart, TheGrabberIsTheOutputOnlyWhenBothAreKnownAndEqual)
{
    const StartCase cases[] = {
        {false, "rvtest", "rvtest.monitor", AudioDeviceObserver::Unusable},
        {false, "", "", AudioDeviceObserver::Unusable},
        {true, "", "", AudioDeviceObserver::Done},
        {true, "rvtest", "rvtest.monitor", AudioDeviceObserver::Done},
        {true, "rvtest.monitor", "rvtest.monitor", AudioDeviceObserver::GrabberIsOutput},
    };
    // Plain loop over a table, as the function is static and needs no fixture. The message prints
    // the three inputs, since a failure would otherwise not tell which row it was.
    for (const StartCase& c : cases)
        EXPECT_EQ(AudioDeviceObserver::StartResult(c.started, c.output, c.grabber), c.result)
            << c.started << " '" << c.output << "' '" << c.grabber << "'";
}
}
