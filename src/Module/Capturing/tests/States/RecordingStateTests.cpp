// A real recording of the screen in-process (the program's composition root, the media core,
// the test's own X server and PulseAudio), driven through the module's actions as the menus
// and the control panel drive it: a second preset, cancelling, leaving the module mid-recording.

#include "Module/Module.h"
#include "Support/RunnerRequests.h"
#include "ModuleFactory/Factory.h"
#include "Preset/Preset.h"
#include "UI/Countdown/CountdownWindow.h"

#include "ActionsController/ActionsController.h"
#include "Capture/ICaptureController.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Core/ScopedFunctionCall.h"
#include "Korvel/Rv/CapturePreset/Storage.h"
#include "Korvel/Rv/ExternalStimulusGateway.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Util/ModalResponder.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "Vistrel/InitializeCoreManager.h"
#include "Vistrel/IoCBuilder.h"

#include <Hypodermic/Container.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
constexpr int WAIT_MS = 20000;

using Requests = Korvel::Testing::RunnerRequests;

class RecordingState : public testing::Test
{
protected:
    static void SetUpTestSuite() { Rv::InitializeCoreManager(nullptr, nullptr); }

    void SetUp() override
    {
        container = Rv::CreateIoCContainer(Rv::ContainerContext());
        container->resolve<Rv::IUiSettings>()->SetShowCountdownWindow(false);
        // No global key grabs: other tests on the same X server press the real hotkeys.
        container->resolve<Rv::HotkeySettings>()->EnableHotkeys(false);
        container->resolve<Rv::PathsSettings>()->SetResultsFolderPath(results.path());
        controller = container->resolve<Rv::ICaptureControllerEx>();
        guard = container->resolve<Rv::GlobalHotkeyGuard>();
        factory = container->resolve<Rv::Module::Capturing::Factory>();
        module = std::make_shared<Rv::Module::Capturing::Module>(
            factory, container->resolve<Rv::IExternalStimulusHandler>(),
            container->resolve<Rv::Tracking::IStatisticsManager>());
        module->SetHandler(&handler);
        module->RegisterCapturePresets(storage);
        // Every alert is answered (and noted), so that none can block a test.
        Util::ModalResponder::Set([this](const Util::ModalRequest& request) {
            alerts << request.text;
            return Util::ModalAnswer::ByButtonText(answer);
        });
    }

    void TearDown() override
    {
        module->Deactivate();
        Util::ModalResponder::Reset();
    }

    bool Record() const
    {
        return std::dynamic_pointer_cast<Rv::Module::Capturing::Preset>(storage.Get("Capture-FullscreenCapture"))
            ->TryActivate();
    }

    // Until the stop controls work (the hotkeys are unlocked 1.3 s into the recording).
    bool WaitUntilRecordingControllable() const
    {
        return QTest::qWaitFor([this] { return controller->IsCapturing() && !guard->IsLocked(); }, WAIT_MS);
    }

    void Trigger(const QString& id) { factory->GetActionsController()->GetActionById(id)->trigger(); }

    QStringList Files() const { return QDir(results.path()).entryList({"*.mkv"}, QDir::Files); }

    static QString DecodingErrors(const QString& file)
    {
        QProcess ffmpeg;
        ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
        ffmpeg.start("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"});
        ffmpeg.waitForFinished(60000);
        return QString::fromUtf8(ffmpeg.readAll());
    }

    QString answer = "Cancel";
    QStringList alerts;
    QTemporaryDir results;
    std::shared_ptr<Hypodermic::Container> container;
    std::shared_ptr<Rv::ICaptureControllerEx> controller;
    std::shared_ptr<Rv::GlobalHotkeyGuard> guard;
    std::shared_ptr<Rv::Module::Capturing::Factory> factory;
    Requests handler;
    std::shared_ptr<Rv::Module::Capturing::Module> module;
    Rv::CapturePreset::Storage storage;
};

TEST_F(RecordingState, ASecondRecordPresetIsRefusedAndLeavingTheModuleKeepsAPlayableFile)
{
    ASSERT_TRUE(Record());
    ASSERT_TRUE(WaitUntilRecordingControllable());
    EXPECT_FALSE(Record()) << "one recording at a time";
    QTest::qWait(500); // some more recorded time

    module->Deactivate();
    EXPECT_FALSE(controller->IsCapturing());
    EXPECT_FALSE(guard->IsLocked()) << "the hotkeys are free again";
    const QStringList files = Files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(DecodingErrors(results.filePath(files.first())), QString());
}

TEST_F(RecordingState, LeavingBeforeTheEngineStartsRecordsNothingAndFreesEverything)
{
    ASSERT_TRUE(Record());
    module->Deactivate(); // within the first 300 ms: the engine has not started
    EXPECT_FALSE(guard->IsLocked());
    EXPECT_FALSE(controller->IsCapturing());

    ASSERT_TRUE(Record()) << "the next recording starts normally";
    ASSERT_TRUE(WaitUntilRecordingControllable());
    QTest::qWait(500); // some recorded time: a file without a picture is a failed recording
    module->Deactivate();
    EXPECT_EQ(Files().size(), 1) << Files().join(", ").toStdString();
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("\n").toStdString();
}

TEST_F(RecordingState, CancelAnsweredWithDeleteRemovesTheRecording)
{
    ASSERT_TRUE(Record());
    ASSERT_TRUE(WaitUntilRecordingControllable());

    answer = "Delete";
    Trigger("ActionQuit");
    EXPECT_EQ(handler.requests, std::vector<std::string>{"OnCapturingCanceled"});
    EXPECT_FALSE(controller->IsCapturing());
    EXPECT_TRUE(Files().isEmpty()) << Files().join(", ").toStdString();
}

TEST_F(RecordingState, ADeclinedCancelAlwaysEndsInRecording)
{
    ASSERT_TRUE(Record());
    ASSERT_TRUE(WaitUntilRecordingControllable());

    for (const bool pausedByUser : {false, true})
    {
        SCOPED_TRACE(pausedByUser ? "paused by the user before" : "recording");
        if (pausedByUser)
        {
            Trigger("ActionPauseRecord");
            ASSERT_TRUE(controller->IsPaused());
        }
        bool pausedWhileAsked = false;
        Util::ModalResponder::Set([&](const Util::ModalRequest&) {
            pausedWhileAsked = controller->IsPaused();
            return Util::ModalAnswer::ByButtonText("Cancel");
        });
        Trigger("ActionQuit");
        EXPECT_TRUE(pausedWhileAsked) << "paused while the question is open";
        EXPECT_TRUE(controller->IsPaused()) << "resumed only after a while";
        EXPECT_TRUE(QTest::qWaitFor([this] { return !controller->IsPaused(); }, WAIT_MS)) << "resumed after the answer";
    }
    EXPECT_TRUE(handler.requests.empty());
}

// The user pauses again in the moment between a declined cancel and the state's own resume: the
// user's pause stands.
TEST_F(RecordingState, APauseRightAfterADeclinedCancelStands)
{
    ASSERT_TRUE(Record());
    ASSERT_TRUE(WaitUntilRecordingControllable());
    Util::ModalResponder::Set([](const Util::ModalRequest&) { return Util::ModalAnswer::ByButtonText("Cancel"); });
    Trigger("ActionQuit");
    ASSERT_TRUE(controller->IsPaused()) << "the state's pause while it asked";

    Trigger("ActionResumeRecord");
    Trigger("ActionPauseRecord");
    ASSERT_TRUE(controller->IsPaused());
    // Timers fire in the order of their deadlines: once this one has, the state's resume, due
    // 300 ms after the answer, has had its turn.
    bool due = false;
    QTimer::singleShot(600, [&due] { due = true; });
    ASSERT_TRUE(QTest::qWaitFor([&due] { return due; }, WAIT_MS));
    EXPECT_TRUE(controller->IsPaused()) << "the user's pause stands";
    EXPECT_TRUE(handler.requests.empty());
}

// Runs `during` as the engine begins to finish the file (on the GUI thread, inside the stop).
class WhileTheEngineStops : public Rv::ICaptureControllerObserver
{
public:
    explicit WhileTheEngineStops(std::function<void()> during) : m_during(std::move(during)) {}

    void BeforeCaptureStarted(const std::shared_ptr<Rv::IProject>&, const Rv::CaptureSettings&,
                              const std::vector<Rv::Provider>&) override
    {
    }
    void BeforeCapturePaused(Rv::CapturePauseReason) override {}
    void BeforeCaptureResumed() override {}
    void BeforeCaptureStopped(const std::shared_ptr<Rv::IProject>&, const std::vector<Rv::Provider>&,
                              Rv::CaptureStopReason) override
    {
        ++stops;
        m_during();
    }
    void AfterCaptureStarted(const std::shared_ptr<Rv::IProject>&, const Rv::CaptureSettings&,
                             const std::vector<Rv::Provider>&) override
    {
    }
    void AfterCapturePaused(Rv::CapturePauseReason) override {}
    void AfterCaptureResumed() override {}
    void AfterCaptureStopped(const std::shared_ptr<Rv::IProject>&) override {}
    void OnCaptureError(const std::exception_ptr&) override {}

    int stops = 0;

private:
    std::function<void()> m_during;
};

// The engine's stop comes first, before the state lets go of anything: a stop asked for again
// while the file is finished is turned away, and an outside request made meanwhile waits until
// the file is finished, so the recording ends once and nothing starts inside its stop.
TEST_F(RecordingState, NoSecondStopAndNoOutsideRequestRunWhileTheEngineFinishesTheFile)
{
    const auto gateway = container->resolve<Rv::ExternalStimulusGateway>();
    bool requestRan = false;
    bool requestRanInsideTheStop = false;
    WhileTheEngineStops engineStop([&] {
        Trigger("ActionStopRecord");
        gateway->Post(ExternalStimulus::Action{"TEST_REQUEST", {}, [&requestRan] { requestRan = true; }});
        requestRanInsideTheStop = requestRan;
    });
    controller->RegisterEventHandler(&engineStop);
    const Core::ScopedFunctionCall unregister([&] { controller->UnregisterEventHandler(&engineStop); });
    ASSERT_TRUE(Record());
    ASSERT_TRUE(WaitUntilRecordingControllable());
    Trigger("ActionStopRecord");

    EXPECT_FALSE(controller->IsCapturing());
    EXPECT_EQ(engineStop.stops, 1);
    EXPECT_FALSE(requestRanInsideTheStop);
    gateway->ExecActions();
    EXPECT_TRUE(requestRan) << "the request runs once the recording has ended";
    EXPECT_TRUE(gateway->GetQueuedActionNames().empty());
    EXPECT_EQ(std::count(handler.requests.begin(), handler.requests.end(), "OnCapturingStopped(project)"), 1);
    const QStringList files = Files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(DecodingErrors(results.filePath(files.first())), QString());
}

// An open settings dialog holds outside requests back; a recording that ends under it leaves that
// block to the dialog.
TEST_F(RecordingState, ARecordingEndingUnderADialogLeavesTheDialogsBlock)
{
    const auto gateway = container->resolve<Rv::ExternalStimulusGateway>();
    gateway->BlockDialogActions();
    ASSERT_TRUE(Record());
    ASSERT_TRUE(WaitUntilRecordingControllable());
    Trigger("ActionStopRecord");
    ASSERT_FALSE(controller->IsCapturing());

    bool ran = false;
    gateway->Post(ExternalStimulus::Action{"RECORD_SCHEDULE", {}, [&ran] { ran = true; }});
    EXPECT_FALSE(ran) << "held back while the dialog is open";
    EXPECT_EQ(gateway->GetQueuedActionNames(), std::vector<std::string>{"RECORD_SCHEDULE"});
    module->Deactivate();
    EXPECT_FALSE(ran) << "also after the module is left";
    gateway->UnblockDialogActions();
}

// Leaving the module during the countdown ends the countdown at once: a tick that comes before
// the window is deleted (inside a modal loop, say) starts nothing.
TEST_F(RecordingState, LeavingDuringTheCountdownEndsItAtOnce)
{
    container->resolve<Rv::IUiSettings>()->SetShowCountdownWindow(true);
    ASSERT_TRUE(Record());
    QPointer<Rv::Module::Capturing::UI::CountdownWindow> countdown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Rv::Module::Capturing::UI::CountdownWindow*>(widget))
            countdown = window;
    ASSERT_TRUE(countdown);
    ASSERT_TRUE(countdown->IsCountdownRunning());
    QAction* pause = factory->GetActionsController()->GetActionById("ActionPauseRecord");
    ASSERT_FALSE(pause->isEnabled()) << "no pause during the countdown";

    module->Deactivate();
    ASSERT_TRUE(countdown) << "deleted later";
    EXPECT_FALSE(countdown->IsCountdownRunning());
    EXPECT_FALSE(countdown->isVisible());
    emit countdown->Timeout();
    EXPECT_FALSE(pause->isEnabled()) << "no recording mode for a state that has gone";
    EXPECT_FALSE(guard->IsLocked());
    EXPECT_FALSE(controller->IsCapturing());
}
}
