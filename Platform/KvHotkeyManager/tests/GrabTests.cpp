#include "Korvel/App/GlobalHotkeyManager.h"
#include "Korvel/Testing/HotkeyX11.h"

#include <QSignalSpy>
#include <QWidget>
#include <QX11Info>

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace
{
using Korvel::App::GlobalHotkey;
using Korvel::App::GlobalHotkeyManager;
using Korvel::Testing::PressChord;
using Korvel::Testing::Settle;
using Korvel::Testing::WaitUntil;
using Collisions = GlobalHotkeyManager::Collisions;

constexpr std::uint16_t CtrlShiftAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1;

QKeySequence Keys(const char* text)
{
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

struct GrabFixture : testing::Test
{
    void SetUp() override { ASSERT_TRUE(injector.Available()); }

    void PressCtrlShiftAlt(std::uint32_t key, int holdMilliseconds = 0)
    {
        PressChord(injector, {XK_Control_L, XK_Shift_L, XK_Alt_L}, key, holdMilliseconds);
    }

    Native::Testing::XTestInjector injector;
    Korvel::Testing::ForeignX11Client foreign;
};

TEST_F(GrabFixture, AGrabbedChordTriggersOncePerPressWhateverTheLockKeys)
{
    GlobalHotkeyManager manager;
    manager.RegisterHotkey("captureStartStop", Keys("Ctrl+Shift+Alt+J"));
    EXPECT_TRUE(manager.CheckCollision().empty());
    QSignalSpy spy(&manager, &GlobalHotkeyManager::HotkeyTriggered);

    // Held down past the auto-repeat delay: one trigger.
    PressCtrlShiftAlt(XK_j, 1000);
    ASSERT_TRUE(WaitUntil([&] { return spy.count() >= 1; }));
    Settle();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<GlobalHotkey>().GetId(), "captureStartStop");

    PressCtrlShiftAlt(XK_j);
    ASSERT_TRUE(WaitUntil([&] { return spy.count() >= 2; }));

    // With Caps Lock on the chord still arrives.
    injector.KeyDown(XK_Caps_Lock);
    injector.KeyUp(XK_Caps_Lock);
    PressCtrlShiftAlt(XK_j);
    const bool arrivedWithCapsLock = WaitUntil([&] { return spy.count() >= 3; });
    injector.KeyDown(XK_Caps_Lock);
    injector.KeyUp(XK_Caps_Lock);
    injector.Sync();
    EXPECT_TRUE(arrivedWithCapsLock);

    // The key without its modifiers is not the hotkey.
    PressChord(injector, {}, XK_j);
    Settle();
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(GrabFixture, AChordAnotherClientHoldsIsASystemShortcutUntilItIsFree)
{
    ASSERT_TRUE(foreign.Grab(XK_k, CtrlShiftAlt));
    GlobalHotkeyManager manager;
    const QKeySequence held = Keys("Ctrl+Shift+Alt+K");
    manager.RegisterHotkey("takeScreenshot", held);
    manager.RegisterHotkey("capturePauseResume", Keys("Ctrl+Shift+Alt+L"));
    QSignalSpy spy(&manager, &GlobalHotkeyManager::HotkeyTriggered);

    EXPECT_EQ(manager.CheckCollision(), (Collisions{{held, GlobalHotkeyManager::SystemShortcut}}));
    // Tried on the server together, each chord answers for itself (the held one in the middle),
    // and the trial grabs are gone afterwards.
    EXPECT_EQ(manager.CheckCollision({{"a", Keys("Ctrl+Shift+Alt+M")},
                                      {"takeScreenshot", held},
                                      {"z", Keys("Ctrl+Shift+Alt+Q")}}),
              (Collisions{{held, GlobalHotkeyManager::SystemShortcut}}));
    EXPECT_TRUE(foreign.Grab(XK_m, CtrlShiftAlt));
    EXPECT_TRUE(foreign.Grab(XK_q, CtrlShiftAlt));
    PressCtrlShiftAlt(XK_k);
    Settle();
    EXPECT_EQ(spy.count(), 0);

    // Registering again tries the grab again.
    foreign.UngrabAll();
    manager.RegisterHotkey("takeScreenshot", held);
    EXPECT_TRUE(manager.CheckCollision().empty());
    PressCtrlShiftAlt(XK_k);
    EXPECT_TRUE(WaitUntil([&] { return spy.count() == 1; }));
}

TEST_F(GrabFixture, SequencesOfOtherHotkeysAreUsedByAnotherHotkeyAndOwnGrabsNeverCollide)
{
    GlobalHotkeyManager manager;
    const QKeySequence preset = Keys("Ctrl+Shift+Alt+N");
    const QKeySequence twice = Keys("Ctrl+Shift+Alt+O");
    manager.RegisterHotkey("preset", preset);

    struct Case
    {
        const char* name;
        std::map<QString, QKeySequence> request;
        Collisions expected;
    };
    const Case cases[] = {
        {"duplicates of the request", {{"a", twice}, {"b", twice}, {"c", QKeySequence()}},
         {{twice, GlobalHotkeyManager::UsedByAnotherHotkey}}},
        {"held by a registered hotkey the request does not name", {{"a", preset}},
         {{preset, GlobalHotkeyManager::UsedByAnotherHotkey}}},
        {"the registered hotkey itself", {{"preset", preset}}, {}},
        {"a free chord", {{"a", twice}}, {}},
    };
    for (const bool suspended : {false, true})
    {
        manager.SetSuspended(suspended);
        for (const Case& check : cases)
        {
            SCOPED_TRACE(std::string(check.name) + (suspended ? ", suspended" : ""));
            EXPECT_EQ(manager.CheckCollision(check.request), check.expected);
        }
        EXPECT_TRUE(manager.CheckCollision().empty());
    }
}

TEST_F(GrabFixture, DisablingReleasesTheGrabAndSilencesTheChord)
{
    GlobalHotkeyManager manager;
    manager.RegisterHotkey("captureStartStop", Keys("Ctrl+Shift+Alt+P"));
    QSignalSpy spy(&manager, &GlobalHotkeyManager::HotkeyTriggered);

    manager.SetEnabled(false);
    EXPECT_TRUE(foreign.Grab(XK_p, CtrlShiftAlt));
    foreign.UngrabAll();
    PressCtrlShiftAlt(XK_p);
    Settle();
    EXPECT_EQ(spy.count(), 0);

    manager.SetEnabled(true);
    EXPECT_FALSE(foreign.Grab(XK_p, CtrlShiftAlt));
    PressCtrlShiftAlt(XK_p);
    EXPECT_TRUE(WaitUntil([&] { return spy.count() == 1; }));
}

TEST_F(GrabFixture, APressReadWhileTheGrabsChangeIsStillHandled)
{
    GlobalHotkeyManager manager;
    manager.RegisterHotkey("captureStartStop", Keys("Ctrl+Shift+Alt+Q"));
    QSignalSpy spy(&manager, &GlobalHotkeyManager::HotkeyTriggered);

    // The server has sent the press (the injector's sync comes back after it), but the event loop
    // has not run: the round trip of the next grab reads it from the socket along with its reply.
    PressCtrlShiftAlt(XK_q);
    manager.RegisterHotkey("takeScreenshot", Keys("Ctrl+Shift+Alt+R"));
    ASSERT_TRUE(WaitUntil([&] { return spy.count() == 1; }));
    EXPECT_EQ(spy.at(0).at(0).value<GlobalHotkey>().GetId(), "captureStartStop");
}

// A window a hotkey brings forward takes the focus from the window another program has just been
// given, though the application's own connection never saw the press: the focus is asked for with
// the press's time, not the time of the application's last input before it.
TEST_F(GrabFixture, AWindowAHotkeyActivatesTakesTheFocusFromAWindowFocusedSinceTheLastInput)
{
    QWidget window;
    window.setGeometry(10, 10, 60, 40);
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible() && window.windowHandle()->isExposed(); }));

    // The application's last input long ago; since then another program's window took the focus.
    QX11Info::setAppTime(1);
    QX11Info::setAppUserTime(1);
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    const xcb_window_t focused = xcb_generate_id(other);
    xcb_create_window(other, XCB_COPY_FROM_PARENT, focused, root, 100, 100, 40, 40, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(other, focused);
    xcb_set_input_focus(other, XCB_INPUT_FOCUS_PARENT, focused, XCB_CURRENT_TIME);
    const auto focusNow = [&] {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr);
        const xcb_window_t window = reply ? reply->focus : 0;
        free(reply);
        return window;
    };
    ASSERT_EQ(focusNow(), focused);

    GlobalHotkeyManager manager;
    manager.RegisterHotkey("captureStartStop", Keys("Ctrl+Shift+Alt+K"));
    QObject::connect(&manager, &GlobalHotkeyManager::HotkeyTriggered, &window, [&] { window.activateWindow(); });
    QSignalSpy spy(&manager, &GlobalHotkeyManager::HotkeyTriggered);
    PressCtrlShiftAlt(XK_k);
    ASSERT_TRUE(WaitUntil([&] { return spy.count() == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return focusNow() == static_cast<xcb_window_t>(window.winId()); }))
        << "the focus stayed with the other program's window";
    xcb_disconnect(other);
}
}
