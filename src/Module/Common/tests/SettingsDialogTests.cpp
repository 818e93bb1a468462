/*
 * Runs the settings dialog through the module and checks what is left behind: the ini file of the
 * application store, the hotkey lock and the tray block count. WithSettingsDialog takes two
 * callables, one that opens the dialog and one that gets the dialog while it shows. The second
 * ends the run by a button, a window message, reject() or deletion. SettingsDialogRun reads the
 * store before the test body, so the tests can compare the file with its earlier state.
 */
#include "CommonModuleFixture.h"

#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Testing/HotkeyX11.h"
#include "SettingsController/ISettingsWatcher.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>

#include <X11/keysym.h>

namespace
{
using namespace CommonModuleTesting;

const char COUNTDOWN_KEY[] = "Settings/Ui/ShowCountdownWindow";

QString ApplicationStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Korvel/Lumetra.ini";
}

// A file that is missing or can't be opened gives an empty array, so a store that is absent both
// before and after a run compares as unchanged.
QByteArray ApplicationStoreBytes()
{
    QFile file(ApplicationStorePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Asks the window manager to close the window, as its close button does.
void SendDeleteWindow(QWidget* window)
{
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the X server delivers the event to the client that created the
    // window, so the dialog's own process gets it directly.
    xcb_send_event(QX11Info::connection(), 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests; without the flush the message could stay in this process while the
    // dialog waits for it.
    xcb_flush(QX11Info::connection());
}

class SettingsDialogRun : public CommonModuleFixture
{
protected:
    // Records a change of the countdown switch during the run and ends the run with `end`.
    void EditAndEnd(const std::function<void(Rv::UI::SettingsDialog*)>& end)
    {
        WithSettingsDialog([&] { module->ShowSettingsDialog(Rv::UI::KeepCurrent); },
                           [&](Rv::UI::SettingsDialog* dialog) {
                               // Sending the opposite of the value read in SetUp makes this a real
                               // change: a stored true sends false, so a commit has something to
                               // write.
                               container->resolve<Rv::ISettingsWatcher>()->OnShowCountdownChanged(!countdownBefore);
                               end(dialog);
                           });
    }

    void SetUp() override
    {
        CommonModuleFixture::SetUp();
        // A missing key counts as true, so on an empty store the edit sends false.
        countdownBefore = QSettings(ApplicationStorePath(), QSettings::IniFormat).value(COUNTDOWN_KEY, true).toBool();
        bytesBefore = ApplicationStoreBytes();
    }

    bool countdownBefore = true;
    QByteArray bytesBefore;
};

TEST_F(SettingsDialogRun, OkCommitsTheEditToTheStore)
{
    EditAndEnd([](Rv::UI::SettingsDialog* dialog) {
        dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
    });
    // The store writes its file when the loop next runs.
    const QString expected = countdownBefore ? "false" : "true";
    // The key is read without a default here: while it is missing the text is empty and matches
    // neither "true" nor "false", so the wait ends only once the value is stored.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QSettings(ApplicationStorePath(), QSettings::IniFormat).value(COUNTDOWN_KEY).toString() == expected; },
        WAIT_MS));
}

TEST_F(SettingsDialogRun, CancelAndTheCloseButtonLeaveTheStoreAsItWas)
{
    EditAndEnd([](Rv::UI::SettingsDialog* dialog) {
        dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Cancel)->click();
    });
    // Comparing bytes catches a change to any key, not just the countdown switch.
    EXPECT_EQ(ApplicationStoreBytes(), bytesBefore);

    EditAndEnd([](Rv::UI::SettingsDialog* dialog) { SendDeleteWindow(dialog); });
    EXPECT_EQ(ApplicationStoreBytes(), bytesBefore);
}

TEST_F(SettingsDialogRun, HotkeysAreIgnoredAndTheTrayBlockedWhileItShows)
{
    const auto hotkeys = container->resolve<Rv::GlobalHotkeyManager>();
    QSignalSpy triggered(hotkeys.get(), &App::GlobalHotkeyManager::HotkeyTriggered);
    Native::Testing::XTestInjector injector;
    ASSERT_TRUE(injector.Available());
    const auto press = [&] { Testing::PressChord(injector, {XK_Control_L, XK_Shift_L}, XK_F10); };

    // This press shows that the chord works before the dialog opens; otherwise the silence during
    // the run would prove nothing.
    press();
    ASSERT_TRUE(Testing::WaitUntil([&] { return triggered.count() == 1; }));
    EXPECT_EQ(triggered.at(0).at(0).value<App::GlobalHotkey>().GetId(), Rv::Hotkey::CAPTURE_START_STOP);

    // Stays -1 if the callback never runs, which fails the check for 1 below.
    long long blocksWhileShown = -1;
    WithSettingsDialog([&] { module->ShowSettingsDialog(Rv::UI::Shortcuts); },
                       [&](Rv::UI::SettingsDialog* dialog) {
                           blocksWhileShown = trayBlocker->GetBlockCount();
                           press();
                           // Gives a late signal time to arrive before the dialog closes.
                           Testing::Settle();
                           dialog->reject();
                       });
    EXPECT_EQ(blocksWhileShown, 1);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(trayBlocker->GetBlockCount(), 0);
    EXPECT_FALSE(hotkeyGuard->IsLocked());

    // Three presses end in two signals: the one made during the run was dropped, not queued for
    // later.
    press();
    EXPECT_TRUE(Testing::WaitUntil([&] { return triggered.count() == 2; }));
}

// A link or the tray asking for settings while the dialog runs raises the same dialog on the
// page asked for; the edits of the run are committed once, by the one dialog.
TEST_F(SettingsDialogRun, ALaterRequestRaisesTheOneDialogOnItsPage)
{
    int dialogs = 0;
    int page = -1;
    WithSettingsDialog([&] { module->ShowSettingsDialog(Rv::UI::Files); },
                       [&](Rv::UI::SettingsDialog* dialog) {
                           QDesktopServices::openUrl(QUrl("rvm://ShowSettingsDialog/Video"));
                           // KeepCurrent must not undo the link: the page goes from Files to Video
                           // and stays there.
                           module->ShowSettingsDialog(Rv::UI::KeepCurrent);
                           for (QWidget* window : QApplication::topLevelWidgets())
                               dialogs += qobject_cast<Rv::UI::SettingsDialog*>(window) && window->isVisible();
                           page = dialog->findChild<QTabWidget*>("tabWidget")->currentIndex();
                           dialog->reject();
                       });
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(page, Rv::UI::Video);
    EXPECT_EQ(trayBlocker->GetBlockCount(), 0);
    EXPECT_FALSE(hotkeyGuard->IsLocked());
}

TEST_F(SettingsDialogRun, ADialogDestroyedWhileShownGivesItsHotkeyLockBack)
{
    WithSettingsDialog([&] { module->ShowSettingsDialog(Rv::UI::KeepCurrent); },
                       [&](Rv::UI::SettingsDialog* dialog) {
                           EXPECT_TRUE(hotkeyGuard->IsLocked());
                           // A second show without a hide (the window manager restoring it) takes no second lock.
                           QShowEvent again;
                           // sendEvent delivers at once, so a second lock would already be held
                           // when the dialog is deleted, and a single release would leave the
                           // guard locked.
                           QApplication::sendEvent(dialog, &again);
                           delete dialog;
                       });
    EXPECT_FALSE(hotkeyGuard->IsLocked());
    EXPECT_EQ(trayBlocker->GetBlockCount(), 0);
}
}
