#include "Native/InputHub.h"
#include "Native/KeyTranslator.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/Testing/XTestInjector.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <mutex>

using Native::InputEvent;

TEST(InputHub, RawKeysAndButtonsFromXTest)
{
    if (!Native::Testing::XServerFixture::DisplayAvailable())
        GTEST_SKIP() << "no X server";
    std::mutex mutex;
    std::vector<InputEvent> events;
    auto subscription = Native::InputHub::Instance().Subscribe(true, true, [&](const InputEvent& event) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
    });
    ASSERT_TRUE(subscription);
    EXPECT_TRUE(Native::InputHub::Instance().IsRunning());

    Native::Testing::XTestInjector injector;
    injector.KeyDown(XKB_KEY_Shift_L);
    injector.KeyDown(XKB_KEY_a);
    injector.KeyUp(XKB_KEY_a);
    injector.KeyUp(XKB_KEY_Shift_L);
    for (int button : {1, 2, 3, 9})
    {
        injector.ButtonDown(button);
        injector.ButtonUp(button);
    }
    injector.ButtonDown(4); // a wheel step is not a click
    injector.ButtonUp(4);
    injector.Sync();

    auto count = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return events.size();
    };
    ASSERT_TRUE(WaitFor([&] { return count() >= 10; }));
    subscription.reset();
    EXPECT_FALSE(Native::InputHub::Instance().IsRunning());

    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0].type, InputEvent::Type::KeyPress);
    EXPECT_EQ(events[0].key, Qt::Key_A);
    EXPECT_EQ(events[0].text, QString("A"));
    EXPECT_EQ(events[0].modifiers, Qt::ShiftModifier);
    EXPECT_EQ(events[1].type, InputEvent::Type::KeyRelease);
    const Qt::MouseButton expected[] = {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton, Qt::MiddleButton};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(events[2 + 2 * i].type, InputEvent::Type::ButtonPress);
        EXPECT_EQ(events[2 + 2 * i].button, expected[i]);
        EXPECT_EQ(events[3 + 2 * i].type, InputEvent::Type::ButtonRelease);
    }
}

TEST(KeyTranslator, KeysymTable)
{
    bool keypad = false;
    EXPECT_EQ(Native::QtKeyFromKeysym(XKB_KEY_a), Qt::Key_A);
    EXPECT_EQ(Native::QtKeyFromKeysym(XKB_KEY_F12), Qt::Key_F12);
    EXPECT_EQ(Native::QtKeyFromKeysym(XKB_KEY_Prior), Qt::Key_PageUp);
    EXPECT_EQ(Native::QtKeyFromKeysym(XKB_KEY_ISO_Left_Tab), Qt::Key_Backtab);
    EXPECT_EQ(Native::QtKeyFromKeysym(XKB_KEY_Super_L), Qt::Key_Meta);
    EXPECT_EQ(Native::QtKeyFromKeysym(XKB_KEY_Cyrillic_a), 0x410);
    EXPECT_EQ(Native::QtKeyFromKeysym(XKB_KEY_KP_5, &keypad), Qt::Key_5);
    EXPECT_TRUE(keypad);
    EXPECT_EQ(Native::QtKeyFromKeysym(XKB_KEY_VoidSymbol), Qt::Key_unknown);
    EXPECT_TRUE(Native::IsModifierKeysym(XKB_KEY_Control_R));
    EXPECT_FALSE(Native::IsModifierKeysym(XKB_KEY_a));
}
