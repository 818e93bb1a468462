/*
 * Drives a visible HotkeyRecordButton with simulated clicks and key presses, then checks its state
 * and the signals it sent. A click starts recording, and a key with a modifier, Escape or another
 * click ends it. The fixture gives each test a fresh button set to Ctrl+Shift+F10, with one spy
 * per signal.
 */
#include "Korvel/App/HotkeyRecordButton.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using Korvel::App::HotkeyRecordButton;

struct RecordButtonFixture : testing::Test
{
    RecordButtonFixture()
    {
        button.SetHotkey(QKeySequence("Ctrl+Shift+F10"));
        button.show();
        // The spies are connected before this body runs, so the SetHotkey above is dropped here
        // and tests count from zero.
        changed.clear();
    }

    // Declared before the spies, which connect to it as they are initialised.
    HotkeyRecordButton button;
    QSignalSpy changed{&button, &HotkeyRecordButton::HotkeyChanged};
    QSignalSpy succeeded{&button, &HotkeyRecordButton::RecordingSuccessfully};
    QSignalSpy recording{&button, &HotkeyRecordButton::RecordingHotkeyChanged};
    QSignalSpy stopped{&button, &HotkeyRecordButton::RecordingStoped};
};

TEST_F(RecordButtonFixture, AKeyWithAModifierEndsTheRecordingAndBecomesTheHotkey)
{
    button.click();
    ASSERT_TRUE(button.IsRecording());

    // A key without a modifier is shown but does not end the recording.
    QTest::keyClick(&button, Qt::Key_A);
    EXPECT_TRUE(button.IsRecording());
    ASSERT_EQ(recording.count(), 1);
    EXPECT_EQ(recording.at(0).at(0).value<QKeySequence>(), QKeySequence(Qt::Key_A));

    QTest::keyClick(&button, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(button.IsRecording());
    EXPECT_FALSE(button.isChecked());
    const QKeySequence recorded("Ctrl+Shift+K");
    EXPECT_EQ(button.GetHotkey(), recorded);
    ASSERT_EQ(succeeded.count(), 1);
    EXPECT_EQ(succeeded.at(0).at(0).value<QKeySequence>(), recorded);
    // The second argument carries the hotkey that was replaced.
    EXPECT_EQ(succeeded.at(0).at(1).value<QKeySequence>(), QKeySequence("Ctrl+Shift+F10"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QKeySequence>(), recorded);
    // The stop signal is sent after a successful recording too, not just after an abandoned one.
    EXPECT_EQ(stopped.count(), 1);
}

TEST_F(RecordButtonFixture, EscapeOrASecondClickStopsWithoutChangingTheHotkey)
{
    button.click();
    QTest::keyClick(&button, Qt::Key_Escape);
    EXPECT_FALSE(button.IsRecording());
    button.click();
    // The plain B leaves the recording open, so it is the next click that ends it, and B is
    // discarded.
    QTest::keyClick(&button, Qt::Key_B);
    button.click();
    EXPECT_FALSE(button.IsRecording());

    EXPECT_EQ(stopped.count(), 2);
    EXPECT_EQ(succeeded.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(button.GetHotkey(), QKeySequence("Ctrl+Shift+F10"));
}

TEST_F(RecordButtonFixture, SetHotkeyTellsOnlyRealChanges)
{
    button.SetHotkey(QKeySequence("Ctrl+Shift+F10"));
    EXPECT_EQ(changed.count(), 0);
    // Clearing the hotkey counts as a change: the signal carries the empty sequence first and the
    // old one second.
    button.SetHotkey(QKeySequence());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).value<QKeySequence>().isEmpty());
    EXPECT_EQ(changed.at(0).at(1).value<QKeySequence>(), QKeySequence("Ctrl+Shift+F10"));
}
}
