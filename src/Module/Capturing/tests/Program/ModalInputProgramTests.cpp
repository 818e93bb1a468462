// The real program as a user meets it, with input from outside the box in front: while a
// question of the program is open, the user presses the recording, pause and screenshot
// hotkeys and a stored schedule falls due. Nothing may act beneath the box: the process lives,
// no recording starts under it, and the user's click on one of its buttons decides. A schedule
// held by the box starts once the box is answered (unless the answer ends the program).
// Runs on a private desktop (Xvfb, openbox, PulseAudio).

#include <Lumetra/Testing/ClipboardPeer.h>
#include <Lumetra/Testing/OnScreen.h>
#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>

namespace
{
using namespace Lumetra::Testing;

constexpr int WAIT_MS = 60000;
// The theme's buttons: the default button of a box is blue, every other one grey.
constexpr QRgb DEFAULT_BUTTON = 0xff3d7bd9;
constexpr QRgb OTHER_BUTTON = 0xff3a3d42;
// The area selector's lines, the configuring panel's start button and its light icons.
constexpr QRgb SELECTOR_ORANGE = 0xfffbb84b;
constexpr QRgb START_RED = 0xffe5484d;
constexpr QRgb PANEL_ICON = 0xffe6e6e6;
// The light grey cross that closes a window of the program's own look.
constexpr QRgb CLOSE_CROSS = 0xffc8cacd;
// The background of the program's menus.
constexpr QRgb MENU_BACKGROUND = 0xff26282c;
// The rows of the settings dialog's check boxes, one below the other.
constexpr int CHECK_BOX_ROW = 18;
// The title X shows for the program's windows without a title of their own.
const QString UNTITLED_WINDOW = QStringLiteral("Korvel Lumetra");
// The schedule falls due this long after the start: time enough for the program to start and
// the box to be opened on most machines (checked: the program logs that the start waits); a
// row that was slower runs again with the schedule further ahead.
constexpr int SECONDS_TO_DUE = 25;
// A recording the user made in an earlier session, in the results folder; the editor opens on it
// under this title.
const QString EARLIER_RECORDING = QStringLiteral("Videos/Lumetra/Earlier recording.mkv");
const QString EDITOR_TITLE = QStringLiteral("Lumetra - Earlier recording.mkv");
// The maker's cloud at an address where nothing answers (port 1 is served by no one here): its
// share signs in, finds no connection and says so.
const QByteArray CLOUD_AT_NOTHING = "[Settings]\nSocial\\KorvelCloud\\ApiUrl=https://127.0.0.1:1/cloud\n";

QByteArray ScheduleSetting(const QDateTime& start, int seconds)
{
    QJsonObject record;
    record.insert("title", "Evening news");
    record.insert("start_us", static_cast<double>(start.toMSecsSinceEpoch()) * 1000.0);
    record.insert("duration_us", seconds * 1000000.0);
    record.insert("display", 0);
    record.insert("finish_action", 0);
    QByteArray quoted = QJsonDocument(QJsonArray{record}).toJson(QJsonDocument::Compact);
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return "Scheduler\\Schedule=\"" + quoted + "\"\nScheduler\\SchedulerEnabled=true\n";
}

// A recorded or exported file, whole: ffmpeg decodes all of it without a word.
bool Whole(const QString& file)
{
    return QFileInfo(file).size() > 0
           && ProgramUnderTest::Run("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"}).isEmpty();
}

QPoint Centre(const QRect& rect)
{
    return QPoint(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);
}

// The recording selector's orange line through the pointer, left of it.
bool RecordingSelectorShown(UserInput& input)
{
    const QPoint at(500, 400);
    input.Move(at);
    QTest::qWait(100);
    return !AreaOfColour(RootShot(), QRect(0, at.y(), at.x() - 20, 1), SELECTOR_ORANGE).isNull();
}

// The light icons of a panel within `band`, left to right (or top to bottom): each a run of
// columns (rows) holding icon pixels (gaps within an icon are narrow).
QList<QRect> IconsIn(const QImage& shot, const QRect& band, Qt::Orientation along = Qt::Horizontal,
                     QRgb colour = PANEL_ICON)
{
    const bool across = along == Qt::Horizontal;
    QList<QRect> icons;
    for (int at = std::max(0, across ? band.left() : band.top()); at <= (across ? band.right() : band.bottom()); ++at)
    {
        const QRect line = across ? QRect(at, band.top(), 1, band.height()) : QRect(band.left(), at, band.width(), 1);
        const QRect part = AreaOfColour(shot, line, colour, 24);
        if (part.isNull())
            continue;
        const int gap = icons.isEmpty() ? 0 : at - (across ? icons.last().right() : icons.last().bottom());
        if (!icons.isEmpty() && gap <= 4)
            icons.last() = icons.last().united(part);
        else
            icons.append(part);
    }
    return icons;
}

enum class Answer
{
    DefaultButton,
    OtherButton,
    // The grey button right of the middle, among others on the left (Cancel beside Save).
    OtherButtonOnTheRight,
    // The light cross in the window's top right corner, of a window without a default button.
    CloseCross
};

enum class Outcome
{
    // The program ends at the user's word, cleanly.
    ProgramQuits,
    // The program goes on; the schedule held by the box records its two seconds.
    ScheduledRecordingAfterTheBox,
    // The user's own recording starts; the schedule falls due during it and is refused.
    UsersRecordingStarts,
    // The schedule held by the box starts once it is answered, meets the same box and is
    // answered alike: nothing records.
    ScheduleMeetsTheSameBox,
};

// What the desktop offers the program beyond the ordinary one.
enum class Setup
{
    Ordinary,
    // A sound server without any device: no sink, so no monitor either.
    SoundServerWithoutDevices,
    // A plain file stands where the results folder would be made.
    UncreatableResultsFolder,
};

// A PulseAudio server of the test's own that has no sink and no source; the program is pointed
// at it. It goes with the object.
class SoundServerWithoutDevices
{
public:
    SoundServerWithoutDevices()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("XDG_RUNTIME_DIR", m_folder.path());
        environment.insert("HOME", m_folder.path());
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_folder.filePath("no-bus"));
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                                      "--system=false", "--log-target=stderr", "--use-pid-file=false", "-L",
                                      "module-native-protocol-unix socket=" + Socket() + " auth-anonymous=1"});
    }
    ~SoundServerWithoutDevices()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(10000))
            m_server.kill();
        m_server.waitForFinished();
    }

    // True once the server answers on its socket.
    bool Started(int timeoutMs)
    {
        return m_server.waitForStarted(timeoutMs)
               && QTest::qWaitFor(
                   [this] {
                       return QFileInfo(Socket()).exists()
                              && QProcess::execute("pactl", {"-s", Address(), "info"}) == 0;
                   },
                   timeoutMs);
    }
    QString Address() const { return "unix:" + Socket(); }

private:
    QString Socket() const { return m_folder.filePath("native"); }

    QTemporaryDir m_folder;
    QProcess m_server;
};

// The program with the user's mouse and keyboard; its log is printed when a case fails.
template <typename Case>
class ProgramOnDesktop : public testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.IsValid());
        ASSERT_TRUE(input.Available()) << "the X server has the XTEST extension";
        input.Click(QPoint(5, 5));
    }

    void TearDown() override
    {
        if (!this->HasFailure())
            return;
        std::cerr << "--- the program's log ---\n" << program.Log().toStdString() << std::endl;
        // LUMETRA_TEST_SHOTS=<folder> keeps the screen as the failure left it.
        const QString shots = qEnvironmentVariable("LUMETRA_TEST_SHOTS");
        if (!shots.isEmpty())
            RootShot().save(shots + "/"
                            + QString(testing::UnitTest::GetInstance()->current_test_info()->name()).replace('/', '_')
                            + ".png");
    }

    ProgramUnderTest program{QStringLiteral(LUMETRA_PROGRAM)};
    UserInput input;
};

class ModalInputProgram;

struct ModalCase
{
    const char* name;
    // Brings the program where the box is opened from, once (none: the launcher).
    std::function<void(ModalInputProgram&)> prepare;
    // Opens the box as the user does; tried again while no box shows.
    std::function<void(ModalInputProgram&)> open;
    // The title the box's window shows (a box without a title of its own shows the program's).
    QString title;
    // The button the user clicks.
    Answer answer;
    Outcome outcome;
    // The box is the tray icon's menu: found by its background above the icon, answered by a
    // click beside it (a click on the icon itself would only close it).
    bool trayMenu = false;
    // The results folder holds an earlier recording (EARLIER_RECORDING) from the start.
    bool earlierRecording = false;
    // What the box's answer did, checked once the program is back in the editor after the
    // schedule's recording (none: nothing beyond the outcome).
    std::function<void(ModalInputProgram&)> answered = nullptr;
    // The box was opened over another one, which the user closes after it (none: no other box).
    std::function<void(ModalInputProgram&)> thenClose = nullptr;
    Setup setup = Setup::Ordinary;
};

class ModalInputProgram : public ProgramOnDesktop<ModalCase>
{
public:
    // The launcher's Quit (Ctrl+Q on the focused sidebar): with a schedule stored the program
    // asks whether to quit all the same.
    void QuitFromTheSidebar() { PressOnTheSidebar(XK_q); }

    // The full-screen preset's hotkey: with a schedule due soon the start asks first.
    void StartFullscreenByItsHotkey() { input.PressKeys({XK_Control_L, XK_Shift_L, XK_F7}); }

    // The full-screen start, confirmed at its question about the schedule: the start goes on
    // to make the recording's file in the results folder.
    void StartFullscreenDespiteTheSchedule()
    {
        const QRect question = WaitForBox(UNTITLED_WINDOW, [this] { StartFullscreenByItsHotkey(); });
        ASSERT_TRUE(ClickButton(question, Answer::DefaultButton)) << "the question about the schedule";
        ASSERT_TRUE(program.WaitForLog("can not create folder", WAIT_MS)) << "the start looked for the results folder";
    }

    // The launcher's Preferences (Ctrl+, on the focused sidebar): the settings dialog.
    void OpenSettingsFromTheSidebar() { PressOnTheSidebar(XK_comma); }

    // The tray icon's menu, by a right click on the icon.
    void OpenTheTrayMenu() { input.Click(trayIcon, 3); }

    // The sidebar's "+", the icon below the record button (whose ring reaches 20 px below its red
    // dot): the feature request window.
    void RequestAFeatureFromTheSidebar()
    {
        const QRect sidebar = ShownWindow("Sidebar");
        if (sidebar.isNull())
            return;
        const QImage shot = RootShot();
        const QRect record = AreaOfColour(shot, sidebar, START_RED, 12, 6);
        const QList<QRect> below =
            IconsIn(shot, QRect(sidebar.left(), record.bottom() + 24, sidebar.width(), 100), Qt::Vertical);
        if (!record.isNull() && !below.isEmpty())
            input.Click(QPoint(Centre(record).x(), Centre(below.first()).y()));
    }

    // Ctrl and `key` on the sidebar, which takes the focus by a click on its body, below its buttons.
    void PressOnTheSidebar(std::uint32_t key)
    {
        const QRect sidebar = ShownWindow("Sidebar");
        ASSERT_FALSE(sidebar.isNull());
        input.Click(QPoint(Centre(sidebar).x(), sidebar.bottom() - 6));
        QTest::qWait(300);
        input.PressKeys({XK_Control_L, key});
    }

    // The recording selector by its hotkey and an area dragged out: the configuring panel shows
    // beside it, its red start button first.
    void ConfigureAnArea()
    {
        input.PressKeys({XK_Control_L, XK_Shift_L, XK_F10});
        ASSERT_TRUE(WaitFor([&] { return RecordingSelectorShown(input); })) << "the recording selector";
        input.Drag(QPoint(300, 200), QPoint(699, 499));
        ASSERT_TRUE(WaitFor([&] { return !StartButton().isNull(); })) << "the configuring panel's start button";
    }

    // Clicks the configuring panel's switch `index` left to right (0 the camera, 1 the microphone,
    // 2 the system sound) while the panel shows.
    void ClickPanelSwitch(int index)
    {
        const QList<QRect> icons = PanelSwitches();
        if (icons.size() > index)
            input.Click(Centre(icons[index]));
    }

    // The sidebar's last icon, the folder below the "+": the editor on the newest file of the
    // results folder, the earlier recording, its Export button painted.
    void OpenTheEditorFromTheSidebar()
    {
        // Once the sidebar has painted its icons down to the folder, which stands well below the
        // record button (the "+" lies between them).
        QRect folder;
        ASSERT_TRUE(WaitFor([&] {
            const QRect sidebar = ShownWindow("Sidebar");
            const QImage shot = RootShot();
            const QRect record = AreaOfColour(shot, sidebar, START_RED, 12, 6);
            const QList<QRect> icons = IconsIn(shot, sidebar, Qt::Vertical);
            folder = icons.isEmpty() ? QRect() : icons.last();
            return !sidebar.isNull() && !record.isNull() && !folder.isNull() && folder.top() > record.bottom() + 50;
        })) << "the sidebar's folder icon";
        input.Click(Centre(folder));
        ASSERT_TRUE(WaitFor([this] { return !ExportButton().isNull(); })) << "the editor on the earlier recording";
    }

    // The editor's Export button: the export dialog.
    void ExportFromTheEditor() { ClickCentreOf(ExportButton()); }

    // The first share button of the editor, the cloud's blue link on the Export button's row, in
    // the window's left half: the share signs in (a progress box shows meanwhile), finds no
    // connection and says so in its alert.
    void ShareToTheCloud()
    {
        const int failed = program.LogCount("KorvelCloud: sign-in 1 failed");
        const QRect editor = ShownWindow(EDITOR_TITLE);
        const QRect exportButton = ExportButton();
        if (exportButton.isNull())
            return;
        ClickCentreOf(AreaOfColour(RootShot(),
                                   QRect(editor.left(), exportButton.top(), editor.width() / 2, exportButton.height()),
                                   DEFAULT_BUTTON, 10));
        WaitFor([&] { return program.LogCount("KorvelCloud: sign-in 1 failed") > failed; }, 10000);
    }

    // The bin on the history's selected item (the earlier recording), in its frame's top right
    // corner: the question whether to delete it.
    void DeleteFromTheHistory()
    {
        const QRect frame = HistorySelection();
        if (!frame.isNull())
            ClickCentreOf(AreaOfColour(RootShot(), QRect(frame.right() - 30, frame.top(), 30, 30), PANEL_ICON, 24));
    }

    // The folder icon right of the history's folder: the file dialog that picks another one.
    void ChooseTheHistoryFolder()
    {
        const QRect editor = ShownWindow(EDITOR_TITLE);
        const QRect frame = HistorySelection();
        if (!editor.isNull() && !frame.isNull())
            ClickCentreOf(AreaOfColour(
                RootShot(), QRect(editor.right() - 50, editor.top() + 40, 50, frame.top() - editor.top() - 80),
                PANEL_ICON, 24));
    }

    // The General page's "Allow selecting window panes" in the open settings dialog, two rows
    // above the one box ticked from the start ("Use sound notifications"), right of the pages'
    // list: without an accessibility bus the program asks for the access first.
    void AllowSelectingWindowPanes()
    {
        const QRect dialog = WaitForBox(QStringLiteral("Lumetra"));
        if (dialog.isNull())
            return;
        const QRect ticked =
            AreaOfColour(RootShot(), QRect(dialog.left() + 110, dialog.top() + 120, 20, 130), DEFAULT_BUTTON, 24);
        if (!ticked.isNull())
            input.Click(Centre(ticked) - QPoint(0, 2 * CHECK_BOX_ROW));
    }

    // The settings dialog the access request was opened over, once the request has gone: its OK.
    void AcceptTheSettingsDialog()
    {
        ASSERT_TRUE(WaitFor([] {
            const QImage shot = RootShot();
            const QList<QRect> untitled = ShownWindows(UNTITLED_WINDOW);
            return std::none_of(untitled.begin(), untitled.end(), [&](const QRect& window) {
                return !AreaOfColour(shot, window, DEFAULT_BUTTON, 6, 8).isNull();
            });
        })) << "the access request has gone";
        ASSERT_TRUE(ClickButton(WaitForBox(QStringLiteral("Lumetra")), Answer::DefaultButton));
    }

    // One run of the row, from the program's start, with the schedule due `secondsToDue` after it.
    void RunRow(const ModalCase& c, int secondsToDue);

    QString EarlierRecording() const { return program.Path(EARLIER_RECORDING); }
    QString InResultsFolder(const QString& name) const { return program.Path("Videos/Lumetra/" + name); }
    bool Logged(const QString& text) const { return program.Log().contains(text); }

protected:
    // Started before the program, so that its icon docks there.
    SystemTray tray;
    QPoint trayIcon;
    // The failures of the run under way, held until it is over; null between runs.
    testing::TestPartResultArray* attemptFailures = nullptr;
    // Whether the run under way found its box, and whether the schedule had started before it.
    bool boxFound = false;
    bool scheduleBeforeTheBox = false;

    // True once the schedule has started its recording in this run of the program (its line ends
    // there; the announcement a minute before goes on "in a minute").
    bool ScheduleStarted() const { return program.LogCount("scheduled recording \"Evening news\" starts\n") > 0; }

    // A fatal failure so far in the run under way.
    bool FailedFatally() const
    {
        if (!attemptFailures)
            return HasFatalFailure();
        for (int i = 0; i < attemptFailures->size(); ++i)
            if (attemptFailures->GetTestPartResult(i).fatally_failed())
                return true;
        return false;
    }

    // The tray icon's open menu, above the icon; null while none shows.
    QRect TrayMenu() const
    {
        return AreaOfColour(RootShot(), QRect(trayIcon.x() - 300, trayIcon.y() - 500, 600, 490), MENU_BACKGROUND, 2, 6);
    }

    // The configuring panel's start button; null while it does not show.
    static QRect StartButton() { return AreaOfColour(RootShot(), QRect(0, 0, 1200, 900), START_RED, 12, 6); }

    // The editor window's blue Export button, in its lower right quarter; null while none shows.
    static QRect ExportButton()
    {
        const QRect editor = ShownWindow(EDITOR_TITLE);
        if (editor.isNull())
            return {};
        return AreaOfColour(
            RootShot(),
            QRect(editor.center().x(), editor.top() + editor.height() * 3 / 4, editor.width() / 2, editor.height() / 4),
            DEFAULT_BUTTON, 3, 8);
    }

    // The blue frame of the history's selected item, in the upper right of the editor window.
    static QRect HistorySelection()
    {
        const QRect editor = ShownWindow(EDITOR_TITLE);
        if (editor.isNull())
            return {};
        return AreaOfColour(RootShot(),
                            QRect(editor.center().x(), editor.top(), editor.width() / 2, editor.height() * 3 / 5),
                            DEFAULT_BUTTON, 24);
    }

    void ClickCentreOf(const QRect& target)
    {
        if (!target.isNull())
            input.Click(Centre(target));
    }

    // The light icons of the panel's switches on the start button's row, left of it: each a run
    // of columns holding icon pixels (gaps within an icon are narrow).
    static QList<QRect> PanelSwitches()
    {
        const QRect start = StartButton();
        if (start.isNull())
            return {};
        return IconsIn(RootShot(), QRect(start.left() - 220, start.top(), 214, start.height()));
    }

    // Waits for `condition` while the program runs; its last look.
    bool WaitFor(const std::function<bool()>& condition, int timeoutMs = WAIT_MS)
    {
        bool met = false;
        // (A run whose schedule started before its box has nothing more to show: it ends at once.)
        static_cast<void>(QTest::qWaitFor(
            [&] { return (met = condition()) || !program.IsRunning() || (!boxFound && ScheduleStarted()); },
            timeoutMs));
        return met;
    }

    // Waits until `shown` finds something on the screen; what it found, null when nothing showed.
    // `open` is tried again every few seconds while nothing shows (a key press before the window
    // has taken the focus is lost).
    QRect WaitForShown(const std::function<QRect()>& shown, const std::function<void()>& open)
    {
        QRect found;
        QElapsedTimer sinceOpen;
        if (open)
            open();
        sinceOpen.start();
        WaitFor([&] {
            if (open && sinceOpen.elapsed() > 5000)
            {
                open();
                sinceOpen.restart();
            }
            found = shown();
            return !found.isNull();
        });
        return found;
    }

    // The open box of the program: a window under `title` showing a default button.
    QRect WaitForBox(const QString& title, const std::function<void()>& open = {})
    {
        return WaitForShown(
            [&] {
                const QImage shot = RootShot();
                for (const QRect& window : ShownWindows(title))
                    if (!AreaOfColour(shot, window, DEFAULT_BUTTON, 6, 8).isNull())
                        return window;
                return QRect();
            },
            open);
    }

    // Clicks the box's button as the user does; false when it is not on the screen. The buttons
    // stand in the box's lower part.
    bool ClickButton(const QRect& box, Answer answer)
    {
        if (answer == Answer::CloseCross)
        {
            const QList<QRect> icons =
                IconsIn(RootShot(), QRect(box.right() - 60, box.top(), 60, 50), Qt::Horizontal, CLOSE_CROSS);
            if (icons.isEmpty())
                return false;
            input.Click(Centre(icons.last()));
            return true;
        }
        QRect lower = box.adjusted(0, box.height() / 2, 0, 0);
        if (answer == Answer::OtherButtonOnTheRight)
            lower.setLeft(box.center().x());
        const QRect button =
            AreaOfColour(RootShot(), lower, answer == Answer::DefaultButton ? DEFAULT_BUTTON : OTHER_BUTTON, 3, 8);
        if (button.isNull())
            return false;
        input.Click(Centre(button));
        return true;
    }

};

// The schedule falls due `secondsToDue` after the settings are seeded; a box opened only after
// that (a machine slower than the lead allows) is noted in `scheduleBeforeTheBox`.
void ModalInputProgram::RunRow(const ModalCase& c, int secondsToDue)
{
    const QDateTime due = QDateTime::currentDateTime().addSecs(secondsToDue);
    ASSERT_TRUE(program.SeedSettings("[Rv]\nTutorial\\onboarding_was_shown=true\n\n[Settings]\n"
                                     "Hotkey\\FastPreset\\Capture-FullscreenCapture=Ctrl+Shift+F7\n" +
                                     ScheduleSetting(due, 2)));
    {
        QFile product(program.Path(".config/Korvel/LumetraProduct.ini"));
        ASSERT_TRUE(product.open(QIODevice::WriteOnly) && product.write(CLOUD_AT_NOTHING) == CLOUD_AT_NOTHING.size());
    }
    if (c.earlierRecording)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(EarlierRecording()).path()));
        EXPECT_EQ(
            ProgramUnderTest::Run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=640x360:rate=30",
                                             "-f", "lavfi", "-i", "sine=frequency=440", "-t", "3", "-c:v", "libx264",
                                             "-c:a", "aac", EarlierRecording()}),
            QString());
        ASSERT_TRUE(Whole(EarlierRecording()));
    }
    std::unique_ptr<SoundServerWithoutDevices> sound;
    if (c.setup == Setup::SoundServerWithoutDevices)
    {
        sound = std::make_unique<SoundServerWithoutDevices>();
        ASSERT_TRUE(sound->Started(WAIT_MS)) << "a sound server without devices";
        program.Environment().insert("PULSE_SERVER", sound->Address());
    }
    if (c.setup == Setup::UncreatableResultsFolder)
    {
        ASSERT_TRUE(QDir().mkpath(program.Path("Videos")));
        QFile standIn(program.Path("Videos/Lumetra"));
        ASSERT_TRUE(standIn.open(QIODevice::WriteOnly)) << "a file where the results folder would be";
    }
    ASSERT_TRUE(tray.Started(WAIT_MS)) << "trayer is one of the harness packages";
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(WaitFor([] { return !ShownWindow("Sidebar").isNull(); })) << "the sidebar shows";
    trayIcon = tray.WaitForIcon(WAIT_MS);
    ASSERT_FALSE(trayIcon.isNull()) << "the program's icon in the tray";
    QTest::qWait(1000);

    if (c.prepare)
    {
        c.prepare(*this);
        if (FailedFatally())
            return;
    }
    const QString title = c.title.isEmpty() ? UNTITLED_WINDOW : c.title;
    const auto findBox = [&](const std::function<void()>& open) {
        if (c.trayMenu)
            return WaitForShown([this] { return TrayMenu(); }, open);
        if (c.answer == Answer::CloseCross)
            return WaitForShown([&] { return ShownWindow(title); }, open);
        return WaitForBox(title, open);
    };
    const QRect box = findBox([&] { c.open(*this); });
    boxFound = !box.isNull();
    scheduleBeforeTheBox = ScheduleStarted();
    if (scheduleBeforeTheBox)
        return;
    ASSERT_FALSE(box.isNull()) << "the box shows";

    // Inside the box's loop: the three hotkeys, a click on the tray icon, and the schedule falls due.
    input.PressKeys({XK_Control_L, XK_Shift_L, XK_F10});
    input.PressKeys({XK_Control_L, XK_Shift_L, XK_F9});
    input.PressKeys({XK_Control_L, XK_Shift_L, XK_F8});
    // (The tray icon's click is taken in order before the schedule falls due: Qt holds it back
    // from a window beneath a modal one, the program drops it under a menu or a loop.)
    if (!c.trayMenu)
        input.Click(trayIcon);
    // (A start that asks first has let go of the hotkeys' keys already: they reach the box.)
    ASSERT_TRUE(program.WaitForLog("\"Evening news\" waits until the open dialog or menu is closed", WAIT_MS))
        << "the schedule fell due while the box was open";
    EXPECT_EQ(findBox({}), box) << "the box is still the one in front";
    EXPECT_FALSE(program.Log().contains("recording started")) << "nothing records beneath the box";
    EXPECT_FALSE(program.Log().contains("the screens are frozen for a screenshot"));
    EXPECT_TRUE(program.IsRunning());

    const int editorShown = program.LogCount("the editor is shown");
    if (c.trayMenu)
        input.Click(QPoint(100, 900));
    else
        ASSERT_TRUE(ClickButton(box, c.answer));
    if (c.thenClose)
    {
        c.thenClose(*this);
        if (FailedFatally())
            return;
    }
    switch (c.outcome)
    {
    case Outcome::ProgramQuits:
        ASSERT_TRUE(program.Process().waitForFinished(WAIT_MS));
        EXPECT_FALSE(program.Crashed());
        EXPECT_EQ(program.Process().exitCode(), 0);
        EXPECT_FALSE(program.Log().contains("recording started"));
        EXPECT_TRUE(program.RecordedFiles().isEmpty());
        return;
    case Outcome::ScheduledRecordingAfterTheBox:
        ASSERT_TRUE(program.WaitForLog("scheduled recording \"Evening news\" starts\n", WAIT_MS));
        ASSERT_TRUE(program.WaitForLog("recording started", WAIT_MS));
        break;
    case Outcome::UsersRecordingStarts:
        ASSERT_TRUE(program.WaitForLog("recording started", WAIT_MS));
        ASSERT_TRUE(program.WaitForLog("\"Evening news\" is refused", WAIT_MS));
        ASSERT_TRUE(program.WaitForLog("recording stops with", WAIT_MS,
                                       [this] { input.PressKeys({XK_Control_L, XK_Shift_L, XK_F10}); }, 3000));
        break;
    case Outcome::ScheduleMeetsTheSameBox:
    {
        ASSERT_TRUE(program.WaitForLog("scheduled recording \"Evening news\" starts\n", WAIT_MS));
        ASSERT_TRUE(program.WaitForLog("can not create folder", WAIT_MS, {}, 100, 2));
        const QRect again = findBox({});
        ASSERT_FALSE(again.isNull()) << "the schedule's start meets the same box";
        ASSERT_TRUE(ClickButton(again, c.answer));
        ASSERT_TRUE(WaitFor([&] {
            const QImage shot = RootShot();
            const QList<QRect> windows = ShownWindows(title);
            return std::none_of(windows.begin(), windows.end(), [&](const QRect& window) {
                return !AreaOfColour(shot, window, DEFAULT_BUTTON, 6, 8).isNull();
            });
        })) << "the box has gone";
        QTest::qWait(1000);
        EXPECT_FALSE(program.Log().contains("recording started"));
        EXPECT_TRUE(program.RecordedFiles().isEmpty()) << program.RecordedFiles().join(", ").toStdString();
        EXPECT_TRUE(program.IsRunning());
        EXPECT_TRUE(program.Terminate());
        return;
    }
    }
    // The one recording is whole and in the results folder; the program lives on in the editor.
    ASSERT_TRUE(program.WaitForLog("the editor is shown", WAIT_MS, {}, 100, editorShown + 1));
    EXPECT_EQ(program.LogCount("recording started"), 1);
    QStringList files = program.RecordedFiles();
    files.removeAll(EarlierRecording());
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    EXPECT_TRUE(Whole(files.first()));
    if (c.answered)
        c.answered(*this);
    EXPECT_TRUE(program.IsRunning());
    EXPECT_TRUE(program.Terminate());
}

TEST_P(ModalInputProgram, HotkeysAndADueScheduleInsideTheBoxDoNothingAndTheClickedAnswerDecides)
{
    const ModalCase& c = GetParam();
    // A row whose box opened only after the schedule had fallen due shows nothing of the rule:
    // it runs again, from a fresh start, with the schedule twice as far ahead.
    for (int secondsToDue = SECONDS_TO_DUE;; secondsToDue *= 2)
    {
        testing::TestPartResultArray failures;
        scheduleBeforeTheBox = false;
        boxFound = false;
        {
            const testing::ScopedFakeTestPartResultReporter intercept(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
            attemptFailures = &failures;
            RunRow(c, secondsToDue);
            attemptFailures = nullptr;
        }
        scheduleBeforeTheBox = scheduleBeforeTheBox || (!boxFound && ScheduleStarted());
        if (!scheduleBeforeTheBox || secondsToDue >= 4 * SECONDS_TO_DUE)
        {
            for (int i = 0; i < failures.size(); ++i)
            {
                const testing::TestPartResult& failure = failures.GetTestPartResult(i);
                ADD_FAILURE_AT(failure.file_name() ? failure.file_name() : "", failure.line_number())
                    << failure.message();
            }
            EXPECT_FALSE(scheduleBeforeTheBox) << "the box never opened before the schedule fell due";
            return;
        }
        std::cerr << "the schedule fell due before the box opened; the row runs again with it " << 2 * secondsToDue
                  << " s ahead" << std::endl;
        ASSERT_TRUE(program.Terminate());
        QStringList files = program.RecordedFiles();
        files.removeAll(EarlierRecording());
        for (const QString& file : files)
            QFile::remove(file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBoxAndAnswer, ModalInputProgram,
    testing::Values(ModalCase{"QuitQuestionCancelled",
                              {},
                              [](ModalInputProgram& test) { test.QuitFromTheSidebar(); },
                              {},
                              Answer::DefaultButton,
                              Outcome::ScheduledRecordingAfterTheBox},
                    ModalCase{"QuitQuestionConfirmed",
                              {},
                              [](ModalInputProgram& test) { test.QuitFromTheSidebar(); },
                              {},
                              Answer::OtherButton,
                              Outcome::ProgramQuits},
                    ModalCase{"ScheduleSoonQuestionCancelled",
                              {},
                              [](ModalInputProgram& test) { test.StartFullscreenByItsHotkey(); },
                              {},
                              Answer::OtherButton,
                              Outcome::ScheduledRecordingAfterTheBox},
                    ModalCase{"ScheduleSoonQuestionStarted",
                              {},
                              [](ModalInputProgram& test) { test.StartFullscreenByItsHotkey(); },
                              {},
                              Answer::DefaultButton,
                              Outcome::UsersRecordingStarts},
                    ModalCase{"NoCameraFound",
                              [](ModalInputProgram& test) { test.ConfigureAnArea(); },
                              [](ModalInputProgram& test) { test.ClickPanelSwitch(0); },
                              {},
                              Answer::DefaultButton,
                              Outcome::ScheduledRecordingAfterTheBox},
                    ModalCase{"NoAudioDevices",
                              [](ModalInputProgram& test) { test.ConfigureAnArea(); },
                              [](ModalInputProgram& test) { test.ClickPanelSwitch(1); },
                              QStringLiteral("No Audio Devices"),
                              Answer::DefaultButton,
                              Outcome::ScheduledRecordingAfterTheBox,
                              false,
                              false,
                              {},
                              {},
                              Setup::SoundServerWithoutDevices},
                    ModalCase{"ResultsFolderAlertCancelled",
                              [](ModalInputProgram& test) { test.StartFullscreenDespiteTheSchedule(); },
                              [](ModalInputProgram&) {},
                              {},
                              Answer::OtherButton,
                              Outcome::ScheduleMeetsTheSameBox,
                              false,
                              false,
                              {},
                              {},
                              Setup::UncreatableResultsFolder},
                    ModalCase{"TrayMenuClosedByAClickBeside",
                              {},
                              [](ModalInputProgram& test) { test.OpenTheTrayMenu(); },
                              {},
                              Answer::DefaultButton,
                              Outcome::ScheduledRecordingAfterTheBox,
                              true},
                    ModalCase{"FeatureRequestClosed",
                              {},
                              [](ModalInputProgram& test) { test.RequestAFeatureFromTheSidebar(); },
                              QStringLiteral("FeatureRequestWindow"),
                              Answer::CloseCross,
                              Outcome::ScheduledRecordingAfterTheBox},
                    ModalCase{"SettingsDialogAccepted",
                              {},
                              [](ModalInputProgram& test) { test.OpenSettingsFromTheSidebar(); },
                              QStringLiteral("Lumetra"),
                              Answer::DefaultButton,
                              Outcome::ScheduledRecordingAfterTheBox},
                    ModalCase{"AccessRequestDenied",
                              [](ModalInputProgram& test) { test.OpenSettingsFromTheSidebar(); },
                              [](ModalInputProgram& test) { test.AllowSelectingWindowPanes(); },
                              {},
                              Answer::OtherButton,
                              Outcome::ScheduledRecordingAfterTheBox,
                              false,
                              false,
                              {},
                              [](ModalInputProgram& test) { test.AcceptTheSettingsDialog(); }},
                    ModalCase{"ExportDialogCancelled",
                              [](ModalInputProgram& test) { test.OpenTheEditorFromTheSidebar(); },
                              [](ModalInputProgram& test) { test.ExportFromTheEditor(); },
                              {},
                              Answer::OtherButtonOnTheRight,
                              Outcome::ScheduledRecordingAfterTheBox,
                              false,
                              true,
                              [](ModalInputProgram& test) {
                                  EXPECT_FALSE(QFileInfo::exists(test.InResultsFolder("Earlier recording.mp4")))
                                      << "nothing exported";
                                  EXPECT_TRUE(Whole(test.EarlierRecording()));
                              }},
                    ModalCase{"DeleteQuestionCancelled",
                              [](ModalInputProgram& test) { test.OpenTheEditorFromTheSidebar(); },
                              [](ModalInputProgram& test) { test.DeleteFromTheHistory(); },
                              {},
                              Answer::OtherButton,
                              Outcome::ScheduledRecordingAfterTheBox,
                              false,
                              true,
                              [](ModalInputProgram& test) { EXPECT_TRUE(Whole(test.EarlierRecording())); }},
                    ModalCase{"DeleteQuestionConfirmed",
                              [](ModalInputProgram& test) { test.OpenTheEditorFromTheSidebar(); },
                              [](ModalInputProgram& test) { test.DeleteFromTheHistory(); },
                              {},
                              Answer::DefaultButton,
                              Outcome::ScheduledRecordingAfterTheBox,
                              false,
                              true,
                              [](ModalInputProgram& test) {
                                  EXPECT_FALSE(QFileInfo::exists(test.EarlierRecording()))
                                      << "deleted at the user's word";
                              }},
                    ModalCase{"CaptureFolderDialogChosen",
                              [](ModalInputProgram& test) { test.OpenTheEditorFromTheSidebar(); },
                              [](ModalInputProgram& test) { test.ChooseTheHistoryFolder(); },
                              QStringLiteral("Select capture folder"), Answer::DefaultButton,
                              Outcome::ScheduledRecordingAfterTheBox, false, true,
                              [](ModalInputProgram& test) { EXPECT_TRUE(Whole(test.EarlierRecording())); }},
                    ModalCase{"CloudShareWithoutConnection",
                              [](ModalInputProgram& test) { test.OpenTheEditorFromTheSidebar(); },
                              [](ModalInputProgram& test) { test.ShareToTheCloud(); },
                              {},
                              Answer::DefaultButton,
                              Outcome::ScheduledRecordingAfterTheBox,
                              false,
                              true,
                              [](ModalInputProgram& test) {
                                  EXPECT_TRUE(test.Logged("KorvelCloud: sign-in 1 failed"))
                                      << "the alert said there was no connection";
                                  EXPECT_TRUE(Whole(test.EarlierRecording()));
                              }}),
    [](const testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

// A gesture cut short: the user starts dragging out an area and, with the button still held,
// the selection ends (Escape), the module changes (a stored schedule falls due and records) or
// another window takes the focus. The next selector opened by hotkey must take a drag
// as the first did.
class InterruptedGestureProgram;

// Where the cut drag begins; it goes 300 x 200 from there.
const QPoint DRAG_FROM(200, 150);

struct GestureCase
{
    const char* name;
    // The hotkey that opens the selector the user cuts short.
    std::uint32_t openKey;
    // True once that selector is up.
    std::function<bool(InterruptedGestureProgram&)> shown;
    // Cuts the gesture while the button is held; returns once the program has taken it.
    std::function<void(InterruptedGestureProgram&)> cut;
    // After the button has come up: back to the launcher (none: nothing to do).
    std::function<void(InterruptedGestureProgram&)> afterRelease;
    // A stored schedule falls due this long after the start (0: none).
    int secondsToDue = 0;
};

class InterruptedGestureProgram : public ProgramOnDesktop<GestureCase>
{
public:
    bool ScreenshotSelectorShown() const { return program.Log().contains("the screens are frozen for a screenshot"); }
    bool RecordingSelectorShown() { return ::RecordingSelectorShown(input); }

    void PressEscape() { input.PressKeys({XK_Escape}); }

    // A stored schedule falls due: the recording module leaves the selector for the recording,
    // which ends in the editor after its two seconds.
    void WaitForTheScheduledRecording()
    {
        ASSERT_TRUE(program.WaitForLog("recording started", WAIT_MS)) << "the schedule fell due during the drag";
    }
    void WaitForTheEditor() { ASSERT_TRUE(program.WaitForLog("the editor is shown", WAIT_MS)); }

    // Another program's window comes up in front and takes the focus.
    void TakeTheFocusAway()
    {
        other = std::make_unique<QWidget>();
        other->setWindowTitle(QStringLiteral("Another program"));
        other->setGeometry(1300, 700, 300, 200);
        other->show();
        other->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(other.get(), WAIT_MS)) << "the other window has the focus";
        ASSERT_FALSE(ShownWindow("Another program").isNull());
    }
    // The other window goes; the user leaves the screenshot with Escape, which reaches the
    // screenshot's panels again once the keyboard is back on them (pressed again until then).
    void CloseTheOtherWindowAndLeaveTheScreenshot()
    {
        other.reset();
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownWindow("Another program").isNull(); }, WAIT_MS));
        ASSERT_TRUE(program.WaitForLog(
            "the screenshot module is closed", WAIT_MS, [this] { PressEscape(); }, 3000))
            << "Escape reaches the screenshot once the other window has gone";
    }

protected:
    Native::Testing::XTestInjector pointer;
    std::unique_ptr<QWidget> other;
};

TEST_P(InterruptedGestureProgram, TheNextSelectorTakesADragAndYieldsExactlyTheDraggedArea)
{
    const GestureCase& c = GetParam();
    const QByteArray schedule =
        c.secondsToDue > 0 ? "[Settings]\n" + ScheduleSetting(QDateTime::currentDateTime().addSecs(c.secondsToDue), 2)
                           : QByteArray();
    ASSERT_TRUE(program.SeedSettings("[Rv]\nTutorial\\onboarding_was_shown=true\n\n" + schedule));
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownWindow("Sidebar").isNull() || !program.IsRunning(); }, WAIT_MS));
    QTest::qWait(1000);

    input.PressKeys({XK_Control_L, XK_Shift_L, c.openKey});
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.shown(*this) || !program.IsRunning(); }, WAIT_MS))
        << "the selector shows";
    QTest::qWait(800);
    // The drag begins and is cut short with the button still down; then the button comes up.
    pointer.MoveTo(DRAG_FROM.x(), DRAG_FROM.y());
    pointer.ButtonDown(1);
    for (int step = 1; step <= 10; ++step)
        pointer.MoveTo(DRAG_FROM.x() + step * 30, DRAG_FROM.y() + step * 20);
    pointer.Sync();
    QTest::qWait(300);
    c.cut(*this);
    ASSERT_FALSE(HasFatalFailure());
    QTest::qWait(1500);
    pointer.ButtonUp(1);
    pointer.Sync();
    QTest::qWait(800);
    if (c.afterRelease)
    {
        c.afterRelease(*this);
        ASSERT_FALSE(HasFatalFailure());
    }

    // The next selector, by the screenshot hotkey, and a drag of 400 x 300 (the release pixel
    // counts in) copied to the clipboard.
    const int frozenBefore = program.LogCount("the screens are frozen for a screenshot");
    input.PressKeys({XK_Control_L, XK_Shift_L, XK_F8});
    ASSERT_TRUE(program.WaitForLog("the screens are frozen for a screenshot", WAIT_MS, {}, 100, frozenBefore + 1));
    QTest::qWait(800);
    input.Drag(QPoint(300, 200), QPoint(699, 499));
    QTest::qWait(800);
    const int closedBefore = program.LogCount("the screenshot module is closed");
    input.PressKeys({XK_Control_L, XK_c});
    ASSERT_TRUE(program.WaitForLog("the screenshot module is closed", WAIT_MS, {}, 100, closedBefore + 1))
        << "the selector took the drag and the copy";

    QTemporaryDir out;
    const QString pasted = out.filePath("pasted.png");
    ClipboardPeer peer({"read", "image/png", pasted});
    ASSERT_TRUE(peer.WaitForLine("done"));
    EXPECT_EQ(QImage(pasted).size(), QSize(400, 300));
    EXPECT_TRUE(program.IsRunning());
    EXPECT_TRUE(program.Terminate());
}

INSTANTIATE_TEST_SUITE_P(
    EveryCut, InterruptedGestureProgram,
    testing::Values(GestureCase{"EscapeInTheScreenshotSelector",
                                XK_F8,
                                [](InterruptedGestureProgram& test) { return test.ScreenshotSelectorShown(); },
                                [](InterruptedGestureProgram& test) { test.PressEscape(); },
                                {}},
                    GestureCase{"EscapeInTheRecordingSelector",
                                XK_F10,
                                [](InterruptedGestureProgram& test) { return test.RecordingSelectorShown(); },
                                [](InterruptedGestureProgram& test) { test.PressEscape(); },
                                {}},
                    GestureCase{"ScheduledRecordingInTheRecordingSelector", XK_F10,
                                [](InterruptedGestureProgram& test) { return test.RecordingSelectorShown(); },
                                [](InterruptedGestureProgram& test) { test.WaitForTheScheduledRecording(); },
                                [](InterruptedGestureProgram& test) { test.WaitForTheEditor(); }, SECONDS_TO_DUE},
                    GestureCase{
                        "FocusLossInTheScreenshotSelector", XK_F8,
                        [](InterruptedGestureProgram& test) { return test.ScreenshotSelectorShown(); },
                        [](InterruptedGestureProgram& test) { test.TakeTheFocusAway(); },
                        [](InterruptedGestureProgram& test) { test.CloseTheOtherWindowAndLeaveTheScreenshot(); }}),
    [](const testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });
}
