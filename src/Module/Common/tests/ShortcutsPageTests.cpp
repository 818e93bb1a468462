/*
 * Drives the settings dialog's Shortcuts page with key events injected into the X server, and
 * checks the page's marks and texts, the hotkey settings and the bytes of the store file. The
 * fixture first stores three known combinations. A test then opens the page through OnShortcuts,
 * records new chords with a click and a key press, and leaves through a dialog button or stays on
 * the page. What reached the settings or the file is checked after the dialog has closed, and one
 * test goes on to press the stored chord and listen to the hotkey manager.
 */
#include "PagesTestSupport.h"

#include "Korvel/App/HotkeyRecordButton.h"
#include "Korvel/Rv/CapturePresetId.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/Hotkey/HotkeySettingsUpdater.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/IUserSettingsController.h"
#include "Korvel/Testing/HotkeyX11.h"
#include "Korvel/Util/WidgetStyle.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>

#include <X11/keysym.h>

namespace
{
using namespace CommonModuleTesting;
using Korvel::App::HotkeyRecordButton;

const QString START_KEY = "Settings/Hotkey/GlobalHotkeyStartStopCapture";
const QString PAUSE_KEY = "Settings/Hotkey/GlobalHotkeyPauseResumeCapture";
const QString SCREENSHOT_KEY = "Settings/Hotkey/GlobalHotkeyTakeScreenshot";
const QString ENABLED_KEY = "Settings/Hotkey/HotkeysEnabled";

class ShortcutsPage : public SettingsPageRun
{
protected:
    // Leaves the store file in a known state before a test opens the page. The base set-up comes
    // first because the container is used right after it. A failed assertion here makes GoogleTest
    // skip the test body, so no test runs without a working injector.
    void SetUp() override
    {
        SettingsPageRun::SetUp();
        ASSERT_TRUE(injector.Available());
        hotkeys = container->resolve<Rv::IUserSettingsController>()->GetHotkeySettings();
        manager = container->resolve<Rv::GlobalHotkeyManager>();
        updater = container->resolve<Rv::Hotkey::HotkeySettingsUpdater>();
        // Three different combinations, so no button starts out marked as a collision. The tests
        // count on these values: Ctrl+Shift+F10 is the chord that later has to stop firing, and
        // the one the duplicate test records a second time.
        hotkeys->SetGlobalHotkeyStartStopCapture("Ctrl+Shift+F10");
        hotkeys->SetGlobalHotkeyPauseResumeCapture("Ctrl+Shift+F9");
        hotkeys->SetGlobalHotkeyTakeScreenshot("Ctrl+Shift+F8");
        hotkeys->EnableHotkeys(true);
        // The start values must be in the file before a test copies its bytes. A write arriving
        // later would look like a change made by a cancelled dialog.
        ASSERT_TRUE(StoreHolds(ApplicationStoreFile(), {{START_KEY, "Ctrl+Shift+F10"}, {ENABLED_KEY, "true"}}));
    }

    // Runs the callback only once the dialog's window is active, because injected keys go to
    // whichever window has the focus. The assertion leaves just the inner lambda, so on a timeout
    // the callback is skipped and the test carries on after OnPage.
    void OnShortcuts(const std::function<void(Rv::UI::SettingsDialog*, QWidget*)>& whileShown)
    {
        OnPage(Rv::UI::Shortcuts, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, WAIT_MS));
            whileShown(dialog, page);
        });
    }

    // Starts recording on the button with a click and presses the chord through XTest.
    void Record(HotkeyRecordButton* button, std::initializer_list<std::uint32_t> modifiers, std::uint32_t key)
    {
        // The chord may be sent only while the button records; before that it would be ordinary
        // input to the page. If recording does not start, the assertion returns from Record alone
        // and the calling test continues.
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->IsRecording(); }, WAIT_MS));
        // Created after recording began and before the keys are pressed, so the signal can be
        // neither missed nor left over from an earlier recording.
        QSignalSpy ended(button, &HotkeyRecordButton::RecordingStoped);
        Testing::PressChord(injector, modifiers, key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, WAIT_MS)) << "the recording did not end";
    }

    static HotkeyRecordButton* Button(QWidget* page, const char* name) { return Child<HotkeyRecordButton>(page, name); }

    Native::Testing::XTestInjector injector;
    std::shared_ptr<Rv::HotkeySettings> hotkeys;
    std::shared_ptr<Rv::GlobalHotkeyManager> manager;
    std::shared_ptr<Rv::Hotkey::HotkeySettingsUpdater> updater;
};

// A combination without a modifier shows the invalid text in place of the instructions while it
// is recorded; ending the recording shows the instructions again and keeps the hotkey.
TEST_F(ShortcutsPage, ACombinationWithoutModifierIsShownAsInvalid)
{
    OnShortcuts([&](Rv::UI::SettingsDialog*, QWidget* page) {
        HotkeyRecordButton* button = Button(page, "startStopHotkey");
        // Recording is started by hand here because Record waits for the end of a recording, and
        // this test has to look at the page in the middle of one.
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->IsRecording(); }, WAIT_MS));
        // The key is held down with no modifier while the labels are checked, and Sync comes
        // before the wait so that the press has gone out to the X server.
        injector.KeyDown(XK_a);
        injector.Sync();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Child<QLabel>(page, "hotkeyConflictLabel")->isVisible(); }, WAIT_MS));
        EXPECT_FALSE(Child<QLabel>(page, "title")->isVisible());
        // The letter is released first, so that Escape arrives as a chord of its own. Escape ends
        // the recording without taking a combination over, which is why the button still holds
        // Ctrl+Shift+F10 from SetUp.
        injector.KeyUp(XK_a);
        Testing::PressChord(injector, {}, XK_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button->IsRecording(); }, WAIT_MS));
        EXPECT_TRUE(Child<QLabel>(page, "title")->isVisible());
        EXPECT_FALSE(Child<QLabel>(page, "hotkeyConflictLabel")->isVisible());
        EXPECT_EQ(button->GetHotkey(), QKeySequence("Ctrl+Shift+F10"));
    });
}

// Every control changed: Cancel leaves the store file as it was (also after Reset to Default);
// OK stores the hotkeys in portable form, the preset's hotkey and the switch, and afterwards the
// new start/stop hotkey fires while the old one does not.
TEST_F(ShortcutsPage, OkStoresTheRecordedHotkeysWhichThenFire)
{
    // The old chord is registered so that its silence at the end means something. Without this
    // step it might never have fired in the first place.
    manager->RegisterHotkey(Rv::Hotkey::CAPTURE_START_STOP, QKeySequence("Ctrl+Shift+F10"));
    // The preset's id serves twice: as the object name of its record button and as the key for
    // reading its hotkey back from the settings.
    const QString preset = QString::fromStdString(Rv::CapturePresetId::FULLSCREEN_RECORD);
    auto editEverything = [&](QWidget* page) {
        Record(Button(page, "startStopHotkey"), {XK_Control_L, XK_Shift_L}, XK_F2);
        Record(Button(page, "pauseResumeHotkey"), {XK_Control_L, XK_Shift_L}, XK_F3);
        Record(Button(page, "screenshotHotkey"), {XK_Control_L, XK_Shift_L}, XK_F4);
        // The temporary byte array lives until the end of the full expression, so the pointer from
        // constData stays valid during the lookup.
        Record(Child<HotkeyRecordButton>(page, preset.toUtf8().constData()), {XK_Control_L, XK_Alt_L}, XK_j);
    };
    const QByteArray before = ApplicationStoreFileBytes();
    OnShortcuts([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        editEverything(page);
        // A click on the label checks the box, which disables the list of hotkeys. Reset still
        // works in that state: it puts the start/stop button back to its default and leaves the
        // box checked.
        QTest::mouseClick(Child<QLabel>(page, "disableHotkeysLabel"), Qt::LeftButton);
        EXPECT_FALSE(Child<QScrollArea>(page, "hotkeysList")->isEnabled());
        QTest::mouseClick(Child<QPushButton>(page, "resetButton"), Qt::LeftButton);
        EXPECT_EQ(Button(page, "startStopHotkey")->GetHotkey().toString(QKeySequence::PortableText),
                  QString::fromStdString(Rv::HotkeySettings::GetDefaulGlobalStartStopCaptureHotkey()));
        EXPECT_TRUE(Child<QCheckBox>(page, "disableHotkeysCkeckBox")->isChecked()) << "Reset keeps the switch";
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    // Gives a delayed write time to reach the file; comparing at once could pass too early.
    QTest::qWait(200);
    EXPECT_EQ(ApplicationStoreFileBytes(), before);

    // The edits are made again because Cancel dropped them. This round leaves the switch alone, so
    // the enabled key is expected to stay "true".
    OnShortcuts([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        editEverything(page);
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(StoreHolds(ApplicationStoreFile(), {{START_KEY, "Ctrl+Shift+F2"},
                                                    {PAUSE_KEY, "Ctrl+Shift+F3"},
                                                    {SCREENSHOT_KEY, "Ctrl+Shift+F4"},
                                                    {ENABLED_KEY, "true"}}));
    EXPECT_EQ(hotkeys->GetHotkeyForFastPreset(preset.toStdString()), "Ctrl+Alt+J");

    // Created after the dialog has closed, so the chords pressed while recording are not counted.
    QSignalSpy triggered(manager.get(), &App::GlobalHotkeyManager::HotkeyTriggered);
    Testing::PressChord(injector, {XK_Control_L, XK_Shift_L}, XK_F10);
    // Silence cannot be waited for, so a fixed pause stands in for it. The new chord firing
    // afterwards shows that the injector and the manager do work, and that the silence belonged to
    // the old chord.
    Testing::Settle(300);
    EXPECT_TRUE(triggered.isEmpty()) << "the old hotkey still fires";
    Testing::PressChord(injector, {XK_Control_L, XK_Shift_L}, XK_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !triggered.isEmpty(); }, WAIT_MS));
    // The id tells which action fired: F2 has taken over start/stop, and was not mixed up with the
    // F3 or F4 recorded in the same round.
    EXPECT_EQ(triggered.first().first().value<App::GlobalHotkey>().GetId(), Rv::Hotkey::CAPTURE_START_STOP);
}

// A combination another X client holds is marked; the alert offers OK and Cancel: Cancel keeps
// the dialog on the page, OK commits.
TEST_F(ShortcutsPage, AShortcutOfAnotherProgramIsMarkedAndAskedAbout)
{
    // Declared outside the page callback so that the grab covers the recording as well as both
    // clicks on OK.
    Testing::ForeignX11Client foreign;
    // Mod1 is Alt in the usual X keymap, so this is the same Ctrl+Alt+K that is recorded below.
    ASSERT_TRUE(foreign.Grab(XK_k, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    QStringList alerts;
    // The responder captures this by reference and reads it at each alert, so changing it between
    // two clicks changes the next answer.
    int answer = QMessageBox::Cancel;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
        if (request.kind != "AlertBox")
            return std::nullopt;
        alerts << request.text;
        EXPECT_EQ(request.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_TRUE(request.customButtons.isEmpty());
        return Util::ModalAnswer::Button(answer);
    });
    OnShortcuts([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        HotkeyRecordButton* button = Button(page, "screenshotHotkey");
        Record(button, {XK_Control_L, XK_Alt_L}, XK_k);
        EXPECT_EQ(Util::GetWidgetStyle(button), "SystemCollision");
        EXPECT_TRUE(button->toolTip().contains("already used as a system shortcut"));
        EXPECT_EQ(Util::GetWidgetStyle(Button(page, "startStopHotkey")), "");
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
        // Has to stop the callback on failure, since the next line reads the first element of the
        // list.
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(alerts[0].startsWith("You have set a custom keyboard shortcut"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QTabWidget*>("tabWidget")->currentWidget(), page);

        // The combination is still taken, so the second OK asks again. This time the answer lets
        // the dialog commit, and the chord is stored although the other client holds it.
        answer = QMessageBox::Ok;
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
        EXPECT_EQ(alerts.size(), 2);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(StoreHolds(ApplicationStoreFile(), {{SCREENSHOT_KEY, "Ctrl+Alt+K"}}));
}

// Two hotkeys of the program with one combination are both marked; OK explains and stays.
TEST_F(ShortcutsPage, DuplicateHotkeysKeepTheDialogOpen)
{
    OnShortcuts([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        // Ctrl+Shift+F10 already belongs to start/stop from SetUp, so recording it for
        // pause/resume makes the pair.
        Record(Button(page, "pauseResumeHotkey"), {XK_Control_L, XK_Shift_L}, XK_F10);
        EXPECT_EQ(Util::GetWidgetStyle(Button(page, "pauseResumeHotkey")), "AppCollision");
        EXPECT_EQ(Util::GetWidgetStyle(Button(page, "startStopHotkey")), "AppCollision");
        EXPECT_TRUE(Button(page, "startStopHotkey")->toolTip().contains("already used as a Korvel Lumetra shortcut"));
        QStringList alerts;
        // Declared after the list it writes to through a pointer, so it is destroyed before that
        // list.
        Util::ScopedModalResponder responder(AnswerAlerts("OK", &alerts));
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
        EXPECT_EQ(alerts, QStringList{"The key combination you have entered is already used as a Korvel Lumetra "
                                      "shortcut. Please choose a different combination."});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QTabWidget*>("tabWidget")->currentWidget(), page);
    });
    // The rejected chord never reached the settings; pause/resume still has its value from SetUp.
    EXPECT_EQ(hotkeys->GetGlobalHotkeyPauseResumeCapture(), "Ctrl+Shift+F9");
}
}
