/*
 * Checks that the tooltip of the start button follows the start/stop hotkey in the settings, from
 * the moment the observer is given a panel. The tooltip is compared directly after each change,
 * with no event loop in between, so the observer has to react within the setter call. An empty
 * hotkey leaves empty brackets.
 */
#include "ObserverRig.h"

#include "Observers/HotkeySettingsObserver.h"

#include <gtest/gtest.h>

using Korvel::Rv::Module::Capturing::HotkeySettingsObserver;

namespace
{
class HotkeyText : public testing::Test, public Korvel::Testing::PanelRig
{
protected:
    QString StartTip() const { return Find<QWidget>("startCaptureButton")->toolTip(); }
};

TEST_F(HotkeyText, TheStartStopHotkeyIsShownAtOnceAndAfterEveryChange)
{
    settings.hotkeys->SetGlobalHotkeyStartStopCapture("Ctrl+Shift+2");
    HotkeySettingsObserver observer(settings.hotkeys);
    EXPECT_EQ(StartTip(), "Start Capture ()") << "no panel yet";
    observer.SetConfiguringPanel(panel);
    EXPECT_EQ(StartTip(), "Start Capture (Ctrl+Shift+2)");

    settings.hotkeys->SetGlobalHotkeyStartStopCapture("Alt+F5");
    EXPECT_EQ(StartTip(), "Start Capture (Alt+F5)");
    EXPECT_TRUE(Korvel::Testing::ReadStoreFile(stores.applicationName).contains("Alt+F5")) << "it is in the file";
    settings.hotkeys->SetGlobalHotkeyTakeScreenshot("Alt+F6");
    EXPECT_EQ(StartTip(), "Start Capture (Alt+F5)") << "other hotkeys do not touch it";
    settings.hotkeys->SetGlobalHotkeyStartStopCapture("");
    EXPECT_EQ(StartTip(), "Start Capture ()");
}

TEST_F(HotkeyText, APanelOrObserverThatIsGoneIsLeftAlone)
{
    auto observer = std::make_unique<HotkeySettingsObserver>(settings.hotkeys);
    observer->SetConfiguringPanel(panel);
    // The F7 change reaches an observer whose panel is gone, the F8 change comes after the
    // observer itself is gone; neither may touch a freed object.
    delete panel;
    panel = nullptr;
    settings.hotkeys->SetGlobalHotkeyStartStopCapture("Alt+F7");
    observer.reset();
    settings.hotkeys->SetGlobalHotkeyStartStopCapture("Alt+F8");
    EXPECT_THROW(HotkeySettingsObserver(nullptr), std::logic_error);
}
}
