#include "Korvel/App/GlobalHotkeyManager.h"
#include "Korvel/Testing/LogCapture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
using Korvel::App::GlobalHotkey;
using Korvel::App::GlobalHotkeyManager;

QKeySequence Keys(const char* text)
{
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

TEST(GlobalHotkeyManagerWithoutDisplay, WarnsOnceAndEveryRegisteredHotkeyIsASystemShortcut)
{
    Korvel::Testing::LogCapture log;
    GlobalHotkeyManager manager;
    manager.RegisterHotkey("captureStartStop", Keys("Ctrl+Shift+F10"));
    manager.RegisterHotkey("takeScreenshot", Keys("Ctrl+Shift+F8"));
    manager.RegisterHotkey("capturePauseResume", QKeySequence());

    EXPECT_EQ(log.Texts(google::GLOG_WARNING).size(), 1u);
    EXPECT_EQ(log.Count("no X11 display"), 1);
    const GlobalHotkeyManager::Collisions expected = {{Keys("Ctrl+Shift+F10"), GlobalHotkeyManager::SystemShortcut},
                                                      {Keys("Ctrl+Shift+F8"), GlobalHotkeyManager::SystemShortcut}};
    EXPECT_EQ(manager.CheckCollision(), expected);
    EXPECT_TRUE(manager.GetHotkey("capturePauseResume").isEmpty());

    // Duplicates of a request are told apart from system shortcuts; empty sequences never collide.
    const GlobalHotkeyManager::Collisions duplicates = {{Keys("Ctrl+Shift+F7"), GlobalHotkeyManager::UsedByAnotherHotkey},
                                                        {Keys("Ctrl+Shift+F6"), GlobalHotkeyManager::SystemShortcut}};
    EXPECT_EQ(manager.CheckCollision({{"a", Keys("Ctrl+Shift+F7")},
                                      {"b", Keys("Ctrl+Shift+F7")},
                                      {"c", Keys("Ctrl+Shift+F6")},
                                      {"d", QKeySequence()}}),
              duplicates);
}

TEST(GlobalHotkeyManagerWithoutDisplay, TriggerForTestsHonoursRegistrationEnablementAndSuspension)
{
    GlobalHotkeyManager manager;
    manager.RegisterHotkey("captureStartStop", Keys("Ctrl+Shift+F10"));
    QSignalSpy spy(&manager, &GlobalHotkeyManager::HotkeyTriggered);

    manager.TriggerForTests("captureStartStop");
    ASSERT_EQ(spy.count(), 1);
    const auto hotkey = spy.at(0).at(0).value<GlobalHotkey>();
    EXPECT_EQ(hotkey.GetId(), "captureStartStop");
    EXPECT_EQ(hotkey.GetKeySequence(), Keys("Ctrl+Shift+F10"));

    manager.TriggerForTests("takeScreenshot");
    manager.SetSuspended(true);
    manager.TriggerForTests("captureStartStop");
    manager.SetSuspended(false);
    manager.SetEnabled(false);
    manager.TriggerForTests("captureStartStop");
    EXPECT_EQ(spy.count(), 1);

    manager.SetEnabled(true);
    manager.TriggerForTests("captureStartStop");
    EXPECT_EQ(spy.count(), 2);

    manager.RegisterHotkey("captureStartStop", QKeySequence());
    manager.TriggerForTests("captureStartStop");
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(manager.GetHotkeys().empty());
}
}
