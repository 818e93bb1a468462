/*
 * Runs GlobalHotkeyManager without an X11 display, so presses are made through TriggerForTests and
 * observed by a QSignalSpy on HotkeyTriggered. The tests cover the warning and the collision
 * report, then the registered, suspended and enabled gates, then presses made during modal states.
 * For the last, MODAL_STATES supplies functions that enter a state, call back from within it and
 * leave it again before they return.
 */
#include "Korvel/App/GlobalHotkeyManager.h"
#include "Korvel/Testing/LogCapture.h"

#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace
{
using Korvel::App::GlobalHotkey;
using Korvel::App::GlobalHotkeyManager;

// Portable text is parsed the same way in every locale, so "Ctrl" and "Shift" need no translation.
QKeySequence Keys(const char* text)
{
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

TEST(GlobalHotkeyManagerWithoutDisplay, WarnsOnceAndEveryRegisteredHotkeyIsASystemShortcut)
{
    // The capture must exist before the manager, so that a warning logged by the constructor is
    // counted too.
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
    // The list passed in is checked instead of the registered hotkeys, so F10 and F8 are absent
    // from the answer. "a" and "b" share F7 and give one entry between them.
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

    // Each of these three presses is stopped by a different gate: an id that was never registered,
    // suspension, then disabling. Suspension is lifted before disabling, so the last press tests
    // the enabled flag alone.
    manager.TriggerForTests("takeScreenshot");
    manager.SetSuspended(true);
    manager.TriggerForTests("captureStartStop");
    manager.SetSuspended(false);
    manager.SetEnabled(false);
    manager.TriggerForTests("captureStartStop");
    EXPECT_EQ(spy.count(), 1);

    manager.SetEnabled(true);
    // The count goes from 1 to 2, not further, so the presses refused above were not queued.
    manager.TriggerForTests("captureStartStop");
    EXPECT_EQ(spy.count(), 2);

    // Registering a known id with an empty sequence removes the hotkey.
    manager.RegisterHotkey("captureStartStop", QKeySequence());
    manager.TriggerForTests("captureStartStop");
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(manager.GetHotkeys().empty());
}

// Each modal state runs `inside` from within its own loop (or while it is shown) and then ends.
struct ModalStateCase
{
    const char* name;
    // Must call `inside` before it returns, because the callback captures the test's locals by
    // reference and its effect is checked right afterwards.
    std::function<void(const std::function<void()>& inside)> run;
};

void InsideEventOfTheProgramLoop(const std::function<void()>& body)
{
    // quit() has no effect on a loop that is not yet running, so the body is posted with a zero
    // timer and runs as the first level of event handling.
    QEventLoop program;
    QTimer::singleShot(0, &program, [&] {
        body();
        program.quit();
    });
    program.exec();
}

const ModalStateCase MODAL_STATES[] = {
    {"a message box run by exec",
     [](const std::function<void()>& inside) {
         QMessageBox box(QMessageBox::Information, "Lumetra", "No camera found.", QMessageBox::Ok);
         // exec() blocks until the box is closed, so the callback has to be scheduled beforehand.
         QTimer::singleShot(0, &box, [&] {
             inside();
             box.done(QMessageBox::Ok);
         });
         box.exec();
     }},
    {"a dialog opened window-modal",
     [](const std::function<void()>& inside) {
         QWidget window;
         window.show();
         QDialog dialog(&window);
         // open() returns at once, so here the press comes while a modal dialog is visible but no
         // nested loop runs.
         dialog.open();
         inside();
         dialog.reject();
     }},
    {"a menu run by exec",
     [](const std::function<void()>& inside) {
         QMenu menu;
         menu.addAction("Record");
         QTimer::singleShot(0, &menu, [&] {
             inside();
             menu.close();
         });
         menu.exec(QPoint(10, 10));
     }},
    {"a wait loop inside an event of the program's loop",
     [](const std::function<void()>& inside) {
         // The outer loop plays the program's own, which makes `wait` a second, nested level.
         InsideEventOfTheProgramLoop([&] {
             QEventLoop wait;
             QTimer::singleShot(0, &wait, [&] {
                 inside();
                 wait.quit();
             });
             wait.exec();
         });
     }},
};

TEST(GlobalHotkeyManagerWithoutDisplay, AHotkeyDoesNothingInsideAnyModalStateAndWorksOnceItHasEnded)
{
    for (const ModalStateCase& state : MODAL_STATES)
    {
        SCOPED_TRACE(state.name);
        GlobalHotkeyManager manager;
        manager.RegisterHotkey("captureStartStop", Keys("Ctrl+Shift+F10"));
        QSignalSpy spy(&manager, &GlobalHotkeyManager::HotkeyTriggered);
        bool ranInside = false;

        state.run([&] {
            ranInside = true;
            manager.TriggerForTests("captureStartStop");
        });

        // Without this check, a callback that never ran would also give a count of 0 and pass.
        ASSERT_TRUE(ranInside);
        EXPECT_EQ(spy.count(), 0) << "the press is dropped, not held for later";
        // One loop level alone does not block a hotkey. A final count of 1 also shows that the
        // earlier press was not delivered late.
        InsideEventOfTheProgramLoop([&] { manager.TriggerForTests("captureStartStop"); });
        EXPECT_EQ(spy.count(), 1);
    }
}
}
