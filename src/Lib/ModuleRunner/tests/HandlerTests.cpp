/*
 * Checks what each module's request handler makes the runner do, using fake modules that write
 * their calls to one shared journal. The table-driven suites name a source module, a request and
 * the expected entries; one test body activates the source, clears the journal, sends the request,
 * lets Qt deliver posted events and deferred deletions, and compares what is left after filtering.
 * The single tests below them cover what the tables cannot show: an editor released while its own
 * code runs, a refused release, quitting, and requests whose target module is not there.
 */
#include "LogCapture.h"
#include "RunnerFixture.h"

#include "ModuleRunner/CapturingHandler.h"
#include "ModuleRunner/LauncherHandler.h"

#include "Korvel/Rv/Module/Capturing/IHandler.h"
#include "Korvel/Rv/Module/Editing/IHandler.h"
#include "Korvel/Rv/Module/Launcher/IHandler.h"
#include "Korvel/Rv/Module/Screenshoting/IHandler.h"
#include "Korvel/Rv/Module/Scrolling/IHandler.h"

#include <QCoreApplication>
#include <QTimer>

#include <gmock/gmock.h>

using namespace ModuleRunnerTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Rv = Korvel::Rv;
using LauncherH = M::Launcher::IHandler;
using EditingH = M::Editing::IHandler;
using CapturingH = M::Capturing::IHandler;

namespace
{
// What a request visibly did: switches, settings pages, hidden windows, opened projects,
// called callbacks and destroyed modules.
const std::vector<std::string> EFFECTS = {"Activate", "Deactivate", "ShowSettingsDialog", "HideAllActiveWindows",
                                          "ActivateAndOpenProject", "first", "second", "destroyed"};

// One row of the suites below. The request gets the source module when it is already active, and
// the journal only so that callbacks can write to it. An empty expected list means that none of
// the listed effects happened, not that nothing was written.
struct RequestCase
{
    // Becomes the end of the test's name, so it must be unique within its suite and consist of
    // letters and digits.
    const char* name;
    Kind source;
    std::function<void(FakeModuleCore& source, Journal& journal)> request;
    // Compared as a whole vector: order and number of entries count, so a second Activate or an
    // early destruction fails the case.
    Journal expected;
};

// Turns a missing handler into an exception. GoogleTest reports that as a failure of the one test,
// where a null dereference would end the whole program.
template <class H>
H& HandlerOf(FakeModuleCore& module)
{
    H* handler = module.HandlerOf<H>();
    if (!handler)
        throw std::logic_error("the module got no handler of its kind");
    return *handler;
}

// The returned function copies the name but refers to the journal, so the journal must outlive it.
// Callback(j, "first") writes "Callback.first" when it is called, and nothing when it is only
// passed along.
std::function<void()> Callback(Journal& journal, const std::string& name)
{
    return [&journal, name] { journal.push_back("Callback." + name); };
}

class HandlerTest : public RunnerFixture
{
protected:
    // Maps a run-time Kind to the interface that GetModule() needs as a template argument. The
    // call may create and configure the module, which writes to the journal. The result is null
    // when the kind was left out of Build().
    M::IModule* TakeKind(Kind kind)
    {
        switch (kind)
        {
        case Kind::Common:
            return runner->GetModule<M::Common::IModule>();
        case Kind::Launcher:
            return runner->GetModule<M::Launcher::IModule>();
        case Kind::Capturing:
            return runner->GetModule<M::Capturing::IModule>();
        case Kind::Editing:
            return runner->GetModule<M::Editing::IModule>();
        case Kind::Screenshoting:
            return runner->GetModule<M::Screenshoting::IModule>();
        case Kind::Scrolling:
            return runner->GetModule<M::Scrolling::IModule>();
        }
        return nullptr;
    }

    // Takes and activates the requesting module, then forgets what that wrote.
    FakeModuleCore& ActiveSource(Kind kind)
    {
        M::IModule* source = TakeKind(kind);
        runner->Activate(source);
        // Cleared only here because both taking and activating write entries; otherwise the
        // source's own Activate would stand before the Deactivate that the cases expect first.
        journal.clear();
        // The kind must be among those given to Build(), since the pointer is dereferenced. As a
        // cast to a reference, it throws std::bad_cast for a module of another type instead of
        // giving null.
        return dynamic_cast<FakeModuleCore&>(*source);
    }
};

// Adds GetParam() to the same fixture, so the tables and the single tests share TakeKind() and
// ActiveSource().
class HandlerRequestTest : public HandlerTest, public ::testing::WithParamInterface<RequestCase>
{
};
}

TEST_P(HandlerRequestTest, RequestSwitchesModulesOrOpensSettings)
{
    const RequestCase& c = GetParam();
    Build();
    FakeModuleCore& source = ActiveSource(c.source);

    c.request(source, journal);
    QCoreApplication::sendPostedEvents();
    // Outside a running event loop, a plain sendPostedEvents() leaves deleteLater() requests
    // waiting, so they are asked for by type. Without this line the "Editing.destroyed" entries of
    // the editing cases would be missing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A target module is often created during the request and writes set-up entries such as
    // SetRunner. The filter drops those, so a case lists only the visible outcome.
    EXPECT_EQ(Only(journal, EFFECTS), c.expected);
}

// A switch shows as the source's Deactivate followed by the target's Activate. No case expects
// "Launcher.destroyed": the launcher stays with the runner after it is left, unlike the editor in
// the next suite. The Scheduler page reaches the common module as page 6.
INSTANTIATE_TEST_SUITE_P(
    Launcher, HandlerRequestTest,
    ::testing::Values(
        RequestCase{"Capture", Kind::Launcher, [](FakeModuleCore& m, Journal&) { HandlerOf<LauncherH>(m).CaptureRequest(); },
                    {"Launcher.Deactivate", "Capturing.Activate"}},
        RequestCase{"Editor", Kind::Launcher, [](FakeModuleCore& m, Journal&) { HandlerOf<LauncherH>(m).EditorRequest(); },
                    {"Launcher.Deactivate", "Editing.Activate"}},
        RequestCase{"Screenshot", Kind::Launcher,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<LauncherH>(m).ScreenshotRequest(); },
                    {"Launcher.Deactivate", "Screenshoting.Activate"}},
        RequestCase{"SchedulerPage", Kind::Launcher,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<LauncherH>(m).ShowSettingsDialogPage(LauncherH::Scheduler); },
                    {"Common.ShowSettingsDialog(6)"}},
        RequestCase{"OtherPage", Kind::Launcher,
                    [](FakeModuleCore& m, Journal&) {
                        // The cast makes a page value other than Scheduler. The handler must
                        // ignore it rather than pass the number on, so no dialog entry is
                        // expected.
                        HandlerOf<LauncherH>(m).ShowSettingsDialogPage(static_cast<LauncherH::SettingsDialogPage>(1));
                    },
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each request that leaves the editor also releases it. "Editing.destroyed" comes last because the
// deletion is deferred: the target is already active when the event is delivered. Requests that
// stay in the editor, such as the settings pages, must not destroy it.
INSTANTIATE_TEST_SUITE_P(
    Editing, HandlerRequestTest,
    ::testing::Values(
        RequestCase{"Close", Kind::Editing, [](FakeModuleCore& m, Journal&) { HandlerOf<EditingH>(m).CloseRequest(); },
                    {"Editing.Deactivate", "Launcher.Activate", "Editing.destroyed"}},
        RequestCase{"Capture", Kind::Editing, [](FakeModuleCore& m, Journal&) { HandlerOf<EditingH>(m).CaptureRequest(); },
                    {"Editing.Deactivate", "Capturing.Activate", "Editing.destroyed"}},
        RequestCase{"Screenshot", Kind::Editing,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<EditingH>(m).ScreenshotRequest(); },
                    {"Editing.Deactivate", "Screenshoting.Activate", "Editing.destroyed"}},
        RequestCase{"GeneralPage", Kind::Editing,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<EditingH>(m).ShowSettingsDialogPage(EditingH::General); },
                    {"Common.ShowSettingsDialog(0)"}},
        RequestCase{"OtherPage", Kind::Editing,
                    [](FakeModuleCore& m, Journal&) {
                        // General arrives as page 0, while 2 is dropped without an entry.
                        HandlerOf<EditingH>(m).ShowSettingsDialogPage(static_cast<EditingH::SettingsDialogPage>(2));
                    },
                    {}},
        RequestCase{"OpenTl", Kind::Editing,
                    [](FakeModuleCore& m, Journal& j) {
                        // Only the first callback runs, and no module switch takes place. The
                        // second is passed so that a wrong call to it would show up as
                        // "Callback.second".
                        HandlerOf<EditingH>(m).OpenTlRequest(nullptr, Callback(j, "first"), Callback(j, "second"));
                    },
                    {"Callback.first"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Stopping a recording leads to the editor, while closing or cancelling leads back to the
// launcher. The recording module is not destroyed in any of these cases. CloseRequest() returns a
// bool here, which is checked inside the lambda because the table holds only journal entries.
INSTANTIATE_TEST_SUITE_P(
    Capturing, HandlerRequestTest,
    ::testing::Values(
        RequestCase{"Close", Kind::Capturing,
                    [](FakeModuleCore& m, Journal&) { EXPECT_TRUE(HandlerOf<CapturingH>(m).CloseRequest()); },
                    {"Capturing.Deactivate", "Launcher.Activate"}},
        RequestCase{"Stopped", Kind::Capturing,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<CapturingH>(m).OnCapturingStopped(); },
                    {"Capturing.Deactivate", "Editing.Activate"}},
        RequestCase{"StoppedWithProject", Kind::Capturing,
                    [](FakeModuleCore& m, Journal& j) {
                        // With a null first argument the outcome equals that of the call without
                        // arguments: a plain Activate of the editor. Neither callback is called,
                        // or "Callback.first" or "Callback.second" would follow.
                        HandlerOf<CapturingH>(m).OnCapturingStopped(nullptr, Callback(j, "first"), Callback(j, "second"));
                    },
                    {"Capturing.Deactivate", "Editing.Activate"}},
        RequestCase{"Canceled", Kind::Capturing,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<CapturingH>(m).OnCapturingCanceled(); },
                    {"Capturing.Deactivate", "Launcher.Activate"}},
        RequestCase{"EffectsPage", Kind::Capturing,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<CapturingH>(m).ShowSettingsDialogPage(CapturingH::Effects); },
                    {"Common.ShowSettingsDialog(5)"}},
        RequestCase{"WebCameraPage", Kind::Capturing,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<CapturingH>(m).ShowSettingsDialogPage(CapturingH::WebCamera); },
                    {"Common.ShowSettingsDialog(4)"}},
        RequestCase{"GeneralPage", Kind::Capturing,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<CapturingH>(m).ShowSettingsDialogPage(CapturingH::General); },
                    {"Common.ShowSettingsDialog(0)"}},
        RequestCase{"UnknownPage", Kind::Capturing,
                    [](FakeModuleCore& m, Journal&) {
                        // Effects, WebCamera and General arrive as pages 5, 4 and 0. A value that
                        // matches none of them opens nothing.
                        HandlerOf<CapturingH>(m).ShowSettingsDialogPage(static_cast<CapturingH::SettingsDialogPage>(3));
                    },
                    {}},
        RequestCase{"OpenProject", Kind::Capturing,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<CapturingH>(m).OpenProjectRequest("/tmp/clip.rvproj"); },
                    {"Capturing.Deactivate", "Editing.ActivateAndOpenProject(/tmp/clip.rvproj)"}},
        RequestCase{"RecordSchedule", Kind::Capturing,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<CapturingH>(m).OnExternalStimulusRecordSchedule(); },
                    {"Common.HideAllActiveWindows"}},
        RequestCase{"Screenshot", Kind::Capturing,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<CapturingH>(m).ScreenshotRequest(); },
                    {"Capturing.Deactivate", "Screenshoting.Activate"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two modules share this suite, so the case names carry the module to stay unique. An editor
// request without a file ends in Activate, one with a file in ActivateAndOpenProject; the two
// never appear together.
INSTANTIATE_TEST_SUITE_P(
    ScreenshotAndScrolling, HandlerRequestTest,
    ::testing::Values(
        RequestCase{"ScreenshotClose", Kind::Screenshoting,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<M::Screenshoting::IHandler>(m).CloseRequest(); },
                    {"Screenshoting.Deactivate", "Launcher.Activate"}},
        RequestCase{"ScreenshotEditor", Kind::Screenshoting,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<M::Screenshoting::IHandler>(m).EditorRequest(); },
                    {"Screenshoting.Deactivate", "Editing.Activate"}},
        RequestCase{"ScreenshotEditorWithFile", Kind::Screenshoting,
                    [](FakeModuleCore& m, Journal&) {
                        // The space in the file name must reach the editor unchanged.
                        HandlerOf<M::Screenshoting::IHandler>(m).EditorRequest(Korvel::ioPath("/tmp/Screenshot 1.png"));
                    },
                    {"Screenshoting.Deactivate", "Editing.ActivateAndOpenProject(/tmp/Screenshot 1.png)"}},
        RequestCase{"ScrollingClose", Kind::Scrolling,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<M::Scrolling::IHandler>(m).CloseRequest(); },
                    {"Scrolling.Deactivate", "Launcher.Activate"}},
        RequestCase{"ScrollingEditor", Kind::Scrolling,
                    [](FakeModuleCore& m, Journal&) { HandlerOf<M::Scrolling::IHandler>(m).EditorRequest(); },
                    {"Scrolling.Deactivate", "Editing.Activate"}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace
{
// The editing module closing itself from its own code, as its close button does.
class SelfClosingEditing : public FakeEditing
{
public:
    using FakeEditing::FakeEditing;

    // Reads a member and writes to the journal after CloseRequest() has returned, so the object
    // has to outlive its own release request.
    void CloseFromOwnCode()
    {
        FakeModuleCore::HandlerOf<EditingH>()->CloseRequest();
        // Still running inside the module after its release was requested.
        Note("after close, can be released: " + std::string(canBeReleased ? "yes" : "no"));
    }
};
}

TEST_F(HandlerTest, EditorThatClosesItselfIsReleasedAfterItsCallReturns)
{
    bool destroyed = false;
    Build(ALL_KINDS, [&](Hypodermic::ContainerBuilder& builder) {
        // Registered under the same name as the ordinary fake editor of ALL_KINDS. The cast below
        // relies on the container choosing this one, as it throws for the plain fake.
        builder
            .registerInstanceFactory([&](Hypodermic::ComponentContext&) {
                auto module = std::make_shared<SelfClosingEditing>(journal);
                module->destroyed = &destroyed;
                return module;
            })
            .named<M::IModule>(M::ModuleKey<M::Editing::IModule>());
    });
    auto& editor = dynamic_cast<SelfClosingEditing&>(ActiveSource(Kind::Editing));

    editor.CloseFromOwnCode();

    // The release is already under way, yet the object still exists. The next checks show the
    // other half: the runner no longer holds the editor and the launcher is active before the
    // deletion runs.
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(journal.back(), "Editing.after close, can be released: yes");
    EXPECT_EQ(Taken<M::Editing::IModule>(), nullptr);
    EXPECT_NE(Taken<M::Launcher::IModule>()->IsActivated(), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(destroyed);
}

TEST_F(HandlerTest, EditorThatCannotBeReleasedStaysTakenAndDeactivated)
{
    // The hook receives modules of other kinds too, so the cast picks out the editor. It is set
    // before Build() so that the editor has the flag from the start.
    prepareModule = [](FakeModuleCore& module) {
        if (auto* editing = dynamic_cast<FakeEditing*>(&module))
            editing->canBeReleased = false;
    };
    Build();
    FakeModuleCore& editor = ActiveSource(Kind::Editing);

    HandlerOf<EditingH>(editor).CloseRequest();
    QCoreApplication::sendPostedEvents();

    // A refused release does not undo the switch: the editor is deactivated, but the runner keeps
    // the same object for the next request.
    EXPECT_EQ(Taken<M::Editing::IModule>(), &editor);
    EXPECT_FALSE(editor.IsActivated());
    EXPECT_THAT(Only(journal, {"destroyed"}), IsEmpty());
}

namespace
{
// CloseRequest() quits through the virtual QuitApplication(), so overriding it counts the attempts
// and leaves the test's own application running.
class QuitRecordingLauncherHandler : public Rv::LauncherHandler
{
public:
    int quits = 0;

protected:
    void QuitApplication() override { ++quits; }
};
}

TEST_F(HandlerTest, LauncherCloseQuitsOnlyWhenEveryModuleAgrees)
{
    Build();
    // Taken in an order that differs from the one expected below, which shows that the modules are
    // asked by key and not by age.
    for (Kind kind : {Kind::Launcher, Kind::Capturing, Kind::Editing, Kind::Common})
        TakeKind(kind);
    QuitRecordingLauncherHandler handler;
    // This handler does not come from the container, so nobody else gives it a runner. It gets a
    // plain pointer, and the fixture keeps ownership.
    handler.SetRunner(runner.get());
    journal.clear();

    handler.CloseRequest();
    EXPECT_EQ(handler.quits, 1);
    EXPECT_THAT(journal, ElementsAre("Common.CanQuit", "Editing.CanQuit", "Launcher.CanQuit", "Capturing.CanQuit"));

    // Key order: common, editing, launcher, recording. The editor refuses: no quit, and the
    // modules after it are not asked.
    Taken<M::Editing::IModule>()->canQuit = false;
    journal.clear();
    handler.CloseRequest();
    // Still 1 from the first request: the refused one added nothing.
    EXPECT_EQ(handler.quits, 1);
    EXPECT_THAT(journal, ElementsAre("Common.CanQuit", "Editing.CanQuit"));
}

TEST_F(HandlerTest, LauncherCloseEndsTheEventLoop)
{
    Build();
    FakeModuleCore& launcher = ActiveSource(Kind::Launcher);
    // Queued instead of called directly, because asking Qt to quit before exec() has started its
    // loop has no effect.
    QTimer::singleShot(0, [&] { HandlerOf<LauncherH>(launcher).CloseRequest(); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(7); }); // only when quitting failed

    // A normal quit returns 0. If the handler does not quit, the ten-second timer ends the loop
    // with 7, so the test fails instead of hanging.
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(HandlerTest, GuardedRequestsWithoutRunnerDoNothing)
{
    Rv::CapturingHandler capturing;
    // A handler built on its own has no runner. CloseRequest() then reports false instead of
    // reaching through the null pointer.
    EXPECT_FALSE(capturing.CloseRequest());
    capturing.ProcessAction("ActionAbout"); // no runner: nothing to reach
    EXPECT_EQ(capturing.GetRunner(), nullptr);
}

TEST_F(HandlerTest, ProcessActionReachesTheCommonModule)
{
    Build();
    FakeModuleCore& launcher = ActiveSource(Kind::Launcher);
    // Only the launcher has been taken so far. The action goes from its handler to the runner,
    // which brings in the common module to process it.
    HandlerOf<LauncherH>(launcher).ProcessAction("ActionPreferences");
    EXPECT_THAT(Only(journal, {"ProcessAction"}), ElementsAre("Common.ProcessAction(ActionPreferences)"));
}

TEST_F(HandlerTest, EmptyFirstCallbackOfOpenTlRequestThrows)
{
    Build();
    FakeModuleCore& editor = ActiveSource(Kind::Editing);
    // Calling an empty std::function throws, and the handler lets the exception through to its
    // caller. The second callback does not stand in for the first.
    EXPECT_THROW(HandlerOf<EditingH>(editor).OpenTlRequest(nullptr, nullptr, Callback(journal, "second")),
                 std::bad_function_call);
}

TEST_F(HandlerTest, AnEditorRequestOfTheScreenshotModuleWithoutAnEditorClosesIt)
{
    // The editor is left out, so the request below has no target. The screenshot module must still
    // give way to the launcher instead of staying active.
    Build({Kind::Common, Kind::Launcher, Kind::Screenshoting});
    FakeModuleCore& screenshots = ActiveSource(Kind::Screenshoting);
    HandlerOf<M::Screenshoting::IHandler>(screenshots).EditorRequest(Korvel::ioPath("/tmp/Screenshot 1.png"));
    EXPECT_FALSE(screenshots.IsActivated()) << "the screens are not left frozen";
    EXPECT_TRUE(TakeKind(Kind::Launcher)->IsActivated());

    // Activates the module once more to try the request without a file, which has to fall back in
    // the same way.
    FakeModuleCore& again = ActiveSource(Kind::Screenshoting);
    HandlerOf<M::Screenshoting::IHandler>(again).EditorRequest();
    EXPECT_FALSE(again.IsActivated());
}

TEST_F(HandlerTest, RequestForAModuleWithoutLibraryLogsAndChangesNothing)
{
    Build({Kind::Common, Kind::Launcher, Kind::Capturing});
    FakeModuleCore& launcher = ActiveSource(Kind::Launcher);
    // Created after the set-up, so the count of two below belongs to the two requests alone.
    LogCapture log;

    HandlerOf<LauncherH>(launcher).EditorRequest();
    HandlerOf<LauncherH>(launcher).ScreenshotRequest();

    EXPECT_TRUE(launcher.IsActivated());
    EXPECT_THAT(Only(journal, EFFECTS), IsEmpty());
    ASSERT_EQ(log.Warnings().size(), 2u);
    // The warning names the module by its key, here that of the editing interface. The launcher
    // stays active, in contrast to the screenshot module, which closes when the editor is missing.
    EXPECT_THAT(log.Warnings()[0], ::testing::HasSubstr("module N6Korvel2Rv6Module7Editing7IModuleE is not available"));

    // A second build without a launcher; the earlier launcher reference is not used beyond this
    // point.
    Build({Kind::Common, Kind::Capturing});
    FakeModuleCore& lonelyRecording = ActiveSource(Kind::Capturing);
    // With no launcher to return to, the request reports false and the recording module stays
    // active, so the program is not left without an active module.
    EXPECT_FALSE(HandlerOf<CapturingH>(lonelyRecording).CloseRequest());
    EXPECT_TRUE(lonelyRecording.IsActivated());
}
