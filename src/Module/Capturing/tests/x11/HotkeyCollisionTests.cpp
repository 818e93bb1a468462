// Hotkey collisions on a real X server: another client holds the start/stop hotkey's keys.

#include "Support/AlertRecorder.h"
#include "Support/LinkRecorder.h"

#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/Module/Capturing/HotkeyCollisions.h"
#include "Korvel/Testing/HotkeyX11.h"
#include "ParentProvider/ParentProvider.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::Module::Capturing::HotkeyCollisions;
using Korvel::Testing::AlertRecorder;

// GoogleTest builds a new fixture for each test, so registered hotkeys, foreign grabs and opened
// links start afresh; a test must make any foreign grab before it calls RegisterStartStop.
class HotkeyCollisionsTest : public testing::Test
{
protected:
    // Ctrl+Shift+F10 becomes the start/stop hotkey.
    void RegisterStartStop()
    {
        m_hotkeys->RegisterHotkey(Korvel::Rv::Hotkey::CAPTURE_START_STOP,
                                  QKeySequence(QStringLiteral("Ctrl+Shift+F10")));
    }

    // A new checker on each call, so a repeated check shares only the hotkeys, links and parents
    // with the one before.
    bool Check() { return HotkeyCollisions(m_hotkeys, m_links.links, m_parents).Check(); }

    Korvel::Testing::ForeignX11Client m_foreign;
    std::shared_ptr<Korvel::Rv::GlobalHotkeyManager> m_hotkeys = std::make_shared<Korvel::Rv::GlobalHotkeyManager>();
    Korvel::Testing::LinkRecorder m_links;
    std::shared_ptr<Korvel::Rv::UI::ParentProvider> m_parents = std::make_shared<Korvel::Rv::UI::ParentProvider>();
};

TEST_F(HotkeyCollisionsTest, AFreeHotkeyAsksNothing)
{
    RegisterStartStop();
    // This answer makes Check return false when an alert does appear, as the next test shows, so a
    // true result here also speaks against one.
    AlertRecorder alerts(QStringLiteral("Change Shortcuts"));
    EXPECT_TRUE(Check());
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(HotkeyCollisionsTest, AHotkeyHeldByAnotherProgramAsksTheUser)
{
    // The second client takes the keys before this program asks for them.
    ASSERT_TRUE(m_foreign.Grab(XK_F10, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT));
    RegisterStartStop();
    {
        // The block ends this recorder's life before the next one is built, so each check gets its
        // own answer and its own list of alerts.
        AlertRecorder alerts(QStringLiteral("Continue"));
        EXPECT_TRUE(Check());
        // Stops the test here unless there is exactly one alert, since the lines below read
        // element 0.
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].level, 0);
        EXPECT_TRUE(
            alerts.alerts[0].text.startsWith("You have set a custom keyboard shortcut that is already registered"));
        EXPECT_EQ(alerts.alerts[0].customButtons, (QStringList{"Continue", "Change Shortcuts"}));
        EXPECT_TRUE(m_links.opened.isEmpty());
    }
    AlertRecorder alerts(QStringLiteral("Change Shortcuts"));
    EXPECT_FALSE(Check());
    EXPECT_EQ(m_links.opened, Korvel::Testing::LinkRecorder::AsOpened({"rvm://ShowSettingsDialog/Shortcuts"}));
}
}
