/*
 * Sends real key presses through the X server to check the kit's two kinds of hotkeys. Held keys
 * go from the workspace window to the special hotkey helper, which reports each down and up over
 * the connector bus to a listener. Menu actions get their chords from the shared hotkey manager
 * and are watched through their triggered signal. Input arrives asynchronously, so the tests wait
 * for an effect, or send a marker key after the keys in question, before they compare. The
 * helper's tracked keys and the manager's table last for the whole process.
 */
#include "RussianLayout.h"
#include "XInput.h"

#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/HotkeyManager.h>
#include <Korvel/VovudEro/PicKitUtil/ParseHotkeyActions.h>
#include <Korvel/VovudEro/PicKitUtil/SpecialHotkeyHelper.h>

#include <Korvel/App/HotkeyActionHandler.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QAction>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
using Korvel::VovudEro::SpecialHotkeyHelper;
using Korvel::VovudEro::VovudEroInt::IObjectsConnectorID;
using PicKitUtilTesting::XInput;

namespace
{
// X key codes of the evdev keyboard.
constexpr std::uint8_t KeyA = 38, KeyS = 39, KeyD = 40, KeyF5 = 71, KeyLeftShift = 50, KeyLeftControl = 37,
                       KeyLeftAlt = 64;

// Waits until `done` holds, running the event loop, for at most 10 s.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asks once more, so a condition that came true in the last round of events still counts after
    // the time is up.
    return done();
}

// A workspace window of the host: it forwards its key presses and releases to the special hotkeys
// and keeps the keys it got.
class Workspace : public QWidget
{
public:
    std::vector<int> pressed;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Noted before it is forwarded, so the list holds every key that came, tracked or not.
        pressed.push_back(event->key());
        SpecialHotkeyHelper::HandlePressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override { SpecialHotkeyHelper::HandleReleaseEvent(event); }
};

// Listens to HOTKEY_ACTIVATED and speaks on UI_CONTROL_USED, as the kit's controls do.
class BusEnds : public QObject
{
    Q_OBJECT
public:
    BusEnds()
    {
        // SLOT turns the signature into text, so it has to spell the parameter types as the slot's
        // declaration does.
        Korvel::Util::ObjectsConnector::registerReceiver(IObjectsConnectorID::HOTKEY_ACTIVATED, this,
                                                         SLOT(OnHotkey(SpecialHotkeyHelper::HotkeyID, bool)));
        Korvel::Util::ObjectsConnector::registerEmitter(IObjectsConnectorID::UI_CONTROL_USED, this,
                                                        SIGNAL(controlUsed()));
    }

    // The hotkey id with true for down and false for up, in the order of arrival.
    std::vector<std::pair<int, bool>> heard;

public slots:
    void OnHotkey(SpecialHotkeyHelper::HotkeyID id, bool active) { heard.emplace_back(id, active); }

signals:
    void controlUsed();
};

using Heard = std::vector<std::pair<int, bool>>;
// Plain ints, so that the expected lists have the same pair type as the recorded one.
constexpr int Hand = SpecialHotkeyHelper::HAND_TOOL, ZoomIn = SpecialHotkeyHelper::ZOOM_IN_TOOL,
              ZoomOut = SpecialHotkeyHelper::ZOOM_OUT_TOOL;

// Gives each test a new active workspace and a new listener, while the tracked keys are shared by
// all of them.
class PicKitUtilHostSpecialHotkeys : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Tracking a key twice throws, and the suite's set-up runs again when the tests are
        // repeated in one process. The flag keeps the registration to one time.
        static bool tracked = false;
        if (tracked)
            return;
        tracked = true;
        SpecialHotkeyHelper::TrackHotkey(SpecialHotkeyHelper::HAND_TOOL, Qt::Key_A);
        SpecialHotkeyHelper::TrackHotkey(SpecialHotkeyHelper::ZOOM_IN_TOOL, Qt::Key_S);
        SpecialHotkeyHelper::TrackHotkey(SpecialHotkeyHelper::ZOOM_OUT_TOOL, Qt::Key_D);
    }

    void SetUp() override
    {
        if (!m_input.Available())
            GTEST_SKIP() << "no XTEST on this display";
        m_workspace.resize(200, 100);
        m_workspace.show();
        m_workspace.activateWindow();
        // Injected keys go to the window that has the keyboard, so no test may send one before the
        // workspace is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_workspace));
    }

    // Taps F5 and waits until the workspace has it: every key sent before has been handled.
    void Settle()
    {
        // Counted and not just looked for, since a test may settle more than once: the second time
        // there is already one F5 in the list, and the wait is for two. F5 is not tracked, so it
        // adds nothing to what the listener heard.
        const std::size_t before = std::count(m_workspace.pressed.begin(), m_workspace.pressed.end(), Qt::Key_F5);
        m_input.TapKeyCode(KeyF5);
        ASSERT_TRUE(WaitFor([&] {
            return std::size_t(std::count(m_workspace.pressed.begin(), m_workspace.pressed.end(), Qt::Key_F5)) > before;
        }));
    }

    XInput m_input;
    Workspace m_workspace;
    BusEnds m_bus;
};

TEST_F(PicKitUtilHostSpecialHotkeys, AHeldKeyGoesDownAndUpOnceAndNotWithAModifier)
{
    // Three presses and one release must come out as one down and one up.
    m_input.PressKeyCode(KeyA);
    m_input.PressKeyCode(KeyA);
    m_input.PressKeyCode(KeyA);
    m_input.ReleaseKeyCode(KeyA);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(m_bus.heard, (Heard{{Hand, true}, {Hand, false}}));

    m_bus.heard.clear();
    // Shift goes down before A and up after it, so both the press and the release of A carry the
    // modifier.
    m_input.PressKeyCode(KeyLeftShift);
    m_input.TapKeyCode(KeyA);
    m_input.ReleaseKeyCode(KeyLeftShift);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_TRUE(m_bus.heard.empty());
}

TEST_F(PicKitUtilHostSpecialHotkeys, AControlInUseOrALostActivationLetsHeldKeysGoInKeyOrder)
{
    m_input.PressKeyCode(KeyS);
    m_input.PressKeyCode(KeyA);
    // Both downs must have been heard before the signal is emitted, or there would be no held keys
    // to let go.
    ASSERT_TRUE(WaitFor([&] { return m_bus.heard.size() == 2; }));
    emit m_bus.controlUsed();
    // No events run between the emit and this check, so the ups are delivered inside the emit.
    // They come in key order, A (65) before S (83), although S was pressed first.
    EXPECT_EQ(m_bus.heard, (Heard{{ZoomIn, true}, {Hand, true}, {Hand, false}, {ZoomIn, false}}));
    // The real releases find the keys already let go and must not report a second up, so the count
    // stays at 4.
    m_input.ReleaseKeyCode(KeyA);
    m_input.ReleaseKeyCode(KeyS);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(m_bus.heard.size(), 4u);

    m_bus.heard.clear();
    // As an event filter on the workspace the helper also sees the window lose its activation,
    // which the forwarded key events would not tell it.
    m_workspace.installEventFilter(SpecialHotkeyHelper::Instance());
    m_input.PressKeyCode(KeyD);
    m_input.PressKeyCode(KeyA);
    ASSERT_TRUE(WaitFor([&] { return m_bus.heard.size() == 2; }));
    QWidget other;
    other.resize(100, 100);
    other.move(300, 0);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The other window is active now and forwards nothing, so the ups heard below cannot come from
    // these releases.
    m_input.ReleaseKeyCode(KeyA);
    m_input.ReleaseKeyCode(KeyD);
    // Settle would not work here: its F5 would go to the other window, and the workspace would
    // never count it.
    m_input.Sync();
    QTest::qWait(100);
    EXPECT_EQ(m_bus.heard, (Heard{{ZoomOut, true}, {Hand, true}, {Hand, false}, {ZoomOut, false}}));
    m_workspace.removeEventFilter(SpecialHotkeyHelper::Instance());
}

TEST_F(PicKitUtilHostSpecialHotkeys, AKeyIsTrackedOnceTheFirstIdStays)
{
    try
    {
        // The key is what clashes, not the id: A already belongs to HAND_TOOL.
        SpecialHotkeyHelper::TrackHotkey(SpecialHotkeyHelper::SHOW_ORIGINAL, Qt::Key_A);
        ADD_FAILURE() << "tracking a key twice did not throw";
    }
    catch (const std::logic_error& error)
    {
        // 65 is the value of Qt::Key_A and 0 the id that holds it. Only the start of the message
        // is compared.
        EXPECT_THAT(error.what(), testing::StartsWith("Hotkey key = 65 is alredy tracked with id = 0\n"));
    }
    // The refused call must leave the first registration working, so A still reports the hand
    // tool.
    m_input.TapKeyCode(KeyA);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(m_bus.heard, (Heard{{Hand, true}, {Hand, false}}));
}

TEST_F(PicKitUtilHostSpecialHotkeys, AHeldKeyWorksInTheRussianLayout)
{
    const PicKitUtilTesting::LayoutOutcome layout = PicKitUtilTesting::UseRussianLayout(m_input);
    // A missing tool only skips the test, while any other failure to switch the layout fails it.
    if (layout.toolMissing)
        GTEST_SKIP() << layout.failure.toStdString();
    ASSERT_TRUE(layout.failure.isEmpty()) << layout.failure.toStdString();
    // Makes front() below the key pressed next, and not one that came in while the window was
    // starting up.
    m_workspace.pressed.clear();
    m_input.PressKeyCode(KeyA);
    m_input.ReleaseKeyCode(KeyA);
    ASSERT_NO_FATAL_FAILURE(Settle());
    // The layout belongs to the display and not to this window, so it has to be put back before
    // other tests press keys.
    m_input.LockKeyboardGroup(0);
    // The key came as the Cyrillic letter of its position, and still worked.
    ASSERT_FALSE(m_workspace.pressed.empty());
    EXPECT_NE(m_workspace.pressed.front(), Qt::Key_A);
    EXPECT_EQ(m_bus.heard, (Heard{{Hand, true}, {Hand, false}}));
}

// A main window of the photo editor whose menu actions get the kit's hotkeys.
class EditorWindow : public QMainWindow
{
public:
    EditorWindow()
    {
        QMenu* file = menuBar()->addMenu("File");
        for (const char* name : {"save", "saveAs"})
        {
            QAction* action = file->addAction(name);
            // The object name ties an action to the hotkey table: an entry "saveAs" sets the
            // chords of the action with that name.
            action->setObjectName(name);
        }
        resize(300, 200);
    }

    QAction* Action(const char* name) { return findChild<QAction*>(name); }
};

class PicKitUtilHostHotkeyActions : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_input.Available())
            GTEST_SKIP() << "no XTEST on this display";
    }

    // Types the chord (modifier key codes first) into the active window.
    void Chord(std::initializer_list<std::uint8_t> keys)
    {
        // Pressed in the given order and released in reverse, so the modifiers are still down when
        // the letter goes up.
        for (std::uint8_t key : keys)
            m_input.PressKeyCode(key);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            m_input.ReleaseKeyCode(*key);
    }

    XInput m_input;
};

TEST_F(PicKitUtilHostHotkeyActions, ParsedActionsFollowTheHotkeyTable)
{
    VovudEro::HotkeyManager& manager = VovudEro::HotkeyManager::get();
    // The manager is shared by the process, so handlers are counted relative to those already
    // there.
    const int editorsBefore = manager.handlers().size();
    EditorWindow window;
    // The search is recursive, so it also reaches the actions inside the File menu.
    VovudEro::ParseHotkeyActions(window.findChildren<QAction*>(), &window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy saveAs(window.Action("saveAs"), &QAction::triggered);
    QSignalSpy save(window.Action("save"), &QAction::triggered);

    // The default chord.
    Chord({KeyLeftControl, KeyLeftShift, KeyS});
    ASSERT_TRUE(WaitFor([&] { return saveAs.count() == 1; }));

    // Rebound: the old chord is dead, the new one works.
    manager.updateHotkeys({{"saveAs", {VovudEro::KeySequence("Ctrl+Alt+S", "Ctrl+Shift+S")}},
                           {"save", {VovudEro::KeySequence("Ctrl+S", "Ctrl+S")}}});
    Chord({KeyLeftControl, KeyLeftShift, KeyS});
    Chord({KeyLeftControl, KeyLeftAlt, KeyS});
    // This wait cannot tell which of the two chords fired. Ctrl+S then serves as a marker: once
    // "save" has triggered, the earlier chords have been handled, and a count of exactly 2 shows
    // that only one of them worked.
    ASSERT_TRUE(WaitFor([&] { return saveAs.count() >= 2; }));
    Chord({KeyLeftControl, KeyS});
    ASSERT_TRUE(WaitFor([&] { return save.count() == 1; }));
    EXPECT_EQ(saveAs.count(), 2);

    // A window parsed now starts with the current table.
    {
        EditorWindow late;
        VovudEro::ParseHotkeyActions(late.findChildren<QAction*>(), &late);
        // The chord is the current sequence of the table, not the default "Ctrl+Shift+S" given
        // beside it.
        EXPECT_EQ(late.Action("saveAs")->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Alt+S")});
        // One handler for each parsed window, this one and the first.
        EXPECT_EQ(manager.handlers().size(), editorsBefore + 2);
        // Its handler goes with it and leaves the manager.
        ASSERT_NE(late.findChild<Korvel::App::HotkeyActionHandler*>(), nullptr);
    }
    EXPECT_EQ(manager.handlers().size(), editorsBefore + 1);

    // Dropped from the table: the action loses its chord.
    manager.updateHotkeys({{"save", {VovudEro::KeySequence("Ctrl+S", "Ctrl+S")}}});
    // Checked without running events, so the update must reach the actions before updateHotkeys
    // returns.
    EXPECT_TRUE(window.Action("saveAs")->shortcuts().isEmpty());
    Chord({KeyLeftControl, KeyLeftAlt, KeyS});
    // The marker again: when "save" triggers, the dead chord before it has had its chance, and
    // "saveAs" must still stand at 2.
    Chord({KeyLeftControl, KeyS});
    ASSERT_TRUE(WaitFor([&] { return save.count() == 2; }));
    EXPECT_EQ(saveAs.count(), 2);
}
}

#include "HostHotkeysX11Test.moc"
