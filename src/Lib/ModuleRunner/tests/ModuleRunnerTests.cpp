/*
 * Tests the runner that creates, configures, activates and releases modules, mostly by reading the
 * journal that the fake modules write. Each test builds a container with chosen module kinds,
 * takes modules by key or interface, and compares the order of the entries. Together they fix the
 * life of a module: it is configured once when first taken, at most one is active, and after a
 * release it is forgotten at once but destroyed later. The last tests cover how handlers receive
 * the runner and extensions and how the module libraries are registered.
 */
#include "LogCapture.h"
#include "RunnerFixture.h"

#include "ModuleRunner/CapturingHandler.h"
#include "ModuleRunner/EditingHandler.h"
#include "ModuleRunner/LauncherHandler.h"
#include "ModuleRunner/ScreenshotingHandler.h"
#include "ModuleRunner/ScrollingHandler.h"

#include "Korvel/Rv/Module/AbstractHandler.h"
#include "UtilApp/CommandLineParameters.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <gmock/gmock.h>

using namespace ModuleRunnerTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace Rv = Korvel::Rv;

namespace
{
// These keys are written out rather than computed, so that a change in what ModuleKey() returns is
// noticed. They also set the order of GetModules(), which sorts by this text.
const std::string COMMON_KEY = "N6Korvel2Rv6Module6Common7IModuleE";
const std::string CAPTURING_KEY = "N6Korvel2Rv6Module9Capturing7IModuleE";
const std::string LAUNCHER_KEY = "N6Korvel2Rv6Module8Launcher7IModuleE";
const std::string EDITING_KEY = "N6Korvel2Rv6Module7Editing7IModuleE";
const std::string SCREENSHOTING_KEY = "N6Korvel2Rv6Module13Screenshoting7IModuleE";
const std::string SCROLLING_KEY = "N6Korvel2Rv6Module9Scrolling7IModuleE";

class ModuleRunnerTest : public RunnerFixture
{
};
}

// The same text names a module's registration in the container and is what TakeModule() and
// ReleaseModule() accept, so the template and the literals must agree exactly.
TEST(ModuleKeyTest, KeysAreTheMangledNamesOfTheModuleInterfaces)
{
    EXPECT_EQ(M::ModuleKey<M::Common::IModule>(), COMMON_KEY);
    EXPECT_EQ(M::ModuleKey<M::Capturing::IModule>(), CAPTURING_KEY);
    EXPECT_EQ(M::ModuleKey<M::Launcher::IModule>(), LAUNCHER_KEY);
    EXPECT_EQ(M::ModuleKey<M::Editing::IModule>(), EDITING_KEY);
    EXPECT_EQ(M::ModuleKey<M::Screenshoting::IModule>(), SCREENSHOTING_KEY);
    EXPECT_EQ(M::ModuleKey<M::Scrolling::IModule>(), SCROLLING_KEY);
}

// One start of the program: the run state and preset id go in, the activations and the set of
// created modules come out.
struct RunModulesCase
{
    const char* name;
    M::RunState state;
    // Empty when no preset is asked for, which leads straight to the launcher.
    std::string presetId;
    Journal expectedActivations;
    // False when a preset starts: the launcher is then not merely inactive but never taken.
    bool launcherCreated;
};

class RunModulesTest : public RunnerFixture, public ::testing::WithParamInterface<RunModulesCase>
{
};

// The screenshot module is taken at the start too: its presets (their hotkeys and the
// --activate-preset names) exist before its first use.
TEST_P(RunModulesTest, CreatesCommonRecordingAndScreenshotThenActivatesPresetOrLauncher)
{
    const RunModulesCase& c = GetParam();
    // Runs for modules of each kind, so the casts give each its own presets. The refused id is in
    // both lists: it can be found, but its activation fails, which is a different path from an
    // unknown id.
    prepareModule = [](FakeModuleCore& module) {
        if (dynamic_cast<M::Capturing::IModule*>(&module))
        {
            module.presetIds = {"Capture-SilentCapture", "Capture-RepeatLastConfiguration"};
            module.refusedPresetIds = {"Capture-RepeatLastConfiguration"};
        }
        if (dynamic_cast<M::Screenshoting::IModule*>(&module))
            module.presetIds = {"Screenshot-Fullscreen"};
    };
    Build();
    LogCapture log;

    runner->RunModules(c.state, c.presetId);

    // An unknown preset id, or one that did not start, falls back to the launcher without a warning.
    EXPECT_THAT(log.Warnings(), IsEmpty());
    // The common, recording and screenshot modules are taken in this order on each start. The
    // launcher follows only when no preset has started.
    Journal expectedCreation = {"Common.SetRunner", "Capturing.SetRunner", "Screenshoting.SetRunner"};
    if (c.launcherCreated)
        expectedCreation.push_back("Launcher.SetRunner");
    EXPECT_EQ(Only(journal, {"SetRunner"}), expectedCreation);
    EXPECT_EQ(Only(journal, {"Activate"}), c.expectedActivations);
    // Gives 3 modules when a preset starts and 4 otherwise, so nothing was taken beyond those in
    // the journal and nothing was released.
    EXPECT_EQ(runner->GetModules().size(), expectedCreation.size());
}

// The number in Launcher.Activate is the run state handed on: 0 for Normal, 1 for HiddenInTray, 2
// for FromTaliro. The refused preset leaves its own Activate entry before the launcher's, while
// the unknown one leaves none, since there is no preset to call.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunModulesTest,
    ::testing::Values(RunModulesCase{"NormalStart", M::Normal, "", {"Launcher.Activate(0)"}, true},
                      RunModulesCase{"HiddenInTray", M::HiddenInTray, "", {"Launcher.Activate(1)"}, true},
                      RunModulesCase{"KnownPreset", M::Normal, "Capture-SilentCapture",
                                     {"Preset.Activate(Capture-SilentCapture)", "Capturing.Activate"}, false},
                      RunModulesCase{"ScreenshotPreset", M::Normal, "Screenshot-Fullscreen",
                                     {"Preset.Activate(Screenshot-Fullscreen)", "Screenshoting.Activate"}, false},
                      // A preset that cannot run never leaves the program without a window.
                      RunModulesCase{"RefusedPresetHiddenInTray", M::HiddenInTray, "Capture-RepeatLastConfiguration",
                                     {"Preset.Activate(Capture-RepeatLastConfiguration)", "Launcher.Activate(1)"},
                                     true},
                      RunModulesCase{"UnknownPresetFromTaliro", M::FromTaliro, "Capture-Nothing",
                                     {"Launcher.Activate(2)"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The preset named by --activate-preset, as the program hands it over, is looked up in the
// storage the recording module filled while it was configured.
TEST_F(ModuleRunnerTest, PresetNamedOnTheCommandLineIsActivatedInsteadOfTheLauncher)
{
    prepareModule = [](FakeModuleCore& module) {
        if (dynamic_cast<M::Capturing::IModule*>(&module))
            module.presetIds = {"Capture-FullscreenCapture", "Capture-RegionCapture"};
    };
    Build();
    // argv needs writable characters, which string literals do not give, so the strings are held
    // here and must live as long as argv is used.
    std::string arguments[] = {"Lumetra", "--activate-preset", "Capture-RegionCapture"};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data()};
    const Korvel::Util::CommandLineParameters commandLine(3, argv);

    runner->RunModules(M::Normal, commandLine.GetActivatedPreset());

    EXPECT_THAT(Only(journal, {"Activate"}), ElementsAre("Preset.Activate(Capture-RegionCapture)", "Capturing.Activate"));
    EXPECT_EQ(Taken<M::Launcher::IModule>(), nullptr);
}

TEST_F(ModuleRunnerTest, ConfiguresATakenModuleOnceInOrder)
{
    auto extension = std::make_shared<FakeExtension>();
    // The returned pointer serves as a yes or no: non-null accepts the module, so only the
    // launcher gets this extension.
    extension->acceptModule = [](M::IModule& module) { return dynamic_cast<M::Launcher::IModule*>(&module); };
    Build(ALL_KINDS, [&](Hypodermic::ContainerBuilder& builder) { builder.registerInstance(extension).as<Rv::Extension::IExtension>(); });

    M::IModule* first = runner->TakeModule(LAUNCHER_KEY);
    // The second take must return the same object and write nothing, which the exact journal below
    // proves.
    M::IModule* second = runner->TakeModule(LAUNCHER_KEY);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The runner comes first and the preset storage is published last, after the presets have been
    // registered. SetHandler appears five times because the module is offered each registered
    // handler, not just the one of its own kind.
    EXPECT_THAT(journal, ElementsAre("Launcher.SetRunner", "Launcher.SetHandler", "Launcher.SetHandler",
                                     "Launcher.SetHandler", "Launcher.SetHandler", "Launcher.SetHandler",
                                     "Launcher.AttachExtension", "Launcher.RegisterCapturePresets",
                                     "Launcher.PublishPresetStorage"));
    auto* launcher = dynamic_cast<FakeLauncher*>(first);
    EXPECT_EQ(launcher->runner, runner.get());
    EXPECT_NE(launcher->HandlerOf<M::Launcher::IHandler>(), nullptr);
    EXPECT_EQ(launcher->extensions.front(), extension);

    // An extension that declines is offered the module but not attached.
    runner->TakeModule(COMMON_KEY);
    // Two offers: one for the launcher, although it was taken twice, and one for the common
    // module.
    EXPECT_EQ(extension->offeredModules.size(), 2u);
    EXPECT_THAT(Only(journal, {"AttachExtension"}), ElementsAre("Launcher.AttachExtension"));
}

TEST_F(ModuleRunnerTest, ModulesWithoutRegistrationAreNullAndAskedForAgain)
{
    int asked = 0;
    Build({Kind::Common}, [&](Hypodermic::ContainerBuilder& builder) {
        builder
            .registerInstanceFactory([&asked](Hypodermic::ComponentContext&) {
                ++asked;
                // The factory is registered but yields a null module, which differs from a key
                // with no registration at all. Both must come back as null.
                return std::shared_ptr<FakeScrolling>();
            })
            .named<M::IModule>(SCROLLING_KEY);
    });

    EXPECT_EQ(runner->TakeModule(SCROLLING_KEY), nullptr);
    EXPECT_EQ(runner->GetModule<M::Scrolling::IModule>(), nullptr);
    EXPECT_EQ(runner->TakeModule("no such key"), nullptr);
    // Both lookups of the scrolling key reached the factory, so a null result is not remembered
    // and a later attempt may succeed. The unknown key does not reach it.
    EXPECT_EQ(asked, 2);
    EXPECT_THAT(runner->GetModules(), IsEmpty());
}

TEST_F(ModuleRunnerTest, GetModulesIsInKeyOrder)
{
    Build();
    for (const auto& key : {SCROLLING_KEY, CAPTURING_KEY, LAUNCHER_KEY, EDITING_KEY, COMMON_KEY, SCREENSHOTING_KEY})
        runner->TakeModule(key);
    journal.clear();

    // CanQuit() serves only as a marker here: each module writes its name, which makes the order
    // of the list readable.
    for (M::IModule* module : runner->GetModules())
        module->CanQuit();

    // The keys are equal up to the length digits before the interface's namespace and are compared
    // as text, not as numbers. So "13Screenshoting" comes before "6Common" because '1' sorts
    // before '6', and "9Capturing" comes before "9Scrolling" by its first letter.
    EXPECT_THAT(journal, ElementsAre("Screenshoting.CanQuit", "Common.CanQuit", "Editing.CanQuit", "Launcher.CanQuit",
                                     "Capturing.CanQuit", "Scrolling.CanQuit"));
}

TEST_F(ModuleRunnerTest, ActivateSwitchesFromTheActiveModule)
{
    Build();
    M::IModule* launcher = runner->TakeModule(LAUNCHER_KEY);
    M::IModule* editing = runner->TakeModule(EDITING_KEY);
    journal.clear();

    runner->Activate(launcher);
    EXPECT_EQ(runner->GetActiveModule(), launcher);
    // Activating the module that is already active does nothing; otherwise the journal would hold
    // a second Launcher.Activate.
    runner->Activate(launcher);
    runner->Activate(editing);

    EXPECT_THAT(journal, ElementsAre("Launcher.Activate", "Launcher.Deactivate", "Editing.Activate"));
    EXPECT_EQ(runner->GetActiveModule(), editing);
}

// A switch asked for while a box is open (a tray menu's entry, a late request) is refused: the
// module beneath the box stays, and a switch once the box is answered goes through.
TEST_F(ModuleRunnerTest, ASwitchAskedForBeneathAnOpenBoxIsRefused)
{
    Build();
    M::IModule* launcher = runner->TakeModule(LAUNCHER_KEY);
    M::IModule* editing = runner->TakeModule(EDITING_KEY);
    runner->Activate(editing);
    journal.clear();

    LogCapture log;
    QMessageBox box(QMessageBox::Question, "Lumetra", "Save the trimmed recording?", QMessageBox::Yes | QMessageBox::No);
    // The timer fires inside the nested loop of box.exec(), so the switch is asked for while the
    // box is open. done() then ends that loop, without which exec() would not return.
    QTimer::singleShot(0, &box, [&] {
        runner->Activate(launcher);
        box.done(QMessageBox::No);
    });
    box.exec();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(runner->GetActiveModule(), editing);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings().front(), HasSubstr("a module switch is refused while a dialog is open"));

    // The same request as the refused one, now that no dialog is open. The refusal is not queued:
    // the switch happens only because it is asked for again.
    runner->Activate(launcher);
    EXPECT_THAT(journal, ElementsAre("Editing.Deactivate", "Launcher.Activate"));
}

TEST_F(ModuleRunnerTest, ActivateOfAModuleNotTakenLogsAndChangesNothing)
{
    Build();
    M::IModule* launcher = runner->TakeModule(LAUNCHER_KEY);
    runner->Activate(launcher);
    // A working module, but not one this runner has taken. The runner accepts only modules it
    // holds, whatever their type.
    FakeEditing stranger(journal);
    journal.clear();

    LogCapture log;
    runner->Activate(&stranger);
    runner->Activate(nullptr);

    // An unknown module and a null pointer are reported alike, one error for each call, and the
    // launcher stays active.
    EXPECT_THAT(log.Errors(), ElementsAre("Not found module requested on activaton",
                                          "Not found module requested on activaton"));
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(launcher->IsActivated());
}

TEST_F(ModuleRunnerTest, ReleasedModuleIsForgottenAtOnceAndDestroyedFromTheEventLoop)
{
    bool destroyed = false;
    prepareModule = [&](FakeModuleCore& module) {
        if (dynamic_cast<M::Editing::IModule*>(&module) && !module.destroyed)
            module.destroyed = &destroyed;
    };
    Build();
    M::IModule* first = runner->TakeModule(EDITING_KEY);
    // Switched off so that the editor taken later does not get a pointer to the same flag.
    prepareModule = nullptr;

    runner->ReleaseModule(EDITING_KEY);
    EXPECT_THAT(runner->GetModules(), IsEmpty());
    // The runner has already let go of the module, but the object lives until its deferred
    // deletion is delivered below.
    EXPECT_FALSE(destroyed);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(destroyed);

    journal.clear();
    // Taking the key again configures a new module from the start, shown by the repeated SetRunner
    // entry. The addresses are not compared, because freed memory may be handed out again.
    M::IModule* second = runner->TakeModule(EDITING_KEY);
    ASSERT_NE(second, nullptr);
    EXPECT_THAT(Only(journal, {"SetRunner", "PublishPresetStorage"}),
                ElementsAre("Editing.SetRunner", "Editing.PublishPresetStorage"));
    (void)first;
}

// A handler releases the module and then opens a dialog (a nested loop): the module lives
// through that loop and goes once control is back in the loop the handler ran from.
TEST_F(ModuleRunnerTest, AModuleReleasedInAHandlerOutlivesADialogTheHandlerOpensAfterwards)
{
    bool destroyed = false;
    prepareModule = [&](FakeModuleCore& module) {
        if (dynamic_cast<M::Editing::IModule*>(&module) && !module.destroyed)
            module.destroyed = &destroyed;
    };
    Build();
    runner->TakeModule(EDITING_KEY);
    prepareModule = nullptr;

    bool destroyedInsideTheDialog = false;
    QEventLoop program;
    // The release happens one loop level below the dialog. Qt carries out a deferred deletion only
    // when control returns to the loop it was requested in, so the dialog's deeper loop must not
    // run it.
    QTimer::singleShot(0, &program, [&] {
        runner->ReleaseModule(EDITING_KEY);
        QEventLoop dialog;
        // The dialog's loop runs every posted event and timer a few rounds before it is answered.
        int rounds = 0;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, &dialog, [&] {
            // Delivers posted events by hand in each of the five rounds, giving a deletion that
            // ignores the loop level every chance to happen too early.
            QCoreApplication::sendPostedEvents();
            if (++rounds == 5)
                dialog.quit();
        });
        answer.start(0);
        dialog.exec();
        // Sampled after the dialog has closed but before this handler returns, while handler code
        // could still use the module.
        destroyedInsideTheDialog = destroyed;
        // Quits through a timer rather than at once, so the program's loop runs on after the
        // handler and can carry out the deletion.
        QTimer::singleShot(0, &program, &QEventLoop::quit);
    });
    program.exec();

    EXPECT_FALSE(destroyedInsideTheDialog);
    EXPECT_TRUE(destroyed) << "gone once the program's loop had control again";
}

TEST_F(ModuleRunnerTest, ReleaseOfAKeyNeverTakenDoesNothing)
{
    Build();
    runner->TakeModule(LAUNCHER_KEY);
    // The editor is registered but was never taken. Releasing it must neither create it nor touch
    // the launcher, which stays the only module.
    runner->ReleaseModule(EDITING_KEY);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(runner->GetModules().size(), 1u);
    EXPECT_THAT(Only(journal, {"destroyed"}), IsEmpty());
}

TEST_F(ModuleRunnerTest, ModulesAreDestroyedWithTheRunnerAlsoWhenReleasePending)
{
    Build();
    runner->TakeModule(EDITING_KEY);
    runner->TakeModule(LAUNCHER_KEY);
    // Leaves the editor's deletion pending when the runner goes, while the launcher is still held
    // in the normal way.
    runner->ReleaseModule(EDITING_KEY);

    runner.reset();
    // A deletion left in the queue would run now. One "destroyed" entry for each module shows that
    // the pending one is neither lost nor carried out twice.
    QCoreApplication::sendPostedEvents();

    EXPECT_THAT(Only(journal, {"destroyed"}), ElementsAre("Editing.destroyed", "Launcher.destroyed"));
}

TEST_F(ModuleRunnerTest, ProcessActionEndsInTheCommonModule)
{
    Build();
    // No module has been taken before this call, so the runner fetches the common module itself.
    // True means that it was there to process the action.
    EXPECT_TRUE(runner->ProcessAction("ActionAbout"));
    EXPECT_THAT(Only(journal, {"ProcessAction"}), ElementsAre("Common.ProcessAction(ActionAbout)"));
}

namespace
{
// A handler that shows what it was given.
class ExposedHandler : public M::AbstractHandler
{
public:
    using M::AbstractHandler::GetExtensions;
};
}

TEST_F(ModuleRunnerTest, HandlersGetTheRunnerThenTheExtensionsThatAccept)
{
    auto extension = std::make_shared<FakeExtension>();
    // Accepts only the exposed handler, although all six are offered.
    extension->acceptHandler = [](M::IHandler& handler) { return dynamic_cast<ExposedHandler*>(&handler); };
    auto exposed = std::make_shared<ExposedHandler>();
    Build(ALL_KINDS, [&](Hypodermic::ContainerBuilder& builder) {
        builder.registerInstance(exposed).as<M::IHandler>();
        builder.registerInstance(extension).as<Rv::Extension::IExtension>();
    });

    // Offered in registration order: launcher, editing, recording, screenshot, scrolling, exposed.
    ASSERT_EQ(extension->offeredHandlers.size(), 6u);
    // No module has been taken yet: the handlers get their runner and are offered to the
    // extensions as part of Build(), not on first use.
    for (const auto& offered : extension->offeredHandlers)
        EXPECT_EQ(offered.lock()->GetRunner(), runner.get());
    EXPECT_TRUE(dynamic_cast<Rv::LauncherHandler*>(extension->offeredHandlers[0].lock().get()));
    EXPECT_TRUE(dynamic_cast<Rv::EditingHandler*>(extension->offeredHandlers[1].lock().get()));
    EXPECT_TRUE(dynamic_cast<Rv::CapturingHandler*>(extension->offeredHandlers[2].lock().get()));
    EXPECT_TRUE(dynamic_cast<Rv::ScreenshotingHandler*>(extension->offeredHandlers[3].lock().get()));
    EXPECT_TRUE(dynamic_cast<Rv::ScrollingHandler*>(extension->offeredHandlers[4].lock().get()));
    // The extension reaches only the handler it accepted, and as the same shared object that was
    // registered.
    ASSERT_EQ(exposed->GetExtensions().size(), 1u);
    EXPECT_EQ(exposed->GetExtensions().front(), extension);
}

TEST_F(ModuleRunnerTest, WithoutModuleLibrariesRunModulesLogsAndShowsNothing)
{
    Build({});
    LogCapture log;

    // Without a launcher there is nothing to show, so the run ends with one logged error instead
    // of an exception.
    runner->RunModules(M::Normal, "");
    // A missing common module makes the result false, in contrast to the true of the test with all
    // kinds.
    EXPECT_FALSE(runner->ProcessAction("ActionAbout"));

    EXPECT_THAT(runner->GetModules(), IsEmpty());
    EXPECT_THAT(log.Warnings(), IsEmpty()) << "an action without a common module goes without a message";
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr("the launcher module is not available"));
}

TEST(RegisterModuleIoCTest, RegistersTheModuleLibrariesInOrderThenTheFiveHandlers)
{
    std::vector<std::string> calls;
    // The list is global and shared by the tests of this program, so it is copied here and put
    // back at the end.
    const auto saved = Rv::AVAILABLE_RV_MODULES;
    Rv::AVAILABLE_RV_MODULES = {[&](Hypodermic::ContainerBuilder&) { calls.push_back("first"); },
                                [&](Hypodermic::ContainerBuilder&) { calls.push_back("second"); }};
    Hypodermic::ContainerBuilder builder;
    Rv::RegisterModuleIoC(builder);
    // Checked before build(): the library functions run during registration itself, in list order.
    EXPECT_THAT(calls, ElementsAre("first", "second"));

    auto handlers = builder.build()->resolveAll<M::IHandler>();
    ASSERT_EQ(handlers.size(), 5u);
    EXPECT_TRUE(dynamic_cast<Rv::LauncherHandler*>(handlers[0].get()));
    EXPECT_TRUE(dynamic_cast<Rv::EditingHandler*>(handlers[1].get()));
    EXPECT_TRUE(dynamic_cast<Rv::CapturingHandler*>(handlers[2].get()));
    EXPECT_TRUE(dynamic_cast<Rv::ScreenshotingHandler*>(handlers[3].get()));
    EXPECT_TRUE(dynamic_cast<Rv::ScrollingHandler*>(handlers[4].get()));

    // An empty entry in the list is not skipped: calling it throws, and the exception reaches the
    // caller of RegisterModuleIoC(). A fresh builder is used because the first has already been
    // built.
    Rv::AVAILABLE_RV_MODULES.push_back(nullptr);
    Hypodermic::ContainerBuilder failing;
    EXPECT_THROW(Rv::RegisterModuleIoC(failing), std::bad_function_call);
    Rv::AVAILABLE_RV_MODULES = saved;
}
