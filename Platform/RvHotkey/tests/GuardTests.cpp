/*
 * Checks the guard against an X server from two sides: a foreign client tries to take the chord to
 * see whether the program holds it, and injected key presses show whether the hotkey fires. The
 * fixture registers one chord, and the tests then move the lock count and look at the grab. An X
 * display that accepts injected input is needed, otherwise SetUp fails.
 */
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Testing/HotkeyX11.h"
#include "Korvel/Testing/LogCapture.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace
{
using namespace Korvel;
using Testing::PressChord;
using Testing::Settle;
using Testing::WaitUntil;

// Alt is normally Mod1 in X11. The mask and XK_q must match the chord registered in SetUp, or
// Grabbed would test another one.
constexpr std::uint16_t CtrlShiftAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1;

struct GuardFixture : testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(injector.Available());
        manager->RegisterHotkey(Rv::Hotkey::CAPTURE_START_STOP,
                                QKeySequence::fromString("Ctrl+Shift+Alt+Q", QKeySequence::PortableText));
    }

    // Whether the program's grab of the chord is in place: then no other client can take it.
    bool Grabbed()
    {
        const bool taken = foreign.Grab(XK_q, CtrlShiftAlt);
        // Gives the chord back after a successful attempt; a foreign client that kept it would
        // stop the program from grabbing it later in the test.
        foreign.UngrabAll();
        return !taken;
    }

    int Presses()
    {
        const int before = spy.count();
        PressChord(injector, {XK_Control_L, XK_Shift_L, XK_Alt_L}, XK_q);
        // Waits for the first trigger or the time limit; the settling afterwards gives a surplus
        // trigger time to show up in the count.
        WaitUntil([&] { return spy.count() > before; }, 1000);
        Settle(100);
        return spy.count() - before;
    }

    Testing::SettingsStores stores;
    std::shared_ptr<Rv::HotkeySettings> settings = std::make_shared<Rv::HotkeySettings>(stores.application);
    std::shared_ptr<Rv::GlobalHotkeyManager> manager = std::make_shared<Rv::GlobalHotkeyManager>();
    Rv::GlobalHotkeyGuard guard{manager, settings};
    // Declared after manager, because members are initialized in this order and the spy connects
    // to the finished object.
    QSignalSpy spy{manager.get(), &Rv::GlobalHotkeyManager::HotkeyTriggered};
    Native::Testing::XTestInjector injector;
    Testing::ForeignX11Client foreign;
};

TEST_F(GuardFixture, TheFirstLockReleasesTheKeysAndTheLastUnlockGrabsThemAgain)
{
    ASSERT_TRUE(Grabbed());
    guard.Lock();
    guard.Lock();
    EXPECT_TRUE(guard.IsLocked());
    EXPECT_FALSE(Grabbed());
    EXPECT_EQ(Presses(), 0);
    manager->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
    EXPECT_EQ(spy.count(), 0);

    guard.Unlock();
    EXPECT_TRUE(guard.IsLocked());
    EXPECT_FALSE(Grabbed());

    guard.Unlock();
    EXPECT_FALSE(guard.IsLocked());
    EXPECT_TRUE(Grabbed());
    EXPECT_EQ(Presses(), 1);
}

TEST_F(GuardFixture, AnUnbalancedUnlockIsLoggedAndChangesNothing)
{
    Testing::LogCapture log;
    guard.Unlock();
    EXPECT_EQ(log.Count("Inconsistent Lock/Unlock calls"), 1);
    EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 1u);
    EXPECT_FALSE(guard.IsLocked());
    EXPECT_TRUE(Grabbed());

    // The count did not go below zero: one Lock locks again.
    guard.Lock();
    EXPECT_FALSE(Grabbed());
    guard.Unlock();
    EXPECT_TRUE(Grabbed());
}

TEST_F(GuardFixture, TheLastUnlockLeavesTheKeysFreeWhileHotkeysAreSwitchedOff)
{
    guard.Lock();
    // No updater is connected here, so this changes only the settings; the manager learns of it at
    // the last Unlock. The second half needs its own Lock and Unlock for the same reason.
    settings->EnableHotkeys(false);
    guard.Unlock();
    EXPECT_FALSE(manager->IsEnabled());
    EXPECT_FALSE(Grabbed());

    settings->EnableHotkeys(true);
    guard.Lock();
    guard.Unlock();
    EXPECT_TRUE(Grabbed());
}
}
