/*
 * Taps physical key codes under an active Russian layout and checks which Latin key QtKeyCode
 * gives and which presses IsArrowMoveEvent accepts. The fixture sets the layout, then shows and
 * activates a KeyRecorder window that stores the presses. Tests inject keys through m_input, call
 * WaitForPresses and then read the stored presses, because delivery is asynchronous.
 */
#include "RussianLayout.h"
#include "XInput.h"

#include <Korvel/Testing/LogCapture.h>
#include <Korvel/VovudEro/PicKitUtil/QtUtils.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace VovudEro = Korvel::VovudEro;
using Korvel::Testing::LogCapture;
using PicKitUtilTesting::XInput;

namespace
{
// X key codes of the evdev keyboard.
constexpr std::uint8_t KeyA = 38, KeyS = 39, KeyF5 = 71, KeyKeypad0 = 90, KeyLeft = 113, KeyReturn = 36,
                       KeyLeftShift = 50, KeyKeypad4 = 83;

// A window that keeps the key presses it receives.
class KeyRecorder : public QWidget
{
public:
    // Copies of the event's values, since the QKeyEvent itself is valid only while its handler
    // runs.
    struct Press
    {
        int key;
        quint32 scanCode;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool arrowMove;
    };

    // In order of arrival; modifier keys such as Shift get an entry of their own, releases do not.
    std::vector<Press> presses;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        presses.push_back({event->key(), event->nativeScanCode(), event->modifiers(), event->text(),
                           VovudEro::IsArrowMoveEvent(event)});
    }
};

class PicKitUtilKeyCodes : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_input.Available())
            GTEST_SKIP() << "no XTEST on this display";
        // A new user's keyboard: US and Russian layouts, the Russian one active.
        const PicKitUtilTesting::LayoutOutcome layout = PicKitUtilTesting::UseRussianLayout(m_input);
        // Tested before the failure text, which is filled in this case too: a missing tool skips
        // the test, while another failure makes it fail.
        if (layout.toolMissing)
            GTEST_SKIP() << layout.failure.toStdString();
        ASSERT_TRUE(layout.failure.isEmpty()) << layout.failure.toStdString();
        m_window.resize(200, 100);
        m_window.show();
        m_window.activateWindow();
        // Injected keys go to whichever window has the focus, so no key may be tapped before this
        // one is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    // gtest also calls this after SetUp has skipped or failed, so the first layout is locked again
    // then as well.
    void TearDown() override { m_input.LockKeyboardGroup(0); }

    // Waits until the window has received this many presses in all.
    bool WaitForPresses(std::size_t count)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_window.presses.size() < count && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Compares the count again, so presses that arrive in the last round before the 10 s limit
        // still count.
        return m_window.presses.size() >= count;
    }

    XInput m_input;
    KeyRecorder m_window;
};

TEST_F(PicKitUtilKeyCodes, KeysInTheRussianLayoutComeOutAsTheLatinKeysOfTheirPositions)
{
    const std::vector<std::pair<std::uint8_t, int>> cases{
        {KeyA, Qt::Key_A}, {KeyS, Qt::Key_S}, {KeyF5, Qt::Key_F5}, {KeyKeypad0, Qt::Key_0}, {KeyLeft, Qt::Key_Left},
    };
    for (const auto& [keyCode, latinKey] : cases)
    {
        // Keeps front() the press of this tap and lets the wait for one press start from zero.
        m_window.presses.clear();
        m_input.TapKeyCode(keyCode);
        ASSERT_TRUE(WaitForPresses(1)) << "no press of key code " << int(keyCode);
        const KeyRecorder::Press& press = m_window.presses.front();
        // QtKeyCode looks up the position by this number, so it has to be the injected key code.
        EXPECT_EQ(press.scanCode, keyCode);
        // Created after the key has arrived, right before the call under test, so that the check
        // concerns this lookup.
        const LogCapture log;
        EXPECT_EQ(VovudEro::QtKeyCode(press.key, press.scanCode), latinKey) << "key code " << int(keyCode);
        EXPECT_TRUE(log.Texts(google::GLOG_ERROR).empty());
    }

    // The layout really is the Russian one: the letter keys report Cyrillic keys.
    m_window.presses.clear();
    m_input.TapKeyCode(KeyA);
    ASSERT_TRUE(WaitForPresses(1));
    EXPECT_NE(m_window.presses.front().key, Qt::Key_A);
    // U+0444 is the small Cyrillic letter ef, which sits where A is on a US keyboard.
    EXPECT_EQ(m_window.presses.front().text, QString(QChar(0x444)));
}

TEST_F(PicKitUtilKeyCodes, ReturnHasNoPositionAndIsLogged)
{
    m_input.TapKeyCode(KeyReturn);
    ASSERT_TRUE(WaitForPresses(1));
    const KeyRecorder::Press& press = m_window.presses.front();
    const LogCapture log;
    EXPECT_EQ(VovudEro::QtKeyCode(press.key, press.scanCode), Qt::Key_Return);
    // The message gives both numbers in hex: key code 36 appears as 0x24. The key itself is
    // returned unchanged.
    EXPECT_EQ(log.Texts(google::GLOG_ERROR),
              std::vector<std::string>{"Can't map nativeVirtualKey 0x24 to Qt::Key 0x1000004"});
}

TEST_F(PicKitUtilKeyCodes, ShiftedArrowsAreNoArrowMovesKeypadArrowsAre)
{
    m_input.TapKeyCode(KeyLeft);
    m_input.PressKeyCode(KeyLeftShift);
    m_input.TapKeyCode(KeyLeft);
    m_input.ReleaseKeyCode(KeyLeftShift);
    // Keypad 4 without Num Lock is the keypad's left arrow.
    m_input.TapKeyCode(KeyKeypad4);
    // Four presses, since Shift counts as one; the filter below leaves the three Left presses.
    ASSERT_TRUE(WaitForPresses(4));
    std::vector<KeyRecorder::Press> lefts;
    for (const KeyRecorder::Press& press : m_window.presses)
        if (press.key == Qt::Key_Left)
            lefts.push_back(press);
    ASSERT_EQ(lefts.size(), 3u);
    EXPECT_TRUE(lefts[0].arrowMove);
    EXPECT_TRUE(lefts[1].modifiers.testFlag(Qt::ShiftModifier));
    EXPECT_FALSE(lefts[1].arrowMove);
    // Exact equality shows that Shift is released again and that the keypad flag alone does not
    // stop an arrow move.
    EXPECT_EQ(lefts[2].modifiers, Qt::KeypadModifier);
    EXPECT_TRUE(lefts[2].arrowMove);
}
}
