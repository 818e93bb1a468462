// The launcher module object with recording doubles of the runner's handler, the feedback
// service, the tutorials and the external-stimulus gateway, over real menus, tray icon,
// hotkey manager and settings.

#include "LauncherTestSupport.h"

#include "Korvel/Rv/CapturePreset/CallbackPreset.h"
#include "Korvel/Rv/CapturePreset/Storage.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/Module/ActivationContext.h"
#include "Korvel/Rv/Module/Launcher/Controller.h"
#include "Korvel/Rv/Module/Launcher/Factory.h"
#include "Korvel/Rv/UI/FeatureRequestWindow.h"
#include "Korvel/Rv/UI/SidebarSettings.h"
#include "Korvel/Testing/Settings/FakeLookAndFeel.h"
#include "ParentProvider/ParentProvider.h"
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"
#include "UtilUI/MainMenuBar.h"
#include "WindowPositionHelper/WindowPositionHelper.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <stdexcept>

namespace
{
using namespace LauncherTesting;
namespace Launcher = Rv::Module::Launcher;
using Rv::Service::Tutorial::ITutorialManager;

// An available or unavailable test preset that counts its activations.
class TestPreset : public Rv::CapturePreset::CallbackPreset
{
public:
    // The counter is held by reference, so it must still exist whenever the preset is activated.
    TestPreset(const std::string& id, bool available, int& activations)
        : CallbackPreset(id, {}, [&activations] { ++activations; }, "Capture")
        , m_available(available)
    {
    }
    bool IsAvailable() const override { return m_available; }

private:
    bool m_available;
};

// Tests press buttons and trigger menu actions or hotkeys by name, then read the outcome from
// handler.requests and the other recorders.
class ControllerTest : public LauncherFixture
{
protected:
    void SetUp() override
    {
        LauncherFixture::SetUp();
        // The repair flag is one per process. Without the reset only the first test to build a
        // SidebarSettings could have a stored Hidden repaired, and results would depend on the
        // test order.
        Rv::UI::SidebarSettings::ResetOneTimeRepair();
        // The sequence is given twice: tooltips and menu shortcuts take their text from the
        // settings, while the manager needs the registered id to trigger.
        hotkeySettings->SetGlobalHotkeyStartStopCapture("Ctrl+Shift+F10");
        hotkeys->RegisterHotkey(Rv::Hotkey::CAPTURE_START_STOP, QKeySequence("Ctrl+Shift+F10"));
        hotkeys->RegisterHotkey(Rv::Hotkey::TAKE_SCREENSHOT, QKeySequence("Ctrl+Shift+F9"));
        controller = MakeController();
        controller->SetHandler(&handler);
        // The storage is still empty here. The preset test adds to it later and expects the
        // controller to find those presets.
        controller->PublishPresetStorage(storage);
    }

    // The controller gets the fixture's own stores, so a SidebarSettings that a test builds on
    // stores.application reads what the sidebar has written.
    std::shared_ptr<Launcher::Controller> MakeController()
    {
        const auto lookAndFeel = std::make_shared<Testing::FakeLookAndFeel>();
        const auto factory = std::make_shared<Launcher::Factory>(
            stores.customization, lookAndFeel,
            std::make_shared<Rv::ProductSettings>(stores.application, stores.product, lookAndFeel), statistics,
            stores.application);
        return std::make_shared<Launcher::Controller>(
            factory, hotkeySettings, hotkeys, parentProvider, std::make_shared<Rv::UI::WindowPositionHelper>(),
            stimulus, mainMenuBar, trayIcon, trayBlocker, dockMenu,
            std::make_shared<Rv::UI::AudioComponentInstallHelper>(std::make_shared<NoAudioProvider>()), tutorials,
            feedback);
    }

    Rv::UI::Sidebar* Sidebar() const { return controller->GetSidebar(); }
    // Searches all descendants by object name, so these strings must match the names given where
    // the sidebar creates its widgets. An unknown name yields null.
    QPushButton* Button(const char* name) const { return Sidebar()->findChild<QPushButton*>(name); }

    // Triggers the first entry with this object name. The tray must already have a menu attached,
    // as it has after an activation. FAIL returns from this helper only, so the calling test goes
    // on after a missing entry.
    void TriggerAction(const char* id) const
    {
        for (QAction* action : trayIcon->GetAttachedMenu()->actions())
            if (action->objectName() == id)
                return action->trigger();
        FAIL() << "no tray entry " << id;
    }

    // Opens the feature window from the sidebar; `whileOpen` runs once it shows.
    void WithFeatureWindow(const std::function<void(Rv::UI::FeatureRequestWindow*)>& whileOpen)
    {
        bool handled = false;
        // The click below does not return while the modal window is open, so the work is queued
        // first and runs inside the window's event loop. The captured locals outlive it for the
        // same reason.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<Rv::UI::FeatureRequestWindow*>(QApplication::activeModalWidget());
            // This returns from the lambda only; handled then stays false and the check after the
            // click reports it as well.
            ASSERT_NE(window, nullptr);
            handled = true;
            whileOpen(window);
            // Closes the window unless the callback has already sent or accepted it. Left open, it
            // would keep the click from returning.
            if (window->isVisible())
                window->reject();
        });
        Button("plusButton")->click();
        EXPECT_TRUE(handled);
    }

    std::shared_ptr<Rv::HotkeySettings> hotkeySettings = std::make_shared<Rv::HotkeySettings>(stores.application);
    std::shared_ptr<Rv::GlobalHotkeyManager> hotkeys = std::make_shared<Rv::GlobalHotkeyManager>();
    std::shared_ptr<Rv::UI::ParentProvider> parentProvider = std::make_shared<Rv::UI::ParentProvider>();
    std::shared_ptr<RecordingStimulus> stimulus = std::make_shared<RecordingStimulus>();
    std::shared_ptr<Rv::UI::MainMenuBar> mainMenuBar = std::make_shared<Rv::UI::MainMenuBar>(stores.customization);
    std::shared_ptr<Rv::UI::CaptureTrayIcon> trayIcon = std::make_shared<Rv::UI::CaptureTrayIcon>(stores.customization);
    // Takes trayIcon, which must therefore stay declared before it.
    std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> trayBlocker = std::make_shared<Rv::UI::CaptureTrayIconBlocker>(trayIcon);
    std::shared_ptr<Rv::UI::CaptureDockMenu> dockMenu = std::make_shared<Rv::UI::CaptureDockMenu>();
    std::shared_ptr<RecordingTutorials> tutorials = std::make_shared<RecordingTutorials>();
    std::shared_ptr<RecordingFeedback> feedback = std::make_shared<RecordingFeedback>();
    Rv::CapturePreset::Storage storage;
    // Declared before the controller, which is given its address. Members are destroyed in reverse
    // order, so the controller goes first.
    RecordingHandler handler;
    std::shared_ptr<Launcher::Controller> controller;
};

TEST_F(ControllerTest, ANullCollaboratorIsRefused)
{
    const auto lookAndFeel = std::make_shared<Testing::FakeLookAndFeel>();
    try
    {
        // The factory and both helpers are null. The message does not tell which was refused, so
        // the test holds as long as one of them is checked.
        Launcher::Controller broken(nullptr, hotkeySettings, hotkeys, parentProvider, nullptr, stimulus, mainMenuBar,
                                    trayIcon, trayBlocker, dockMenu, nullptr, tutorials, feedback);
        // Reached only when nothing was thrown.
        FAIL();
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
    }
}

TEST_F(ControllerTest, ANormalActivationShowsTheSidebarInstallsTheMenusAndOffersTheOnboardingOnce)
{
    controller->Activate(Rv::Module::ActivationContext(Rv::Module::FromTaliro));
    EXPECT_TRUE(Sidebar()->isVisible());
    // Comparing the whole list also proves that no other tutorial was shown.
    EXPECT_EQ(tutorials->shown, QList<ITutorialManager::TutorialType>{ITutorialManager::Onboarding});
    EXPECT_EQ(stimulus->runs, 1);
    ASSERT_NE(trayIcon->GetAttachedMenu(), nullptr);
    EXPECT_FALSE(trayIcon->GetAttachedMenu()->actions().isEmpty());
    ASSERT_NE(dockMenu->GetInstalledMenu(), nullptr);
    EXPECT_EQ(dockMenu->GetInstalledMenu()->actions().size(), 2);
    EXPECT_NE(parentProvider->GetParent(), nullptr) << "dialogs get the sidebar's stand-in parent";
    EXPECT_EQ(Button("recordButton")->toolTip(), "Recording (Ctrl+Shift+F10)");
    // QWidget::actions lists the actions added to the widget itself, which is what lets their
    // shortcuts work while the sidebar has the focus and no menu is open.
    const auto carries = [&](const char* id) {
        for (QAction* action : Sidebar()->actions())
            if (action->objectName() == id)
                return true;
        return false;
    };
    EXPECT_TRUE(carries("ActionSchedulerPreferences")) << "menu shortcuts work on the sidebar";

    controller->Deactivate();
    EXPECT_FALSE(carries("ActionSchedulerPreferences"));
    EXPECT_FALSE(Sidebar()->isVisible());
    // The dock menu stays installed after leaving and only loses its actions.
    EXPECT_TRUE(dockMenu->GetInstalledMenu()->actions().isEmpty());
    EXPECT_EQ(parentProvider->GetParent(), nullptr);
    controller->Activate();
    EXPECT_TRUE(Sidebar()->isVisible());
    EXPECT_EQ(tutorials->shown.size(), 1) << "offered only once";
}

TEST_F(ControllerTest, StartingHiddenInTheTrayShowsNothingButInstallsMenusAndHotkeys)
{
    controller->Activate(Rv::Module::ActivationContext(Rv::Module::HiddenInTray));
    EXPECT_FALSE(Sidebar()->isVisible());
    EXPECT_TRUE(tutorials->shown.isEmpty());
    // This new SidebarSettings sees Hidden only because an earlier object in the same test has
    // used up the one-time repair. Otherwise its constructor would replace Hidden with the last
    // visible state before the value is read.
    EXPECT_EQ(Rv::UI::SidebarSettings(stores.application).GetSidebarUiState(), Rv::UI::Hidden);
    EXPECT_EQ(parentProvider->GetParent(), nullptr);
    // The hotkey has to work although no window was ever shown.
    hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
    EXPECT_EQ(handler.requests, QStringList{"CaptureRequest"});

    controller->Deactivate();
    controller->Activate();
    EXPECT_FALSE(Sidebar()->isVisible()) << "stays hidden until shown from the tray";
    TriggerAction("ActionShowActiveWindow");
    EXPECT_TRUE(Sidebar()->isVisible());
    EXPECT_EQ(Sidebar()->GetUiState(), Rv::UI::Maximized);
}

TEST_F(ControllerTest, TheCloseButtonHidesToTheTrayAndTheTrayBringsItBack)
{
    controller->Activate();
    Button("closeButton")->click();
    EXPECT_FALSE(Sidebar()->isVisible());
    // Hiding is not leaving: the controller stays active, so the tray entry can bring the sidebar
    // back.
    EXPECT_TRUE(controller->IsActivated());
    EXPECT_EQ(Rv::UI::SidebarSettings(stores.application).GetSidebarUiState(), Rv::UI::Hidden);
    EXPECT_TRUE(tutorials->shown.contains(ITutorialManager::TrayIcon));

    TriggerAction("ActionShowActiveWindow");
    EXPECT_TRUE(Sidebar()->isVisible());
    EXPECT_EQ(Rv::UI::SidebarSettings(stores.application).GetSidebarUiState(), Rv::UI::Maximized);
    Button("closeButton")->click();
    EXPECT_EQ(tutorials->shown.count(ITutorialManager::TrayIcon), 1) << "the tray tip is shown once";
    // Hiding and showing stay within the launcher; the handler hears of neither.
    EXPECT_TRUE(handler.requests.isEmpty());
}

TEST_F(ControllerTest, ButtonsActionsAndHotkeysBecomeRequests)
{
    controller->Activate();
    Button("recordButton")->click();
    Button("screenshotButton")->click();
    Button("openLibraryButton")->click();
    QCloseEvent close;
    // Stands for the window system closing the window. Unlike the close button, which hides the
    // sidebar, this produces a CloseRequest and leaves it visible.
    QApplication::sendEvent(Sidebar(), &close);
    TriggerAction("ActionStartRecordFromLauncher");
    TriggerAction("ActionPreferences");
    TriggerAction("ActionQuit");
    hotkeys->TriggerForTests(Rv::Hotkey::TAKE_SCREENSHOT);
    // One entry per step, in the order above. The record button and the tray's record action give
    // the same request, as do the close event and ActionQuit, while ActionPreferences is passed on
    // by name.
    EXPECT_EQ(handler.requests,
              QStringList({"CaptureRequest", "ScreenshotRequest", "EditorRequest", "CloseRequest", "CaptureRequest",
                           "ProcessAction(ActionPreferences)", "CloseRequest", "ScreenshotRequest"}));
    EXPECT_TRUE(Sidebar()->isVisible()) << "a window close event only asks";
}

TEST_F(ControllerTest, OnePressIsOneRequestAfterManyActivations)
{
    // If Deactivate left a link behind, three rounds would add up, and the press after them would
    // reach the handler while the launcher is inactive.
    for (int round = 0; round < 3; ++round)
    {
        controller->Activate();
        controller->Deactivate();
    }
    hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
    EXPECT_TRUE(handler.requests.isEmpty()) << "no hotkeys while inactive";
    controller->Activate();
    // A second Activate with no Deactivate in between must not link the hotkey again, or one press
    // would give two requests.
    controller->Activate();
    hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
    EXPECT_EQ(handler.requests, QStringList{"CaptureRequest"});
}

TEST_F(ControllerTest, AFastPresetHotkeyStartsItsPresetOnlyWhenAvailable)
{
    int available = 0;
    int unavailable = 0;
    storage.Add(std::make_shared<TestPreset>("FullscreenCapture", true, available));
    storage.Add(std::make_shared<TestPreset>("RegionCapture", false, unavailable));
    // An id is "Capture-" plus the preset's id, and the last one matches no stored preset. All
    // three share a key sequence, which does not matter here because the triggers go by id.
    for (const char* id : {"Capture-FullscreenCapture", "Capture-RegionCapture", "Capture-Unknown"})
        hotkeys->RegisterHotkey(id, QKeySequence("Ctrl+Alt+1"));
    controller->Activate();
    hotkeys->TriggerForTests("Capture-FullscreenCapture");
    hotkeys->TriggerForTests("Capture-RegionCapture");
    hotkeys->TriggerForTests("Capture-Unknown");
    EXPECT_EQ(available, 1);
    EXPECT_EQ(unavailable, 0);
    // The available preset is activated directly, without a CaptureRequest to the handler.
    EXPECT_TRUE(handler.requests.isEmpty());
}

TEST_F(ControllerTest, TheFeatureWindowBlocksHotkeysAndTrayAndSendsOnlyAnAcceptedText)
{
    controller->Activate();
    WithFeatureWindow([&](Rv::UI::FeatureRequestWindow* window) {
        EXPECT_EQ(trayBlocker->GetBlockCount(), 1);
        hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
        EXPECT_TRUE(handler.requests.isEmpty()) << "hotkeys do nothing while it is open";
        window->findChild<QTextEdit*>("featureRequestForm")->setPlainText("a timer");
        window->findChild<QPushButton*>("sendButton")->click();
    });
    // The double records the request's name and the text, joined by a colon.
    EXPECT_EQ(feedback->sent, QStringList{"RequestFeatureFromSidebar:a timer"});
    EXPECT_EQ(trayBlocker->GetBlockCount(), 0);
    // Covers two mistakes at once: hotkeys not linked again after the window closes would give no
    // request, and hotkeys linked twice would give two.
    hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
    EXPECT_EQ(handler.requests, QStringList{"CaptureRequest"}) << "one press, one request";

    // This callback leaves the window open, so the helper rejects it with the text still in the
    // form.
    WithFeatureWindow([](Rv::UI::FeatureRequestWindow* window) {
        window->findChild<QTextEdit*>("featureRequestForm")->setPlainText("rejected");
    });
    // accept() is called directly because the send button is disabled while the form is empty.
    WithFeatureWindow([](Rv::UI::FeatureRequestWindow* window) { window->accept(); });
    EXPECT_EQ(feedback->sent.size(), 1) << "nothing for a rejected or an empty request";
}

// A scheduled recording takes over while the feature window is open: the launcher is left
// meanwhile, and its hotkeys must stay unlinked after the window closes; a launcher that goes
// takes its hotkey link with it.
TEST_F(ControllerTest, HotkeysStayUnlinkedWhenTheLauncherWasLeftInsideTheFeatureWindow)
{
    controller->Activate();
    // The helper rejects the window after this callback, so whatever follows the dialog runs with
    // the launcher already inactive and must not link the hotkeys again.
    WithFeatureWindow([&](Rv::UI::FeatureRequestWindow*) { controller->Deactivate(); });
    hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
    hotkeys->TriggerForTests(Rv::Hotkey::TAKE_SCREENSHOT);
    EXPECT_TRUE(handler.requests.isEmpty()) << handler.requests.join(", ").toStdString();

    controller->Activate();
    // The controller goes while still active, with no Deactivate before it, so its destruction
    // alone has to end the hotkey link.
    controller.reset();
    hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
    EXPECT_TRUE(handler.requests.isEmpty()) << handler.requests.join(", ").toStdString();
}

TEST_F(ControllerTest, HotkeyTextsFollowTheSettings)
{
    QAction* record = nullptr;
    controller->Activate();
    // The menu is searched after Activate, which fills it. The same pointer is read after each
    // change below, so the action has to be updated in place rather than replaced.
    for (QAction* action : dockMenu->GetInstalledMenu()->actions())
        if (action->objectName() == "ActionStartRecordFromLauncher")
            record = action;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->shortcut(), QKeySequence("Ctrl+Shift+F10"));
    hotkeySettings->SetGlobalHotkeyStartStopCapture("Ctrl+Alt+R");
    // The native form differs between platforms, so the expected text is computed rather than
    // written out.
    EXPECT_EQ(Button("recordButton")->toolTip(),
              QString("Recording (%1)").arg(QKeySequence("Ctrl+Alt+R").toString(QKeySequence::NativeText)));
    EXPECT_EQ(record->shortcut(), QKeySequence("Ctrl+Alt+R"));
    // An empty setting clears the shortcut, while the tooltip keeps its brackets around the empty
    // text.
    hotkeySettings->SetGlobalHotkeyStartStopCapture("");
    EXPECT_EQ(Button("recordButton")->toolTip(), "Recording ()");
    EXPECT_TRUE(record->shortcut().isEmpty());
}
}
