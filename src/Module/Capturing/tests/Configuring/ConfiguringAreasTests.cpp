// The fixed areas of the configuring state on the test's X server: the repeat configurations'
// areas placed on the desktop, the hidden start in the tray, and the panel's highlight buttons
// when the settings refuse a value.

#include "Configuring/ConfiguringFixture.h"

#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Module/ActivationContext.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "Common/CursorPositionProvider.h"
#include "Common/DeviceMonitor.h"
#include "Common/PrivacyMonitor.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsManagers/IProductSettingsManager.h"
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"
#include "UtilUI/MainMenuBar.h"

#include "Korvel/App/GlobalHotkey.h"

#include <QMenu>
#include <QSignalSpy>

namespace
{
using namespace Korvel;
using namespace Korvel::Testing;

// One case: the area kept in the preset and where the selector must put it. The name becomes the
// last part of the test's name.
struct StoredArea
{
    const char* name;
    QRect stored;
    QRect placed;
};

// Adds the parameter to the common fixture, so each stored area gets a rig of its own.
class RepeatConfiguration : public ConfiguringState, public testing::WithParamInterface<StoredArea>
{
};

// Xvfb's one screen is 1920x1080.
TEST_P(RepeatConfiguration, PlacesTheStoredAreaOnTheDesktopWithThePanels)
{
    // The state is made directly by the factory, without the module, so the activation is finished
    // when ActivatePreset returns.
    auto state = rig->factory->CreateConfiguring();
    ASSERT_TRUE(state->ActivatePreset(*FixedConfiguration(GetParam().stored)));
    EXPECT_EQ(rig->Selector().GetSelectedArea().rect, GetParam().placed);
    EXPECT_TRUE(rig->Selector().IsVisible());
    ConfiguringPanelItem* panel = rig->Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(rig->SceneItem<AreaInfoItem>()->isVisible());
    EXPECT_TRUE(Action("ActionSelectCaptureArea")->isEnabled()) << "the state is active";
}

// An area that fits is kept as it is. An empty one, or one not wholly on the desktop, is replaced
// by 640x360 in the centre: (1920 - 640) / 2 = 640 and (1080 - 360) / 2 = 360. OverTheEdge reaches
// 1600 + 640 = 2240, past 1920, and is centred rather than pushed back inside. An area that covers
// the whole screen is cut down to it.
INSTANTIATE_TEST_SUITE_P(
    Areas, RepeatConfiguration,
    testing::Values(StoredArea{"Stored", QRect(100, 120, 800, 450), QRect(100, 120, 800, 450)},
                    StoredArea{"None", QRect(), QRect(640, 360, 640, 360)},
                    StoredArea{"OffTheDesktop", QRect(3000, 2000, 640, 360), QRect(640, 360, 640, 360)},
                    StoredArea{"OverTheEdge", QRect(1600, 900, 640, 360), QRect(640, 360, 640, 360)},
                    StoredArea{"LargerThanTheScreen", QRect(-10, -10, 2000, 1200), QRect(0, 0, 1920, 1080)}),
    [](const testing::TestParamInfo<StoredArea>& info) { return std::string(info.param.name); });

// Goes through the module, unlike the test above, because the hidden start is asked for in the
// activation context.
TEST_F(ConfiguringState, TheHiddenStartInTheTrayShowsNothingButItsMenusWork)
{
    const auto tray = rig->container->resolve<Rv::UI::CaptureTrayIcon>();
    rig->module->Activate(Rv::Module::ActivationContext{Rv::Module::HiddenInTray});
    EXPECT_FALSE(rig->module->IsActivated()) << "the preset is activated from the event loop";
    // Waiting runs the event loop, without which the preset would never be activated. The
    // assertion is fatal because all that follows needs the active state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig->module->IsActivated(); }, WAIT_MS));
    EXPECT_FALSE(rig->Selector().IsVisible());
    ConfiguringPanelItem* panel = rig->Panel();
    // The panel exists even in a hidden start; it is just not visible. The null check comes first
    // because the pointer is used next.
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(rig->SceneItem<AreaInfoItem>()->isVisible());
    EXPECT_NE(tray->GetAttachedMenu(), nullptr) << "the configuring tray menu";
    // A block left behind would show here as a count above zero.
    EXPECT_EQ(rig->container->resolve<Rv::UI::CaptureTrayIconBlocker>()->GetBlockCount(), 0);
    EXPECT_TRUE(Action("ActionSelectCaptureArea")->isEnabled());
    EXPECT_TRUE(Action("ActionTrayStartRecordFromCapturing")->isEnabled());

    // The tray's own toggles work while nothing shows.
    const bool clicks = Cursor()->IsClicksHighlightEnabled();
    // The value is read beforehand and compared for change, so the test holds whichever way the
    // highlight is set at first.
    Action("ActionHighlightClicks")->trigger();
    EXPECT_NE(Cursor()->IsClicksHighlightEnabled(), clicks);
    // Using the tray's toggle must not send any request to the module's handler.
    EXPECT_TRUE(rig->handler.requests.empty());
}

// Guards against connections that pile up: a state activated twice must still answer one trigger
// with one signal.
TEST_F(ConfiguringState, EachActivationLinksTheStartActionAndHotkeyOnce)
{
    auto state = rig->factory->CreateConfiguring();
    QSignalSpy start(state.get(), &Configuring::StartCaptureRequested);
    QSignalSpy close(state.get(), &Configuring::CloseRequested);
    Action("ActionTrayStartRecordFromCapturing")->trigger();
    EXPECT_EQ(start.count(), 0) << "nothing is linked before the state is active";

    ASSERT_TRUE(state->ActivatePreset(*FixedConfiguration(AREA)));
    // The second activation, with the area moved by 10 pixels, is the point of the test. If it
    // linked the action again, the next trigger would raise the count to 2 instead of 1.
    ASSERT_TRUE(state->ActivatePreset(*FixedConfiguration(AREA.translated(10, 10))));
    Action("ActionTrayStartRecordFromCapturing")->trigger();
    EXPECT_EQ(start.count(), 1);
    // The manager's signal is emitted directly, so no key has to be pressed or grabbed; the key
    // sequence is empty and the hotkey is known by its id.
    emit rig->container->resolve<Rv::GlobalHotkeyManager>()->HotkeyTriggered(App::GlobalHotkey("captureStartStop", QKeySequence()));
    EXPECT_EQ(start.count(), 2);
    Action("ActionQuit")->trigger();
    Action("ActionBackToLauncher")->trigger();
    // Quit and back to launcher each ask for closing once, which makes two.
    EXPECT_EQ(close.count(), 2);

    state.reset();
    // The shared action outlives the state, so the state must take back what it set on it. An
    // unset property reads as an empty string.
    EXPECT_EQ(Action("ActionQuit")->property("state").toString(), QString());
    // Nothing is asserted after this: the trigger must simply not reach the destroyed state, which
    // a leftover connection would do.
    Action("ActionTrayStartRecordFromCapturing")->trigger();
}

// Cursor settings that keep what they hold for both highlights.
class RefusingCursorSettings : public Rv::CaptureCursorSettings
{
public:
    using Rv::CaptureCursorSettings::CaptureCursorSettings;
    // Swallows the new value, so a getter read afterwards still gives the old one. The other
    // setters work as in the base class.
    void SetClicksHighlightEnabled(bool) override {}
    void SetCursorHighlightEnabled(bool) override {}
};

// The program's capture settings with those cursor settings.
class RefusingSettings : public Rv::ICaptureSettingsController
{
public:
    // Shares ownership of both, so they live at least as long as this object.
    RefusingSettings(const std::shared_ptr<Rv::ICaptureSettingsController>& real,
                     const std::shared_ptr<Rv::CaptureCursorSettings>& cursor)
        : m_real(real)
        , m_cursor(cursor)
    {
    }
    std::shared_ptr<Rv::CaptureAudioSettings> GetAudioSettings() const override { return m_real->GetAudioSettings(); }
    // The one getter that does not forward to the real controller.
    std::shared_ptr<Rv::CaptureCursorSettings> GetCursorSettings() const override { return m_cursor; }
    std::shared_ptr<Rv::CaptureGeneralSettings> GetGeneralSettings() const override
    {
        return m_real->GetGeneralSettings();
    }
    std::shared_ptr<Rv::CaptureKeyboardSettings> GetKeyboardSettings() const override
    {
        return m_real->GetKeyboardSettings();
    }
    std::shared_ptr<Rv::CaptureVideoSettings> GetVideoSettings() const override { return m_real->GetVideoSettings(); }
    std::shared_ptr<Rv::CaptureWebCameraSettings> GetWebCameraSettings() const override
    {
        return m_real->GetWebCameraSettings();
    }
    std::shared_ptr<Rv::CaptureStreamingSettings> GetStreamingSettings() const override
    {
        return m_real->GetStreamingSettings();
    }
    // Comes from the real controller as a whole, so the refusing cursor settings have no part in
    // this result.
    Rv::CaptureSettings GetCaptureSettings() const override { return m_real->GetCaptureSettings(); }

private:
    std::shared_ptr<Rv::ICaptureSettingsController> m_real;
    std::shared_ptr<Rv::CaptureCursorSettings> m_cursor;
};

// A configuring state of the program's collaborators, with the given capture settings and
// global hotkey manager.
std::unique_ptr<Configuring> MakeState(ConfiguringRig& rig, const std::shared_ptr<Rv::ICaptureSettingsController>& settings,
                                       const std::shared_ptr<Rv::GlobalHotkeyManager>& hotkeys)
{
    Hypodermic::Container& c = *rig.container;
    // The arguments go by position and must follow the constructor's order. An exception from the
    // constructor passes on to the caller, and make_unique frees the memory.
    return std::make_unique<Configuring>(
        rig.factory->GetAreaSelector(), settings, c.resolve<App::ILinksManager>(), c.resolve<Rv::AudioController>(),
        c.resolve<Rv::PrivacyMonitor>(), c.resolve<Rv::IDeviceMonitor>(), hotkeys, c.resolve<Rv::HotkeySettings>(),
        c.resolve<Rv::Tracking::IStatisticsManager>(), c.resolve<Rv::Service::ScreenPrompt::IScreenPromptManager>(),
        c.resolve<Rv::IExternalStimulusHandler>(), c.resolve<App::ICustomizationManager>(),
        c.resolve<Rv::ProductSettings>(), c.resolve<App::ILookAndFeelManager>(), nullptr,
        rig.factory->GetActionsController(), c.resolve<Rv::UI::AudioComponentInstallHelper>(),
        c.resolve<Rv::UI::MainMenuBar>(), c.resolve<Rv::UI::CaptureDockMenu>(), c.resolve<Rv::UI::CaptureTrayIcon>(),
        c.resolve<Rv::UI::CaptureTrayIconBlocker>(), c.resolve<Rv::GlobalHotkeyGuard>(),
        c.resolve<Rv::UI::ParentProvider>(), c.resolve<Rv::IApplicationSettingsManager>(),
        c.resolve<Rv::ICursorPositionProvider>());
}

TEST_F(ConfiguringState, AHighlightTheSettingsRefuseIsTurnedBackOnThePanel)
{
    Hypodermic::Container& c = *rig->container;
    // Only the cursor settings are exchanged; the rest is the program's own, so a difference in
    // behaviour comes from the refusal.
    auto settings = std::make_shared<RefusingSettings>(
        c.resolve<Rv::ICaptureSettingsController>(),
        std::make_shared<RefusingCursorSettings>(c.resolve<Rv::IApplicationSettingsManager>()));
    const auto state = MakeState(*rig, settings, c.resolve<Rv::GlobalHotkeyManager>());
    ASSERT_TRUE(state->ActivatePreset(*FixedConfiguration(AREA)));
    for (const char* name : {"highlightClicksButton", "highlightCursorButton"})
    {
        SCOPED_TRACE(name);
        QAbstractButton* button = rig->PanelWidget(name);
        ASSERT_NE(button, nullptr);
        // Read before the click, because the click flips a checkable button by itself. The panel
        // has to notice that the setting did not follow and turn the button back.
        const bool held = button->isChecked();
        button->click();
        EXPECT_EQ(button->isChecked(), held) << "the panel shows what the settings hold";
    }
}

TEST_F(ConfiguringState, ANullRequiredCollaboratorFailsTheConstructionAndLeavesNothingBehind)
{
    // The hotkey manager is the null one; the settings are the real ones, so they cannot be the
    // cause of the exception.
    EXPECT_THROW(MakeState(*rig, rig->container->resolve<Rv::ICaptureSettingsController>(), nullptr), std::logic_error);
    // A failed construction must leave no panel in the scene and no state on the shared quit
    // action, as if it had never been tried.
    EXPECT_EQ(rig->Panel(), nullptr);
    EXPECT_EQ(Action("ActionQuit")->property("state").toString(), QString());
}
}
