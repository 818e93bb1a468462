// From the configuring state into a recording on a private X server: the panel's start button
// clicked for real after two activations of one state, the recorded file of exactly the dragged
// area, the start hotkey (a real key grab) that works only once the state is active, and a start
// that fails and brings the state back with the area last selected.

#include "Configuring/ConfiguringFixture.h"

#include "Capture/Messages.h"
#include "Korvel/App/GlobalHotkey.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Lumetra/Testing/BarCode.h"
#include "Lumetra/Testing/MovingContent.h"
#include "UtilUI/MainMenuBar.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QTranslator>

#include <X11/keysym.h>

#include <set>

namespace
{
using namespace Korvel;
using namespace Korvel::Testing;

QString Probe(const QString& file, const QString& entries)
{
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", entries, "-of", "csv=p=0", file});
    ffprobe.waitForFinished(60000);
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed();
}

// The frame numbers the bar codes of the recorded pictures show (none for a picture without a
// valid code).
std::vector<long> RecordedFrameNumbers(const QString& file, int width, int height)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-i", file, "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    ffmpeg.waitForFinished(120000);
    const QByteArray luma = ffmpeg.readAllStandardOutput();
    std::vector<long> numbers;
    const int size = width * height;
    for (int offset = 0; offset + size <= luma.size(); offset += size)
        if (const auto number = Lumetra::Testing::BarCode::Read(
                reinterpret_cast<const std::uint8_t*>(luma.constData() + offset), width, height, width))
            numbers.push_back(*number);
    return numbers;
}

// Counts the moments the selector's canvas windows leave the screen.
class CanvasHides : public QObject
{
public:
    CanvasHides() { qApp->installEventFilter(this); }
    ~CanvasHides() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType()
            && watched->objectName().startsWith("ScreenView_"))
            ++count;
        return false;
    }
};

class StartFromConfiguring : public ConfiguringState
{
protected:
    bool Recording() const { return rig->controller->IsCapturing() || rig->guard->IsLocked(); }
};

TEST_F(StartFromConfiguring, OneClickOnStartRecordsExactlyTheDraggedAreaAfterTheStateHasGone)
{
    // The area shows its frame number as a bar code: a recording of any other rectangle reads none.
    Lumetra::Testing::MovingContent content(30, Lumetra::Testing::BarCodeContent{AREA.x(), AREA.y(), AREA.width(),
                                                                                  AREA.height(), {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return content.Painted() > 2; }, WAIT_MS));

    // Two activations of one configuring state: the start still reaches the module once.
    ASSERT_TRUE(OpenMainConfiguration());
    ASSERT_TRUE(rig->Drag(AREA.adjusted(20, 20, -20, -20)));
    ASSERT_TRUE(rig->Activate("Capture-MainConfiguration"));
    ASSERT_TRUE(rig->Drag(AREA));

    QPointer<ConfiguringPanelItem> panel(rig->Panel());
    QAbstractButton* start = rig->PanelWidget("startCaptureButton");
    const CanvasHides hides;
    ASSERT_TRUE(start && rig->Click(start));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Recording(); }, WAIT_MS)) << rig->lastClick.Text();
    EXPECT_TRUE(panel.isNull() || !panel->isVisible()) << "the configuring state went before the recording";
    EXPECT_TRUE(rig->Selector().IsVisible());
    EXPECT_EQ(hides.count, 0) << "the frame around the area stays on the screen into the recording";
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isNull(); }, WAIT_MS)) << "and is deleted";
    ASSERT_TRUE(rig->WaitUntilRecordingControllable());
    const long painted = content.Painted();
    ASSERT_TRUE(QTest::qWaitFor([&] { return content.Painted() > painted + 30; }, WAIT_MS));
    rig->module->StopCapture();
    ASSERT_TRUE(rig->WaitForRequest());
    EXPECT_EQ(rig->handler.requests.front(), "OnCapturingStopped(project)");
    EXPECT_EQ(rig->engine.starts.size(), 1u) << "one click, one recording";

    const QStringList files = rig->Files();
    ASSERT_EQ(files.size(), 1);
    const QString file = rig->results.filePath(files.first());
    EXPECT_EQ(Probe(file, "stream=width,height"), "640,360");
    const std::vector<long> numbers = RecordedFrameNumbers(file, 640, 360);
    EXPECT_GT(numbers.size(), 10u) << "the pictures show the content of the area";
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_GT(std::set<long>(numbers.begin(), numbers.end()).size(), 5u) << "moving content";
}

TEST_F(StartFromConfiguring, TheStartHotkeyStartsOnlyOnceTheAreaIsChosen)
{
    rig->container->resolve<Rv::HotkeySettings>()->EnableHotkeys(true);
    const auto hotkeys = rig->container->resolve<Rv::GlobalHotkeyManager>();
    QSignalSpy fired(hotkeys.get(), &App::GlobalHotkeyManager::HotkeyTriggered);
    const auto press = [this] {
        rig->injector.KeyDown(XK_Control_L);
        rig->injector.KeyDown(XK_Shift_L);
        rig->Key(XK_F10);
        rig->injector.KeyUp(XK_Shift_L);
        rig->injector.KeyUp(XK_Control_L);
        rig->injector.Sync();
    };

    ASSERT_TRUE(OpenMainConfiguration());
    press();
    // While the area is chosen the key may reach the hotkey manager or the selector; neither starts.
    fired.wait(3000);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Recording());

    ASSERT_TRUE(rig->Drag(AREA));
    const int before = fired.count();
    press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired.count() > before; }, WAIT_MS)) << "the key grab works";
    ASSERT_TRUE(QTest::qWaitFor([&] { return Recording(); }, WAIT_MS));
    ASSERT_TRUE(rig->WaitUntilRecordingControllable());
    rig->module->StopCapture();
    EXPECT_TRUE(rig->WaitForRequest());
    EXPECT_EQ(rig->engine.starts.size(), 1u);
}

TEST_F(StartFromConfiguring, AFailedStartShowsWhyAndBringsTheStateBackWithTheLastSelectedArea)
{
    // A results folder below a plain file can never be made, whoever runs the test.
    QFile plain(rig->results.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    rig->container->resolve<Rv::PathsSettings>()->SetResultsFolderPath(rig->results.filePath("plain/Videos"));

    ASSERT_TRUE(OpenMainConfiguration());
    ASSERT_TRUE(rig->Drag(AREA));
    QPointer<ConfiguringPanelItem> first(rig->Panel());
    QAbstractButton* start = rig->PanelWidget("startCaptureButton");
    ASSERT_TRUE(start && rig->Click(start));

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rig->AlertTexts().contains(Rv::Messages::GetInvalidDestinationPathMessage()); }, WAIT_MS))
        << rig->AlertTexts().join("\n").toStdString() << "; " << rig->lastClick.Text();
    // A new configuring state with the area the user chose, and the module stays.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            ConfiguringPanelItem* panel = rig->Panel();
            return first.isNull() && panel && panel->isVisible();
        },
        WAIT_MS));
    EXPECT_EQ(rig->Selector().GetSelectedArea().rect, AREA);
    EXPECT_TRUE(rig->Selector().IsVisible());
    // The area information stands above the area's right end again, although the area is the same.
    const QRect info = ConfiguringRig::OnScreen(rig->SceneItem<AreaInfoItem>());
    EXPECT_NEAR(info.right(), AREA.right() + 3, 1);
    EXPECT_LE(info.bottom(), AREA.top());
    EXPECT_TRUE(rig->handler.requests.empty());
    EXPECT_FALSE(rig->controller->IsCapturing());
    ConfiguringRig::Screenshot("configuring-after-failed-start");
}
}

namespace
{
// Round after round as a user goes: start from the panel, stop, leave for the launcher and come
// straight back to a new configuring state on the same selector, whose window is then activated.
// The items of the earlier states are deleted while the next ones are on the scene.
TEST_F(StartFromConfiguring, ASecondRoundRightAfterAStopBringsUpANewConfiguringState)
{
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(OpenMainConfiguration());
        ASSERT_TRUE(rig->Drag(AREA));
        QAbstractButton* start = rig->PanelWidget("startCaptureButton");
        ASSERT_TRUE(start && rig->Click(start));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Recording(); }, WAIT_MS)) << rig->lastClick.Text();
        ASSERT_TRUE(rig->WaitUntilRecordingControllable());
        rig->handler.requests.clear();
        rig->module->StopCapture();
        ASSERT_TRUE(rig->WaitForRequest());
        // The runner leaves the module at once; the user clicks record again at once.
        rig->module->Deactivate();
    }
    ASSERT_TRUE(OpenMainConfiguration());
    // Activating the scene's windows walks the scene's items: none of them may be gone.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible())
            window->requestActivate();
    QCoreApplication::processEvents();
    ASSERT_TRUE(rig->Drag(AREA));
    EXPECT_NE(rig->PanelWidget("startCaptureButton"), nullptr);
    EXPECT_EQ(rig->engine.starts.size(), 2u);
}
}

namespace
{
// A language that renames the recording's "Capture" menu.
class RenamingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        return QByteArray(context) == "CapturingMenu" && QByteArray(source) == "Capture" ? QStringLiteral("Aufnahme")
                                                                                         : QString();
    }
};

// The recording's menus are ready before its start is asked for; a language chosen while the area
// is set up is the one they show once the recording runs.
TEST_F(StartFromConfiguring, TheRecordingsMenusShowTheLanguageChosenWhileTheAreaWasSetUp)
{
    ASSERT_TRUE(OpenMainConfiguration());
    ASSERT_TRUE(rig->Drag(AREA));
    RenamingTranslator language;
    QCoreApplication::installTranslator(&language);
    QAbstractButton* start = rig->PanelWidget("startCaptureButton");
    ASSERT_TRUE(start && rig->Click(start));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Recording(); }, WAIT_MS)) << rig->lastClick.Text();
    const QMenuBar* bar = rig->container->resolve<Rv::UI::MainMenuBar>()->GetMenuBar();
    const auto captureMenuTitle = [bar] {
        for (const QAction* entry : bar->actions())
            if (entry->menu() && entry->menu()->objectName() == "menuCapture")
                return entry->menu()->title();
        return QString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return captureMenuTitle() == "Aufnahme"; }, WAIT_MS))
        << "the Capture menu is titled '" << captureMenuTitle().toStdString() << "'";
    QCoreApplication::removeTranslator(&language);
    ASSERT_TRUE(rig->WaitUntilRecordingControllable());
    rig->module->StopCapture();
    ASSERT_TRUE(rig->WaitForRequest());
}
}
