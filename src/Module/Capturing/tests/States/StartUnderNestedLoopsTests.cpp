// A start, a stop and a cancel that meet something inside their alerts (a scheduled start, the
// module being left) or an engine that fails, with the program's composition root and media core
// (the test's own X server and PulseAudio): one start at a time, nothing left behind, every
// failure told.

#include "MachineChanges.h"
#include "RecordingModuleRig.h"

#include "Support/FailingCaptureController.h"
#include "Support/LinkRecorder.h"
#include "Support/WhenAlertShows.h"

#include "Korvel/Rv/AudioController.h"

#include "ActionsController/ActionsController.h"
#include "Capture/CaptureController.h"
#include "DurationLimiter/IDurationLimiter.h"
#include "IoC/IoCUtils.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/Module/Capturing/SchedulingExtension.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettings.h"
#include "Korvel/Rv/Scheduler/IScheduler.h"
#include "Korvel/Rv/Scheduler/PowerAction.h"
#include "Korvel/Rv/Scheduler/RecordTime.h"
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Testing/LogCapture.h"
#include "Korvel/Time/IDurationTimer.h"
#include "Korvel/Time/SystemClock.h"
#include "Korvel/Util/ModalResponder.h"
#include "Native/Testing/XTestInjector.h"
#include "ParentProvider/ParentProvider.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using Testing::MachineChanges;
using Testing::RecordingModuleRig;

constexpr int LOW_FREE_BYTES = 200000000;  // the start refuses this little space
constexpr std::int64_t PLENTY = 100000000000LL;

// The answer to an alert, after `meanwhile` ran inside it (as a tick, a hotkey or a click would).
void AnswerAfter(RecordingModuleRig& rig, const QString& button, std::function<void()> meanwhile)
{
    rig.alerts.answers = QStringList{button};
    auto once = std::make_shared<std::function<void()>>(std::move(meanwhile));
    Util::ModalResponder::Set([&rig, button, once](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
        rig.alerts.alerts.push_back(request);
        if (*once)
        {
            const std::function<void()> run = std::move(*once);
            *once = nullptr;
            run();
        }
        return Util::ModalAnswer::ByButtonText(button);
    });
}

// What the module's leaving does inside an alert's event loop: the states it let go are deleted
// there and then.
void LeaveModule(RecordingModuleRig& rig)
{
    rig.module->Deactivate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The scheduling extension as the program attaches it to the recording module; null when the
// module refuses it.
std::shared_ptr<Rv::Module::Capturing::SchedulingExtension> AttachedSchedulingExtension(RecordingModuleRig& rig)
{
    auto extension = std::make_shared<Rv::Module::Capturing::SchedulingExtension>(
        rig.container->resolve<Rv::IDurationLimiter>(), rig.container->resolve<Rv::IScheduler>(),
        rig.container->resolve<Rv::ICaptureSchedulerSettings>(), rig.container->resolve<Rv::CaptureFinishActionSettings>(),
        rig.container->resolve<App::ILookAndFeelManager>(), rig.container->resolve<Rv::UI::ParentProvider>(),
        rig.container->resolve<Rv::ICaptureInfo>(), rig.container->resolve<Time::IDurationTimer>());
    if (!extension->AttchToModule(std::weak_ptr<Rv::Module::IModule>(rig.module)))
        return nullptr;
    return extension;
}

// A two-second record of the first screen, due now.
Rv::RecordTime DueNow(const QString& title, Rv::PowerAction finishAction)
{
    Rv::RecordTime record;
    record.title = title;
    record.start = Time::SystemClock().Now();
    record.duration = std::chrono::seconds(2);
    record.displayNumber = 0;
    record.finishAction = finishAction;
    return record;
}

TEST(StartUnderNestedLoops, AScheduledStartInsideTheDiskSpaceAlertOfAStartIsRefusedAndLogged)
{
    MachineChanges machine;
    machine.SetFreeBytes(LOW_FREE_BYTES);
    RecordingModuleRig rig;
    const auto extension = AttachedSchedulingExtension(rig);
    ASSERT_TRUE(extension);
    const auto scheduler = rig.container->resolve<Rv::IScheduler>();
    const Rv::RecordTime record = DueNow("Morning show", Rv::PowerActionTurnOff);

    Korvel::Testing::LogCapture log;
    AnswerAfter(rig, "Cancel", [&] {
        // The user frees space while the alert is open, and the record falls due: the
        // scheduler's tick comes while the alert's loop runs.
        machine.SetFreeBytes(PLENTY);
        scheduler->SetSchedule({record});
        scheduler->SetEnabled(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.Count("\"Morning show\"") > 0; }, RecordingModuleRig::WAIT_MS))
            << "the scheduled record fell due inside the alert";
    });
    EXPECT_FALSE(rig.Activate("Capture-FullscreenCapture")) << "the user's start met the alert";
    QTest::qWait(500); // past the engine's start delay

    EXPECT_EQ(rig.alerts.alerts.size(), 1u);
    EXPECT_EQ(log.Count("\"Morning show\" is refused"), 1);
    EXPECT_EQ(log.Count("SEMAPHORE ALREADY LOCKED"), 1);
    EXPECT_EQ(log.Count("Capture settings:"), 0) << "no engine was set up";
    EXPECT_TRUE(rig.engine.starts.empty());
    EXPECT_FALSE(rig.controller->IsCapturing());
    EXPECT_FALSE(rig.guard->IsLocked());
    EXPECT_TRUE(rig.Files().isEmpty()) << rig.Files().join(", ").toStdString();
    scheduler->SetEnabled(false);
}

TEST(StartUnderNestedLoops, LeavingTheModuleInsideTheDiskSpaceAlertGivesTheStartUpAndHoldsNothing)
{
    MachineChanges machine;
    machine.SetFreeBytes(LOW_FREE_BYTES);
    RecordingModuleRig rig;
    AnswerAfter(rig, "Cancel", [&] {
        machine.SetFreeBytes(PLENTY);
        LeaveModule(rig);
    });
    EXPECT_FALSE(rig.Activate("Capture-FullscreenCapture"));
    QTest::qWait(500);
    EXPECT_FALSE(rig.guard->IsLocked());
    EXPECT_FALSE(rig.controller->IsCapturing());
    EXPECT_TRUE(rig.Files().isEmpty()) << rig.Files().join(", ").toStdString();
    EXPECT_TRUE(rig.handler.requests.empty()) << "the module was left already";
}

// The module is left while the results folder alert is open: the state that asked is gone with
// its services, and a File Preferences answered afterwards opens nothing.
TEST(StartUnderNestedLoops, LeavingTheModuleInsideTheResultsFolderAlertOpensNothing)
{
    Testing::LinkRecorder links;
    RecordingModuleRig rig;
    QFile plain(rig.results.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    rig.container->resolve<Rv::PathsSettings>()->SetResultsFolderPath(rig.results.filePath("plain/Videos"));
    AnswerAfter(rig, "File Preferences", [&] { LeaveModule(rig); });
    EXPECT_FALSE(rig.Activate("Capture-FullscreenCapture"));
    QTest::qWait(100);

    ASSERT_EQ(rig.alerts.alerts.size(), 1u);
    EXPECT_TRUE(links.opened.isEmpty()) << links.opened.join(", ").toStdString();
    EXPECT_FALSE(rig.guard->IsLocked());
    EXPECT_FALSE(rig.controller->IsCapturing());
    EXPECT_TRUE(rig.handler.requests.empty()) << "the module was left already";
}

// The module is left while the cancel question is open: the recording was stopped and kept then,
// and a Delete answered afterwards neither stops it again nor deletes it. The question is on the
// stack of the state, parented to the control panel's stand-in window, which the leaving lets go.
TEST(StartUnderNestedLoops, ACancelQuestionOutlivedByItsRecordingDeletesNothing)
{
    RecordingModuleRig rig;
    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    AnswerAfter(rig, "Delete", [&] { LeaveModule(rig); });
    rig.factory->GetActionsController()->GetActionById("ActionQuit")->trigger();

    EXPECT_EQ(rig.alerts.alerts.size(), 1u);
    EXPECT_TRUE(rig.handler.requests.empty()) << rig.handler.requests.front();
    EXPECT_FALSE(rig.controller->IsCapturing());
    EXPECT_FALSE(rig.guard->IsLocked());
    EXPECT_EQ(rig.Files().size(), 1) << "the recording is kept";
}

// The program's container with the engine that can be told to fail.
RecordingModuleRig::Overrides WithFailingEngine()
{
    return [](Hypodermic::ContainerBuilder& builder) {
        auto made = std::make_shared<std::shared_ptr<Testing::FailingCaptureController>>();
        builder
            .registerInstanceFactory([made](Hypodermic::ComponentContext& context) {
                if (!*made)
                    *made = std::make_shared<Testing::FailingCaptureController>(
                        Rv::WeakSingletonAutowireableFactory<Rv::CaptureController, Rv::ICaptureControllerEx>()(context));
                return *made;
            })
            .as<Rv::ICaptureInfo>()
            .as<Rv::ICaptureController>()
            .as<Rv::ICaptureControllerEx>();
    };
}

Testing::FailingCaptureController& Engine(const RecordingModuleRig& rig)
{
    return dynamic_cast<Testing::FailingCaptureController&>(*rig.controller);
}

TEST(EngineFailures, AFailedEngineStartIsToldAndLeavesNoFile)
{
    RecordingModuleRig rig(WithFailingEngine());
    Engine(rig).failStart = true;
    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(rig.WaitForRequest());

    EXPECT_EQ(rig.handler.requests, std::vector<std::string>{"CloseRequest"}) << "the launcher comes back";
    EXPECT_EQ(rig.alerts.alerts.size(), 1u) << rig.AlertTexts().join("\n").toStdString();
    EXPECT_FALSE(rig.controller->IsCapturing());
    EXPECT_FALSE(rig.guard->IsLocked());
    EXPECT_TRUE(rig.Files().isEmpty()) << "no empty recording is left: " << rig.Files().join(", ").toStdString();
}

TEST(EngineFailures, AFailedStopNamesTheFileAndKeepsIt)
{
    RecordingModuleRig rig(WithFailingEngine());
    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    Engine(rig).failStop = true;
    rig.module->StopCapture();

    const QStringList files = rig.Files();
    ASSERT_EQ(files.size(), 1) << "the file is kept";
    const QStringList texts = rig.AlertTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts.first().contains(rig.results.filePath(files.first()).toHtmlEscaped())) << texts.first().toStdString();
    EXPECT_EQ(rig.handler.requests, std::vector<std::string>{"CloseRequest"});
    EXPECT_FALSE(rig.guard->IsLocked());
}

// The failed stop's alert for real, in its own event loop: a record that falls due while it is
// open waits, nothing records beneath it, and the user's click on OK ends it; the held record
// then starts its own recording.
TEST(EngineFailures, ARecordDueInsideTheFailedStopAlertWaitsForTheClickOnItsButton)
{
    RecordingModuleRig rig(WithFailingEngine());
    const auto extension = AttachedSchedulingExtension(rig);
    ASSERT_TRUE(extension);
    const auto scheduler = rig.container->resolve<Rv::IScheduler>();
    Native::Testing::XTestInjector pointer;
    ASSERT_TRUE(pointer.Available()) << "the X server has the XTEST extension";
    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    Engine(rig).failStop = true;
    // No responder: the alert runs its own loop.
    Util::ModalResponder::Reset();

    Korvel::Testing::LogCapture log;
    bool answered = false;
    Testing::WhenAlertShows([&](QMessageBox& box) {
        scheduler->SetSchedule({DueNow("Evening show", Rv::PowerActionNothing)});
        scheduler->SetEnabled(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.Count("waits until the open dialog or menu is closed") > 0; },
                                    RecordingModuleRig::WAIT_MS))
            << "the record fell due inside the alert";
        EXPECT_EQ(rig.engine.starts.size(), 1u) << "nothing started beneath the alert";
        EXPECT_FALSE(rig.controller->IsCapturing());
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const QPoint middle = ok->mapToGlobal(ok->rect().center());
        pointer.MoveTo(middle.x(), middle.y());
        pointer.ButtonDown(1);
        pointer.ButtonUp(1);
        pointer.Sync();
        answered = true;
    });
    rig.module->StopCapture();

    EXPECT_TRUE(answered);
    EXPECT_EQ(log.Count("\"Evening show\" starts"), 0) << "nothing started before the answer";
    ASSERT_EQ(rig.handler.requests, std::vector<std::string>{"CloseRequest"}) << "back to the launcher";
    // The runner's part: the module is left for the launcher; the held record then starts the
    // recording module anew.
    rig.module->Deactivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.engine.starts.size() == 2u; }, RecordingModuleRig::WAIT_MS))
        << "the held record starts once the alert has gone";
    EXPECT_EQ(log.Count("\"Evening show\" starts"), 1);
    Engine(rig).failStop = false;
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    rig.module->StopCapture();
    EXPECT_FALSE(rig.controller->IsCapturing());
    scheduler->SetEnabled(false);
}

// A stop that fails is told, however the recording ends (the user's stop, the module left during
// the recording, the module gone as the program quits), and truly: the kept file is named, and when
// the engine left no file (a recording that got no media) the user hears that nothing was
// recorded.
struct UnfinishedStop
{
    enum End
    {
        Stop,
        LeaveModule,
        // The program quits: the module goes without an event loop running.
        ModuleGoes
    };
    const char* name;
    End end;
    bool fileLeft;
};

class UnfinishedStopTest : public testing::TestWithParam<UnfinishedStop>
{
};

TEST_P(UnfinishedStopTest, IsToldWithTheFileThatIsLeft)
{
    const UnfinishedStop& test = GetParam();
    RecordingModuleRig rig(WithFailingEngine());
    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    Engine(rig).failStop = true;
    Engine(rig).loseFileOnStop = !test.fileLeft;
    switch (test.end)
    {
    case UnfinishedStop::Stop:
        rig.module->StopCapture();
        break;
    case UnfinishedStop::LeaveModule:
        LeaveModule(rig);
        break;
    case UnfinishedStop::ModuleGoes:
        rig.module = std::make_shared<Rv::Module::Capturing::Module>(
            rig.factory, rig.container->resolve<Rv::IExternalStimulusHandler>(),
            rig.container->resolve<Rv::Tracking::IStatisticsManager>());
        break;
    }

    const QStringList files = rig.Files();
    const QStringList texts = rig.AlertTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join("\n").toStdString();
    if (test.fileLeft)
    {
        ASSERT_EQ(files.size(), 1);
        EXPECT_TRUE(texts.first().contains("The file is kept")) << texts.first().toStdString();
        EXPECT_TRUE(texts.first().contains(rig.results.filePath(files.first()).toHtmlEscaped()))
            << texts.first().toStdString();
    }
    else
    {
        EXPECT_TRUE(files.isEmpty()) << files.join(", ").toStdString();
        EXPECT_EQ(texts.first(), "Nothing was recorded, so no file was kept.");
    }
    EXPECT_EQ(rig.handler.requests, test.end == UnfinishedStop::Stop ? std::vector<std::string>{"CloseRequest"}
                                                                      : std::vector<std::string>{});
    EXPECT_FALSE(rig.guard->IsLocked());
    EXPECT_FALSE(rig.controller->IsCapturing());
}

INSTANTIATE_TEST_SUITE_P(Ends, UnfinishedStopTest,
                         testing::Values(UnfinishedStop{"StoppedFileLeft", UnfinishedStop::Stop, true},
                                         UnfinishedStop{"StoppedNothingRecorded", UnfinishedStop::Stop, false},
                                         UnfinishedStop{"ModuleLeftFileLeft", UnfinishedStop::LeaveModule, true},
                                         UnfinishedStop{"ModuleLeftNothingRecorded", UnfinishedStop::LeaveModule, false},
                                         UnfinishedStop{"ProgramQuitsFileLeft", UnfinishedStop::ModuleGoes, true}),
                         [](const testing::TestParamInfo<UnfinishedStop>& info) { return std::string(info.param.name); });
}

namespace
{
// A recording started straight from a preset (no configuring state before it) grabs the system
// sound the user chose.
TEST(RecordingStateSound, TheStateGrabsTheChosenSystemSound)
{
    RecordingModuleRig rig;
    rig.container->resolve<Rv::ICaptureSettingsController>()->GetAudioSettings()->SetSystemAudioEnabled(true);
    const auto audio = rig.factory->GetAudioController();
    ASSERT_FALSE(audio->IsGrabbing());
    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    EXPECT_TRUE(audio->IsGrabbing());
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    rig.module->Deactivate();
    EXPECT_FALSE(audio->IsGrabbing()) << "let go with the module";
}
}

namespace
{
// The record scheduler hears from the recording state when its recording runs and when it has
// ended, by the user's stop or by the module being left during it; the state leaves nothing
// registered with the engine once it is gone.
class RecordingStateSchedulerTest : public testing::TestWithParam<bool>
{
};

TEST_P(RecordingStateSchedulerTest, TheSchedulerHearsTheRecordingAndTheStateLetsGoOfTheEngine)
{
    const bool leaveDuringTheRecording = GetParam();
    RecordingModuleRig rig(WithFailingEngine());
    const auto scheduler = rig.container->resolve<Rv::IScheduler>();
    const int registeredBefore = Engine(rig).registeredObservers;
    ASSERT_FALSE(scheduler->IsRecordingUnderWay());

    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheduler->IsRecordingUnderWay(); }, RecordingModuleRig::WAIT_MS));
    if (!leaveDuringTheRecording)
    {
        rig.module->StopCapture();
        ASSERT_TRUE(rig.WaitForRequest());
    }
    rig.module->Deactivate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scheduler->IsRecordingUnderWay(); }, RecordingModuleRig::WAIT_MS));
    EXPECT_EQ(Engine(rig).registeredObservers, registeredBefore);
}

INSTANTIATE_TEST_SUITE_P(Endings, RecordingStateSchedulerTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ModuleLeftDuringIt" : "StoppedByTheUser");
                         });
}
