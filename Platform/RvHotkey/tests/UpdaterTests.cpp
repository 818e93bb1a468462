/*
 * Runs the updater between a settings object and a hotkey manager and compares what the manager
 * holds with what was stored. One test looks at the state right after construction, the other at
 * each later change and at the silence after the updater is destroyed. The fixture creates no
 * updater, so each test decides when observation starts and ends.
 */
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/Hotkey/HotkeySettingsUpdater.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace Korvel;

// Reads the same portable format as the updater, so expected and registered sequences compare
// equal whatever the language of the system.
QKeySequence Keys(const char* text)
{
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

struct UpdaterFixture : testing::Test
{
    Testing::SettingsStores stores;
    std::shared_ptr<Rv::HotkeySettings> settings = std::make_shared<Rv::HotkeySettings>(stores.application);
    std::shared_ptr<Rv::GlobalHotkeyManager> manager = std::make_shared<Rv::GlobalHotkeyManager>();
};

TEST_F(UpdaterFixture, ConstructionRegistersTheStoredFastPresetsAndAppliesTheSwitch)
{
    settings->SetHotkeyForFastPreset("Capture-FullscreenSilentCapture<screen>(0)", "Ctrl+Shift+Alt+1");
    // A preset stored with an empty text must leave no entry, so the expected map holds only the
    // other preset.
    settings->SetHotkeyForFastPreset("Screenshot-Last", "");
    settings->EnableHotkeys(false);

    Rv::Hotkey::HotkeySettingsUpdater updater(settings, manager);
    const std::map<QString, QKeySequence> expected = {
        {"Capture-FullscreenSilentCapture<screen>(0)", Keys("Ctrl+Shift+Alt+1")}};
    EXPECT_EQ(manager->GetHotkeys(), expected);
    EXPECT_FALSE(manager->IsEnabled());

    // The updater already exists, so this change can reach the manager only through its callback.
    settings->EnableHotkeys(true);
    EXPECT_TRUE(manager->IsEnabled());
}

TEST_F(UpdaterFixture, EachChangedHotkeyIsRegisteredUnderItsIdentifierUntilTheUpdaterEnds)
{
    // Pairs an identifier with the setter that must feed it. The function type accepts member
    // function pointers as well as the lambda that fixes the preset's identifier.
    struct Case
    {
        QString id;
        std::function<void(Rv::HotkeySettings&, const std::string&)> set;
    };
    const Case cases[] = {
        {Rv::Hotkey::CAPTURE_START_STOP, &Rv::HotkeySettings::SetGlobalHotkeyStartStopCapture},
        {Rv::Hotkey::CAPTURE_PAUSE_RESUME, &Rv::HotkeySettings::SetGlobalHotkeyPauseResumeCapture},
        {Rv::Hotkey::TAKE_SCREENSHOT, &Rv::HotkeySettings::SetGlobalHotkeyTakeScreenshot},
        {Rv::Hotkey::STREAMING_START_STOP, &Rv::HotkeySettings::SetGlobalHotkeyStartStopStreaming},
        {Rv::Hotkey::SHOW_HIDE_OVERLAYS, &Rv::HotkeySettings::SetGlobalHotkeyShowHideOvelays},
        {"Record-Last", [](Rv::HotkeySettings& s, const std::string& text) { s.SetHotkeyForFastPreset("Record-Last", text); }},
    };
    {
        Rv::Hotkey::HotkeySettingsUpdater updater(settings, manager);
        for (const Case& check : cases)
        {
            SCOPED_TRACE(check.id.toStdString());
            check.set(*settings, "Ctrl+Alt+F11");
            EXPECT_EQ(manager->GetHotkey(check.id), Keys("Ctrl+Alt+F11"));
            // Clearing must leave no entry behind; the check for an empty map at the end relies on
            // it.
            check.set(*settings, "");
            EXPECT_TRUE(manager->GetHotkey(check.id).isEmpty());
        }
    }
    // The updater's block has ended, so this change must no longer reach the manager.
    settings->SetGlobalHotkeyStartStopCapture("Ctrl+Alt+F12");
    EXPECT_TRUE(manager->GetHotkeys().empty());
}
}
