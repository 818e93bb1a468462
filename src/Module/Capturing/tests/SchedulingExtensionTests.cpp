// The scheduling extension: the scheduler kept in step with the stored schedule, scheduled starts,
// stops at the limit with the power action after the stop report, and the quit warning.

#include "Support/ExtensionRig.h"

#include "Capture/ICaptureController.h"
#include "Korvel/Rv/Module/Capturing/RegisterModuleIoC.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "ModuleRunner/ModuleRunner.h"
#include "ModuleRunner/RegisterModuleIoC.h"
#include "Korvel/Testing/LogCapture.h"
#include "Korvel/Time/Testing/FakeDurationTimer.h"

#include <Hypodermic/ContainerBuilder.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv;
using namespace Korvel::Rv::Module::Capturing;
using Korvel::Testing::AlertRecorder;
using Korvel::Testing::ExtensionRig;
using testing::ElementsAre;
using namespace std::chrono_literals;

// Lets the posted work of the event loop run.
void RunPostedWork()
{
    // The second call delivers events that handlers posted while the first was dispatching, so a
    // check made afterwards also sees follow-up work.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// Time passes here only by hand: a test fires the scheduler's tick, the limiter's tick or the stop
// wait, and has the controller report its stop. The rig's journal then holds the activations,
// stops and power actions in the order they were asked for, and the tests compare it as a whole,
// so an extra or misplaced entry fails too.
class SchedulingExtensionTest : public testing::Test
{
protected:
    // Makes the record due and lets the scheduler's tick start it.
    void StartByScheduler(RecordTime record)
    {
        // The start equals the fake clock's present moment, so the next tick already finds the
        // record due. The schedule set below holds this record alone, which drops the one a
        // previous call left there.
        record.start = m_rig.scheduler.clock->now;
        m_rig.scheduler.scheduler->SetSchedule({record});
        m_rig.scheduler.scheduler->SetEnabled(true);
        // A failing ASSERT returns from this helper only; the calling test runs on and fails again
        // at its own checks.
        ASSERT_TRUE(m_rig.scheduler.tick->Fire());
    }
    // One check of the duration limiter.
    void CheckLimits() { ASSERT_TRUE(m_rig.limiterTick->Fire()); }

    RecordTime Record(int screen, PowerAction finish = PowerActionNothing)
    {
        // The start is a placeholder for StartByScheduler, which overwrites it. With the default
        // finish action a test that is not about power sees no power entry in the journal.
        RecordTime record = m_rig.scheduler.Record(0s, screen);
        record.finishAction = finish;
        return record;
    }

    ExtensionRig m_rig;
};

TEST_F(SchedulingExtensionTest, TheSchedulerFollowsTheStoredScheduleOnlyWhileTheModuleLives)
{
    auto& stored = *m_rig.scheduler.settings.scheduler;
    auto& scheduler = *m_rig.scheduler.scheduler;
    const std::vector<RecordTime> first = {m_rig.scheduler.Record(1h)};
    stored.SetSchedule(first);
    stored.SetSchedulerEnabled(true);
    // The live scheduler is emptied and switched off after the settings were filled, so the values
    // checked below can only have come from creating the extension.
    scheduler.SetSchedule({});
    scheduler.SetEnabled(false);

    m_rig.CreateExtension();
    EXPECT_EQ(scheduler.GetSchedule(), first);
    EXPECT_TRUE(scheduler.IsEnabled());
    // Not attached: changes stay in the settings.
    stored.SetSchedulerEnabled(false);
    // The settings now say off while the scheduler still says on: creation copied the values once,
    // without following later changes.
    EXPECT_TRUE(scheduler.IsEnabled());

    EXPECT_TRUE(m_rig.extension->AttchToModule(std::weak_ptr<Module::IModule>(m_rig.module)));
    const std::vector<RecordTime> second = {m_rig.scheduler.Record(2h)};
    stored.SetSchedule(second);
    EXPECT_EQ(scheduler.GetSchedule(), second);
    // The flag was switched off in the settings before attaching, so the scheduler has to catch up
    // with that older change as well as with the new schedule.
    EXPECT_FALSE(scheduler.IsEnabled());
    stored.SetSchedulerEnabled(true);
    EXPECT_TRUE(scheduler.IsEnabled());

    // The extension is handed the module as a weak pointer, so dropping the rig's reference here
    // stands for the module's end. The change that follows must stay in the settings, and the
    // scheduler keeps its last state, on.
    m_rig.module.reset();
    stored.SetSchedulerEnabled(false);
    EXPECT_TRUE(scheduler.IsEnabled());
}

TEST_F(SchedulingExtensionTest, AttachesToTheRecordingModuleOnly)
{
    // A live module of another type, with empty overrides because the test only offers it for
    // attaching.
    class OtherModule : public Module::AbstractModule
    {
        void SetHandler(Module::IHandler*) override {}
        void DoActivate() override {}
        void DoDeactivate() override {}
    };
    m_rig.CreateExtension();
    // The temporary shared pointer lives until the end of this statement, so the module still
    // exists during the call and the refusal is due to its type, not to an expired pointer.
    EXPECT_FALSE(m_rig.extension->AttchToModule(std::weak_ptr<Module::IModule>(std::make_shared<OtherModule>())));
    EXPECT_FALSE(m_rig.extension->AttchToModule(std::weak_ptr<Module::IModule>()));
    EXPECT_FALSE(m_rig.extension->AttchToHandler(std::weak_ptr<Module::IHandler>()));
    // The refusals above must not spoil a later attachment to the right module.
    EXPECT_TRUE(m_rig.extension->AttchToModule(std::weak_ptr<Module::IModule>(m_rig.module)));
}

TEST_F(SchedulingExtensionTest, AScheduledStartActivatesTheSilentPresetOfTheRecordsScreen)
{
    const std::string firstScreen = QGuiApplication::screens().at(0)->name().toStdString();
    const std::string fullscreenOfFirst = "Activate " + FullscreenSilentCapturePresetId(firstScreen, 0);
    struct Case
    {
        int screen;
        std::string activated;
    };
    m_rig.CreateAttachedExtension();
    // Screen -1 names no screen and gives the general silent preset. Screen 0 gives the
    // full-screen preset of the first screen. Screen 5 is expected to fall back to the first
    // screen too, which presumes that fewer than six screens are connected.
    for (const Case& test :
         {Case{-1, "Activate Capture-SilentCapture"}, Case{0, fullscreenOfFirst}, Case{5, fullscreenOfFirst}})
    {
        SCOPED_TRACE(test.screen);
        m_rig.journal.clear();
        StartByScheduler(Record(test.screen));
        EXPECT_THAT(m_rig.journal, ElementsAre(test.activated));
        m_rig.controller->ReportStop(); // the next record finds no recording running
        RunPostedWork();
    }
}

TEST_F(SchedulingExtensionTest, AtTheRecordsEndThePowerActionWaitsForTheStopReport)
{
    m_rig.alreadyRecorded = 31s; // past the record's 30 s when the limiter looks
    m_rig.CreateAttachedExtension();
    StartByScheduler(Record(-1, PowerActionSleep));
    CheckLimits();
    RunPostedWork();
    // The event loop has already run, so the missing "Suspend" shows that the action is held back
    // and not merely still queued.
    EXPECT_THAT(m_rig.journal, ElementsAre("Activate Capture-SilentCapture", "StopCapture"));
    // Exactly one wait was started, with the extension's own timeout.
    EXPECT_THAT(m_rig.stopWait->starts, ElementsAre(SchedulingExtension::STOP_REPORT_TIMEOUT));

    m_rig.controller->ReportStop();
    RunPostedWork();
    EXPECT_THAT(m_rig.journal, ElementsAre("Activate Capture-SilentCapture", "StopCapture", "Suspend"));
    // The report must also end the wait; a wait left running could fire later and ask for the
    // power action a second time.
    EXPECT_FALSE(m_rig.stopWait->IsActive());
    // A later stop report asks for nothing more.
    m_rig.controller->ReportStop();
    RunPostedWork();
    EXPECT_EQ(m_rig.journal.size(), 3u);
}

TEST_F(SchedulingExtensionTest, WithoutAStopReportThePowerActionGoesOnAfterTheWaitWithAWarning)
{
    m_rig.alreadyRecorded = 31s;
    m_rig.CreateAttachedExtension();
    StartByScheduler(Record(-1, PowerActionTurnOff));
    CheckLimits();
    // The capture begins after the stop was requested, so the single warning counted below belongs
    // to the expiry of the wait.
    Korvel::Testing::LogCapture log;
    // No stop report was given, so the expiry alone has to bring the power action. The journal is
    // read without running the event loop, so the action must happen within this call.
    ASSERT_TRUE(m_rig.stopWait->Fire());
    EXPECT_THAT(m_rig.journal, ElementsAre("Activate Capture-SilentCapture", "StopCapture", "PowerOff"));
    EXPECT_EQ(log.Texts(google::GLOG_WARNING).size(), 1u);
}

TEST_F(SchedulingExtensionTest, ATemporaryFinishActionServesOneUserLimitedRecording)
{
    auto& finish = *m_rig.scheduler.settings.finishAction;
    // The stored action is nothing, so a "PowerOff" below can only come from the temporary one.
    finish.SetCaptureFinishAction(PowerActionNothing);
    m_rig.CreateAttachedExtension();
    finish.SetTemporaryCaptureFinishAction(PowerActionTurnOff);

    // A scheduled record ends with its own action; the override stays.
    m_rig.alreadyRecorded = 31s;
    StartByScheduler(Record(-1, PowerActionSleep));
    CheckLimits();
    m_rig.controller->ReportStop();
    RunPostedWork();
    EXPECT_THAT(m_rig.journal, ElementsAre("Activate Capture-SilentCapture", "StopCapture", "Suspend"));
    // Ends the watch over the scheduled recording, so that each round below starts its own with
    // only the user's limit.
    m_rig.limiter->StopMonitoring();

    // Two recordings that reach the user's limit: the first uses the override, the second the
    // stored action (nothing).
    for (int round = 0; round < 2; ++round)
    {
        m_rig.journal.clear();
        // Two seconds are already recorded against a limit of one, so the first check finds the
        // limit passed.
        m_rig.controller->Start(2s);
        m_rig.limiter->StartMonitoring(m_rig.controller);
        m_rig.limiter->RegisterLimit({UserDurationLimit, 1s});
        CheckLimits();
        m_rig.controller->ReportStop();
        RunPostedWork();
        // Round 0 uses up the override and powers off. Round 1 falls back to the stored action, so
        // its journal ends with the stop.
        if (round == 0)
            EXPECT_THAT(m_rig.journal, ElementsAre("StopCapture", "PowerOff"));
        else
            EXPECT_THAT(m_rig.journal, ElementsAre("StopCapture"));
        m_rig.limiter->StopMonitoring();
    }
}

TEST_F(SchedulingExtensionTest, NothingStartsOrStopsWithoutAnAvailablePresetOrALiveModule)
{
    m_rig.alreadyRecorded = 31s;
    m_rig.CreateAttachedExtension();
    m_rig.module->SetPresetsAvailable(false);
    StartByScheduler(Record(-1, PowerActionSleep));
    EXPECT_TRUE(m_rig.journal.empty());
    // No limit was registered for the record that did not start.
    m_rig.controller->Start(31s);
    m_rig.limiter->StartMonitoring(m_rig.controller);
    CheckLimits();
    // With 31 s recorded, a leftover 30 s limit would have been reached by this check; the tick
    // still running shows that none was.
    EXPECT_TRUE(m_rig.limiterTick->IsActive());
    m_rig.limiter->StopMonitoring();
    // Ends this recording so that the record started below is not refused because of it.
    m_rig.controller->ReportStop();
    RunPostedWork();

    // The module goes while a scheduled recording runs: at its end neither a stop nor sleep.
    m_rig.module->SetPresetsAvailable(true);
    StartByScheduler(Record(-1, PowerActionSleep));
    m_rig.module.reset();
    CheckLimits();
    m_rig.controller->ReportStop();
    RunPostedWork();
    // The journal was not cleared in between, so the single entry covers both halves of the test.
    EXPECT_THAT(m_rig.journal, ElementsAre("Activate Capture-SilentCapture"));
    EXPECT_FALSE(m_rig.stopWait->IsActive());
}

// A record falls due while the user records: it must neither take the user's recording over
// with its limit nor run its power action at that recording's end.
TEST_F(SchedulingExtensionTest, ARecordDueDuringTheUsersRecordingLeavesThatRecordingAndTheMachineAlone)
{
    m_rig.scheduler.settings.finishAction->SetCaptureFinishAction(PowerActionNothing);
    m_rig.CreateAttachedExtension();
    m_rig.controller->Start(31s); // the user's recording, longer than the record's 30 s already
    m_rig.limiter->StartMonitoring(m_rig.controller);
    // One hour is far from the 31 s recorded, so a stop at the check below could only come from
    // the record's 30 s limit.
    m_rig.limiter->RegisterLimit({UserDurationLimit, 1h});

    Korvel::Testing::LogCapture log;
    const RecordTime record = Record(-1, PowerActionTurnOff);
    StartByScheduler(record);
    CheckLimits();
    m_rig.controller->ReportStop();
    RunPostedWork();
    // Empty means that no preset was activated, no stop was requested and the machine was not
    // powered off, even after the user's recording ended.
    EXPECT_TRUE(m_rig.journal.empty()) << testing::PrintToString(m_rig.journal);
    EXPECT_FALSE(m_rig.stopWait->IsActive());
    EXPECT_EQ(log.Count("\"" + record.title.toStdString() + "\" is refused"), 1);
    m_rig.limiter->StopMonitoring();
}

class QuitWarningTest : public SchedulingExtensionTest
{
protected:
    // The settings are filled before the extension is created, because creation is what copies
    // them to the scheduler. The fixed start and locale make the text of the warning predictable.
    void SetUp() override
    {
        RecordTime record = m_rig.scheduler.Record(0s);
        record.start = QDateTimeToTimePoint(QDateTime(QDate(2025, 3, 3), QTime(14, 5)));
        m_rig.scheduler.settings.scheduler->SetSchedule({record});
        m_rig.scheduler.settings.scheduler->SetSchedulerEnabled(true);
        m_rig.scheduler.settings.lookAndFeel->SetLocale("en_US");
        m_rig.CreateAttachedExtension();
    }
};

TEST_F(QuitWarningTest, AScheduledRecordingIsNamedAndOnlyCloseQuits)
{
    {
        AlertRecorder alerts(QStringLiteral("Cancel"));
        EXPECT_FALSE(m_rig.extension->CanQuit());
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].text, "A recording is scheduled for 14:05 on 03/03/2025");
        EXPECT_EQ(alerts.alerts[0].level, 2);
        EXPECT_TRUE(alerts.alerts[0].title.isEmpty());
        EXPECT_EQ(alerts.alerts[0].buttons, QMessageBox::Close | QMessageBox::Cancel);
    }
    // The first recorder is gone with its scope, so this one alone answers the second question.
    AlertRecorder alerts(QStringLiteral("Close"));
    EXPECT_TRUE(m_rig.extension->CanQuit());
}

TEST_F(QuitWarningTest, CancelIsTheDefaultAndEscapeKeepsTheProgramRunning)
{
    bool sawDefault = false;
    // CanQuit does not return until the box is answered, so the answer has to come from a timer
    // running in the box's own event loop. It polls because the box does not exist yet when the
    // timer starts.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &sawDefault] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the key is sent, so that the box is answered once. Deletion is deferred
        // because the timer is still emitting the signal that runs this code.
        poll->stop();
        poll->deleteLater();
        sawDefault = box->defaultButton() == qobject_cast<QPushButton*>(box->button(QMessageBox::Cancel));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    poll->start(10);
    EXPECT_FALSE(m_rig.extension->CanQuit());
    EXPECT_TRUE(sawDefault);
}

TEST_F(QuitWarningTest, NoQuestionWhileTheSchedulerIsOff)
{
    m_rig.scheduler.settings.scheduler->SetSchedulerEnabled(false);
    // The schedule still holds its record. A question asked by mistake would be answered with
    // Cancel, so it would show in the result as well as in the list of alerts.
    AlertRecorder alerts(QStringLiteral("Cancel"));
    EXPECT_TRUE(m_rig.extension->CanQuit());
    EXPECT_TRUE(alerts.alerts.empty());
}

// The registration the module runner takes the extension from: the runner offers it to every
// module, it attaches to the recording module, and scheduled starts reach that module's presets.
TEST(SchedulingExtensionRegistration, TheRunnerAttachesTheRegisteredExtensionToTheRecordingModule)
{
    // Declared before the container, whose module factory keeps a reference to it.
    ExtensionRig rig;
    const auto& settings = rig.scheduler.settings;
    Hypodermic::ContainerBuilder builder;
    builder.registerInstance(rig.limiter).as<IDurationLimiter>();
    builder.registerInstance(rig.scheduler.scheduler).as<IScheduler>();
    builder.registerInstance(settings.scheduler).as<ICaptureSchedulerSettings>();
    builder.registerInstance(settings.finishAction);
    builder.registerInstance(settings.lookAndFeel).as<Korvel::App::ILookAndFeelManager>();
    builder.registerInstance(std::make_shared<UI::ParentProvider>());
    builder.registerInstance(rig.controller).as<ICaptureInfo>();
    builder.registerType<Korvel::Time::Testing::FakeDurationTimer>().as<Korvel::Time::IDurationTimer>();
    RegisterHandlers(builder);
    Module::Capturing::RegisterModuleIoC(builder);
    // The stand-in module replaces the library's own, which would need the whole program.
    builder.registerInstanceFactory([&rig](Hypodermic::ComponentContext&) { return rig.module; })
        .named<Module::IModule>(Module::ModuleKey<Module::Capturing::IModule>());
    const auto container = builder.build();
    // Transient: every resolution makes a new extension.
    EXPECT_NE(container->resolve<Extension::IExtension>(), container->resolve<Extension::IExtension>());

    ModuleRunner runner;
    runner.Configure(container);
    ASSERT_EQ(runner.GetModule<Module::Capturing::IModule>(), rig.module.get());
    RecordTime record = rig.scheduler.Record(0s);
    rig.scheduler.scheduler->SetSchedule({record});
    rig.scheduler.scheduler->SetEnabled(true);
    // This test does not attach the extension itself, so the activation below proves that
    // configuring the runner did.
    ASSERT_TRUE(rig.scheduler.tick->Fire());
    EXPECT_THAT(rig.journal, ElementsAre("Activate Capture-SilentCapture"));
}
}
