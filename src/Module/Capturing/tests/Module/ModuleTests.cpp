// The recording module built from the program's real composition root (offscreen): its
// registration, the states its factory makes, the presets it contributes, the routing of its
// actions, the hotkey shortcuts of its actions and the quit question.

#include "Module/Module.h"
#include "ModuleFactory/Factory.h"
#include "States/Capturing.h"

#include "ActionsController/ActionsController.h"
#include "AreaSelector/ISelector.h"
#include "Korvel/Rv/CapturePreset/IPreset.h"
#include "Korvel/Rv/CapturePreset/Storage.h"
#include "Korvel/Rv/Extension/IExtension.h"
#include "Korvel/Rv/ICanQuit.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "Vistrel/IoCBuilder.h"

#include <Hypodermic/Container.h>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using Rv::Module::Capturing::Factory;
using Rv::Module::Capturing::Module;

// The runner's recording handler as the module sees it: notes every request.
class RecordingHandler : public Rv::Module::Capturing::IHandler, public Rv::Module::AbstractHandler
{
public:
    // The comma operator notes the call first and then yields true, which agrees to the close.
    bool CloseRequest() override { return Note("CloseRequest"), true; }
    void OnCapturingStopped() override { Note("OnCapturingStopped"); }
    void OnCapturingStopped(const std::shared_ptr<Rv::IProject>&, std::function<void()>, std::function<void()>) override
    {
        // The suffix keeps this overload apart from the one without arguments in the list of
        // requests.
        Note("OnCapturingStopped(project)");
    }
    void OnCapturingCanceled() override { Note("OnCapturingCanceled"); }
    // The page is noted as its number, so a test compares with text such as
    // "ShowSettingsDialogPage 0".
    void ShowSettingsDialogPage(SettingsDialogPage page) override { Note("ShowSettingsDialogPage " + std::to_string(page)); }
    void OpenProjectRequest(const ioPath&) override { Note("OpenProjectRequest"); }
    void OnExternalStimulusRecordSchedule() override { Note("OnExternalStimulusRecordSchedule"); }
    void ScreenshotRequest() override { Note("ScreenshotRequest"); }
    void ProcessAction(const std::string& id) override { Note("ProcessAction " + id); }

    std::vector<std::string> requests;

private:
    void Note(const std::string& request) { requests.push_back(request); }
};

// An extension with a fixed answer to the quit question. It accepts the attachment to a module and
// declines one to a handler.
class QuitAnswer : public Rv::Extension::IExtension, public Rv::ICanQuit
{
public:
    explicit QuitAnswer(bool answer) : m_answer(answer) {}
    bool AttchToModule(const std::weak_ptr<Rv::Module::IModule>&) override { return true; }
    bool AttchToHandler(const std::weak_ptr<Rv::Module::IHandler>&) override { return false; }
    // Counts the question before answering it; the counter is mutable because the interface makes
    // this method const.
    bool CanQuit() const override { return ++asked, m_answer; }
    mutable int asked = 0;

private:
    bool m_answer;
};

// The order in which presets reach a storage.
class AddedOrder : public Rv::CapturePreset::IStorageObserver
{
public:
    void OnPresetAdded(const std::shared_ptr<const Rv::CapturePreset::IPreset>& preset) override
    {
        // Keeps the id only, in the order of the notifications, so that one comparison checks both
        // the set of presets and their order.
        ids.push_back(preset->GetId());
    }
    void OnPresetRemoved(const std::shared_ptr<const Rv::CapturePreset::IPreset>&) override {}
    std::list<std::string> ids;
};

class RecordingModule : public testing::Test
{
protected:
    // Each test gets a container, a factory and a module of its own. The factory is resolved once
    // and handed to the module, because a second resolve would return another factory, whose
    // actions this module does not listen to.
    void SetUp() override
    {
        container = Rv::CreateIoCContainer(Rv::ContainerContext());
        factory = container->resolve<Factory>();
        module = std::make_shared<Module>(factory, container->resolve<Rv::IExternalStimulusHandler>(),
                                          container->resolve<Rv::Tracking::IStatisticsManager>());
        // The module gets a plain pointer to a member of the fixture, so the handler has to
        // outlive the module or be taken away with SetHandler(nullptr).
        module->SetHandler(&handler);
    }

    // Fires an action of the module's own factory, as a menu or button would. The assertion leaves
    // only this helper when the id is unknown; the calling test goes on and then fails on its
    // missing request as well.
    void Trigger(const QString& id)
    {
        QAction* action = factory->GetActionsController()->GetActionById(id);
        ASSERT_NE(action, nullptr) << id.toStdString();
        action->trigger();
    }

    std::shared_ptr<Hypodermic::Container> container;
    std::shared_ptr<Factory> factory;
    // Declared before the module, so it is destroyed after it and the module's pointer to it stays
    // valid to the end.
    RecordingHandler handler;
    std::shared_ptr<Module> module;
};

TEST_F(RecordingModule, IsRegisteredUnderItsInterfaceNameAndItsFactoryMakesTheCapturingState)
{
    // The key is the mangled name of the interface type, so renaming or moving the interface
    // changes it and with it the name the module is found under.
    EXPECT_EQ(Rv::Module::ModuleKey<Rv::Module::Capturing::IModule>(), "N6Korvel2Rv6Module9Capturing7IModuleE");
    const auto registered =
        container->resolveNamed<Rv::Module::IModule>(Rv::Module::ModuleKey<Rv::Module::Capturing::IModule>());
    ASSERT_NE(registered, nullptr);
    // The container returns the general module interface; the cast proves that the object behind
    // the name is the capturing module.
    EXPECT_NE(dynamic_cast<Rv::Module::Capturing::IModule*>(registered.get()), nullptr);
    EXPECT_NE(factory->CreateCapturing(false), nullptr);
    EXPECT_NE(container->resolve<Factory>(), factory) << "every module gets a factory of its own";
}

TEST_F(RecordingModule, RegistersSixPresetsAndOnePerScreenInOrder)
{
    Rv::CapturePreset::Storage storage;
    AddedOrder added;
    // The observer has to be registered before the presets are, since it only learns of presets
    // through the notification of their being added.
    storage.RegisterEventHandler(&added);
    module->RegisterCapturePresets(storage);
    // Taken off before the two locals go: the observer is declared after the storage and is
    // therefore destroyed first.
    storage.UnregisterEventHandler(&added);

    std::list<std::string> expected = {"Capture-MainConfiguration",         "Capture-RepeatLastConfiguration",
                                       "Capture-FullscreenCapture",         "Capture-RegionCapture",
                                       "Capture-RepeatLastCaptureOrFullscreen", "Capture-SilentCapture"};
    const auto screens = QGuiApplication::screens();
    // The per-screen ids follow the order of QGuiApplication::screens() and end in the index, so
    // two screens with the same name still get different ids. A first screen named "A" gives
    // "Capture-FullscreenSilentCaptureA(0)".
    for (int index = 0; index < screens.size(); ++index)
        expected.push_back("Capture-FullscreenSilentCapture" + screens[index]->name().toStdString() + "(" +
                           std::to_string(index) + ")");
    EXPECT_EQ(added.ids, expected);
    EXPECT_FALSE(storage.Get("Capture-RepeatLastConfiguration")->IsAvailable()) << "nothing recorded yet";
}

TEST_F(RecordingModule, RoutesItsOwnActionsToTheHandlerAndCommonOnesToTheRunner)
{
    Trigger("ActionEffectsPreferences");
    Trigger("ActionOpenLibraryFiles");
    Trigger("ActionPreferences");
    // Emits the signal directly, because no action exists for this id and Trigger would fail on
    // it. The unknown id leaves no entry in the list below, not even a ProcessAction.
    emit factory->GetActionsController()->ActionTriggered("NoSuchAction");
    // The first two actions become calls of their own on the handler, while the common one arrives
    // as ProcessAction with its id. Opening the library uses OnCapturingStopped without a project.
    EXPECT_EQ(handler.requests, (std::vector<std::string>{"ShowSettingsDialogPage 0", "OnCapturingStopped",
                                                          "ProcessAction ActionPreferences"}));

    // The module must cope with losing its handler while its actions can still be triggered; the
    // count of three from above has to stand.
    module->SetHandler(nullptr);
    Trigger("ActionEffectsPreferences");
    Trigger("ActionOpenLibraryFiles");
    EXPECT_EQ(handler.requests.size(), 3u) << "without a handler the actions are logged and ignored";
}

TEST_F(RecordingModule, AChangedStartStopHotkeyBecomesTheShortcutOfTheFourStartStopActions)
{
    // Changes the setting through the container and not through the module, so the test also
    // proves that the module's actions follow the shared settings object after they were made.
    container->resolve<Rv::HotkeySettings>()->SetGlobalHotkeyStartStopCapture("Ctrl+Alt+R");
    for (const char* id : {"ActionStartRecordFromCapturing", "ActionTrayStartRecordFromCapturing", "ActionStopRecord",
                           "ActionTrayStopRecord"})
        EXPECT_EQ(factory->GetActionsController()->GetActionById(id)->shortcut(), QKeySequence("Ctrl+Alt+R")) << id;
    // Pausing has a hotkey of its own and must not pick up the one for start and stop.
    EXPECT_TRUE(factory->GetActionsController()->GetActionById("ActionPauseRecord")->shortcut().isEmpty());

    container->resolve<Rv::HotkeySettings>()->SetGlobalHotkeyStartStopCapture("");
    EXPECT_TRUE(factory->GetActionsController()->GetActionById("ActionStopRecord")->shortcut().isEmpty());
}

TEST_F(RecordingModule, MayQuitUnlessAnAttachedExtensionRefuses)
{
    // With no extension attached nobody can refuse, so the answer is yes.
    EXPECT_TRUE(module->CanQuit());
    const auto refusing = std::make_shared<QuitAnswer>(false);
    const auto agreeing = std::make_shared<QuitAnswer>(true);
    // The refusing extension goes first on purpose. In the other order the agreeing one would be
    // asked once before the refusal and the check on its counter would fail.
    module->AttachExtension(refusing);
    module->AttachExtension(agreeing);
    EXPECT_FALSE(module->CanQuit());
    EXPECT_EQ(agreeing->asked, 0) << "the extensions after a refusal are not asked";
}

TEST_F(RecordingModule, StopCaptureAndShowActiveWindowOfAnInactiveModuleDoNothing)
{
    // Both calls come before any Activate, so there is no active state to act on; they must
    // neither activate the module nor send the handler a request.
    module->StopCapture();
    module->ShowActiveWindow();
    EXPECT_FALSE(module->IsActivated());
    EXPECT_TRUE(handler.requests.empty());
}
}

namespace
{
// The launcher's record button activates the module, which opens its main configuration: the
// user drags out the area over the desktop.
TEST_F(RecordingModule, AnActivationWithoutAPresetOpensTheMainConfiguration)
{
    module->Activate();
    EXPECT_TRUE(module->IsActivated());
    EXPECT_TRUE(factory->GetAreaSelector()->IsVisible());
    // Lets queued work run before the handler's list is checked, so that a request posted during
    // the activation would be caught too.
    QCoreApplication::processEvents();
    EXPECT_TRUE(handler.requests.empty());
    // Leaving the module has to take the selector off the desktop again, at once and without
    // another turn of the event loop.
    module->Deactivate();
    EXPECT_FALSE(module->IsActivated());
    EXPECT_FALSE(factory->GetAreaSelector()->IsVisible());
}
}
