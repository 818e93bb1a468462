// Recordings of a selected area and of the whole screen with what the user sees around them: the
// area dragged out with the pointer (XTest), the countdown, the control panel beside the area or
// over it, its stop button, the tray menu's pause and resume, and stills taken meanwhile. The
// program's composition root in-process, the test's own X server and PulseAudio, and moving
// content on the screen whose colours are known, so that a recorded pixel tells whether it shows
// the content or one of our windows.

#include "States/RecordingModuleRig.h"

#include "UI/ControlPanel/CaptureControlPanel.h"
#include "UI/Countdown/CountdownWindow.h"

#include "ActionsController/ActionsController.h"
#include "AreaSelector/ISelector.h"
#include "Capture/ICaptureController.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/CapturePreset/IPreset.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/Scheduler/ICaptureDurationLimitSettings.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Testing/LogCapture.h"
#include "Lumetra/Testing/MovingContent.h"
#include "Lumetra/Testing/ScreenPixels.h"
#include "Native/CaptureExclusion.h"
#include "Native/Services.h"
#include "Native/Testing/ApplicationPointer.h"
#include "Native/Testing/XTestInjector.h"
#include "Native/WindowComposer.h"
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/MainMenuBar.h"
#include "Vistrel/StyleSheet.h"

#include <Hypodermic/Container.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <X11/keysym.h>

#include <iostream>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using Rv::Service::AreaSelector::Area;
constexpr int WAIT_MS = Testing::RecordingModuleRig::WAIT_MS;
const QRect REGION(200, 150, 640, 360);
const QRect SCREEN(0, 0, 1920, 1080);

// The exclusion of our windows from the frames, switched off as on a display without Composite.
class NoExclusion : public Native::ICaptureExclusion
{
public:
    bool IsAvailable() override { return false; }
    void Repair(Native::FrameBuffer&, const QRect&) override {}
    void End() override {}
};

// Where the pointer was last seen by the selector, and the rectangle being dragged.
class SelectorWatch : public Rv::Service::AreaSelector::ISelectorObserver,
                      public Rv::Service::AreaSelector::ISelectorMouseObserver
{
public:
    void OnMousePressed(QGraphicsSceneMouseEvent*) override {}
    void OnMouseReleased(QGraphicsSceneMouseEvent*) override {}
    void OnMouseMoved(QGraphicsSceneMouseEvent* event) override { lastMove = event->scenePos().toPoint(); }
    void OnSelectedAreaChanged(const Area&) override {}
    void OnAreaSelected(const Area&, const QString&) override {}
    void OnTemporaryAreaChanged(const Area& area) override { temporary = area.rect; }
    QPoint lastMove{-1, -1};
    QRect temporary;
};

// Starts a clock when the watched window hides. The countdown hides just before it announces its
// end, and the program's own handler of that announcement, connected first, enters the recording
// mode before any later handler hears of it: a clock started there would start late by that much.
class ClockAtHide : public QObject
{
public:
    explicit ClockAtHide(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !clock.isValid())
            clock.start();
        return false;
    }
    QElapsedTimer clock;
};

// The moving content paints its background with the colour of its step and a white box.
bool ShowsContent(QRgb colour)
{
    constexpr int tolerance = 10;
    return Lumetra::Testing::NearColour(colour, qRgb(255, 255, 255), tolerance) ||
           Lumetra::Testing::MovingContentStep(colour, tolerance) >= 0;
}

QString RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    if (output)
        *output = process.readAllStandardOutput();
    return QString::fromUtf8(process.readAllStandardError() + (output ? QByteArray() : process.readAllStandardOutput()));
}

QString Probe(const QString& file, const QString& stream, const QString& entries)
{
    QByteArray out;
    RunTool("ffprobe", {"-v", "error", "-select_streams", stream, "-show_entries", entries, "-of", "csv=p=0", file}, &out);
    return QString::fromUtf8(out).trimmed();
}

// Share of the sampled pixels of `crop` (video coordinates), in frames taken four times a second,
// that show the moving content; the worst frame counts. Frames that do not change count as none:
// a still picture is not the moving content. `edges` samples the two outer rows and columns only,
// where a frame drawn one pixel too far in would show.
double WorstContentShare(const QString& file, const QRect& crop, bool edges = false)
{
    QByteArray raw;
    const QString filter = QStringLiteral("crop=%1:%2:%3:%4,fps=4").arg(crop.width()).arg(crop.height()).arg(crop.x()).arg(crop.y());
    RunTool("ffmpeg", {"-v", "error", "-i", file, "-vf", filter, "-f", "rawvideo", "-pix_fmt", "rgb24", "pipe:1"}, &raw);
    const int frameBytes = crop.width() * crop.height() * 3;
    if (raw.size() < frameBytes)
        return 0.0;
    if (raw.left(frameBytes) == raw.mid(raw.size() - frameBytes - raw.size() % frameBytes, frameBytes))
        return 0.0;
    double worst = 1.0;
    int worstOffset = 0;
    for (int offset = 0; offset + frameBytes <= raw.size(); offset += frameBytes)
    {
        const auto* pixels = reinterpret_cast<const uchar*>(raw.constData() + offset);
        int sampled = 0;
        int content = 0;
        for (int y = 0; y < crop.height(); ++y)
            for (int x = 0; x < crop.width(); ++x)
            {
                const bool edge = x < 2 || y < 2 || x >= crop.width() - 2 || y >= crop.height() - 2;
                if (edges ? !edge : (x % 3 != 0 || y % 3 != 0))
                    continue;
                const uchar* p = pixels + (y * crop.width() + x) * 3;
                ++sampled;
                content += ShowsContent(qRgb(p[0], p[1], p[2])) ? 1 : 0;
            }
        const double share = double(content) / sampled;
        if (share < worst)
        {
            worst = share;
            worstOffset = offset;
        }
    }
    // The worst frame, kept for a look by eye when a check fails.
    QImage(reinterpret_cast<const uchar*>(raw.constData() + worstOffset), crop.width(), crop.height(),
           crop.width() * 3, QImage::Format_RGB888)
        .save(QStringLiteral("/tmp/lumetra-capturing-worst-%1x%2%3.png").arg(crop.width()).arg(crop.height()).arg(edges ? "-edges" : ""));
    return worst;
}

class AreaRecording : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(injector.Available());
        ASSERT_TRUE(content.IsRunning());
        // The program's look: the panel's buttons are drawn by the style sheet.
        Rv::ApplyStyleSheet(*qApp, *rig.container->resolve<App::ILookAndFeelManager>());
        ui = rig.container->resolve<Rv::IUiSettings>();
        ui->SetShowCapturePanel(true);
        rig.container->resolve<Rv::ICaptureDurationLimitSettings>()->SetDurationLimitEnabled(false);
        rig.container->resolve<Rv::PathsSettings>()->SetScreenshotsFolderPath(rig.results.filePath("Stills"));
        const auto capture = rig.container->resolve<Rv::ICaptureSettingsController>();
        capture->GetAudioSettings()->SetSystemAudioEnabled(true);
        // The pointer clicks the panel: it is left out of the frames, which show only the content.
        capture->GetCursorSettings()->SetCursorEnabled(false);
        // The start/stop and screenshot hotkeys, grabbed on this X server as the program grabs them.
        rig.container->resolve<Rv::HotkeySettings>()->EnableHotkeys(true);
        const auto hotkeys = rig.container->resolve<Rv::GlobalHotkeyManager>();
        hotkeys->RegisterHotkey(Rv::Hotkey::CAPTURE_START_STOP, QKeySequence("Ctrl+Shift+F10"));
        hotkeys->RegisterHotkey(Rv::Hotkey::TAKE_SCREENSHOT, QKeySequence("Ctrl+Shift+F8"));
        selector->RegisterEventHandler(static_cast<Rv::Service::AreaSelector::ISelectorObserver*>(&watch));
        selector->RegisterEventHandler(static_cast<Rv::Service::AreaSelector::ISelectorMouseObserver*>(&watch));
    }

    void TearDown() override
    {
        injector.ButtonUp(1);
        injector.Sync();
        rig.module->Deactivate();
        selector->UnregisterEventHandler(static_cast<Rv::Service::AreaSelector::ISelectorObserver*>(&watch));
        selector->UnregisterEventHandler(static_cast<Rv::Service::AreaSelector::ISelectorMouseObserver*>(&watch));
        Native::Services::SetCaptureExclusion(nullptr);
        EXPECT_TRUE(rig.AlertTexts().isEmpty()) << rig.AlertTexts().join("\n").toStdString();
    }

    void Activate(const char* id) { rig.storage.Get(id)->Activate(); }

    void MoveTo(const QPoint& p)
    {
        injector.MoveTo(p.x(), p.y());
        injector.Sync();
    }

    // Moves the pointer to p (and beside it in turn) until the selector has seen it there and
    // `condition` holds: the canvas takes the pointer only once it is shown.
    bool Hover(const QPoint& p, const std::function<bool()>& condition)
    {
        return pointer.Hover(
            p, [&] { return watch.lastMove == p && condition(); }, WAIT_MS);
    }

    // Drags a rectangle from `from` to `to` (both corners inside) over the selection overlay.
    void Drag(const QPoint& from, const QPoint& to)
    {
        ASSERT_TRUE(Hover(from, [] { return true; }));
        injector.ButtonDown(1);
        injector.Sync();
        ASSERT_TRUE(Hover(from + QPoint(100, 100), [&] { return watch.temporary.size() == QSize(101, 101); }));
        ASSERT_TRUE(Hover(to, [&] { return watch.temporary == QRect(from, to); }));
        injector.ButtonUp(1);
        injector.Sync();
        MoveTo(QPoint(1800, 1000));
    }

    void PressKeys(std::initializer_list<std::uint32_t> keys)
    {
        for (std::uint32_t key : keys)
            injector.KeyDown(key);
        for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
            injector.KeyUp(*it);
        injector.Sync();
    }
    void PressStartStopHotkey() { PressKeys({XK_Control_L, XK_Shift_L, XK_F10}); }

    void Click(const QPoint& p)
    {
        MoveTo(p);
        injector.ButtonDown(1);
        injector.ButtonUp(1);
        injector.Sync();
    }

    bool WaitUntilRecording() const { return QTest::qWaitFor([this] { return controller->IsCapturing(); }, WAIT_MS); }

    static Rv::Module::Capturing::UI::CaptureControlPanel* Panel()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* panel = qobject_cast<Rv::Module::Capturing::UI::CaptureControlPanel*>(widget))
                return panel;
        return nullptr;
    }

    static QRect StopButton(QWidget* panel)
    {
        const auto* stop = panel->findChild<QToolButton*>("stopButton");
        return stop ? QRect(stop->mapToGlobal(QPoint(0, 0)), stop->size()) : QRect();
    }

    void TriggerTrayAction(const QString& id)
    {
        QMenu* menu = rig.container->resolve<Rv::UI::CaptureTrayIcon>()->GetAttachedMenu();
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->objectName() == id)
            {
                ASSERT_TRUE(action->isVisible() && action->isEnabled()) << id.toStdString();
                action->trigger();
                return;
            }
        FAIL() << id.toStdString() << " is not in the tray menu";
    }

    // The state's "Capture" menu in the application's menu bar, enabled.
    bool CaptureMenuEnabled() const
    {
        const QList<QAction*> bar = rig.container->resolve<Rv::UI::MainMenuBar>()->GetMenuBar()->actions();
        return std::any_of(bar.begin(), bar.end(), [](const QAction* entry) {
            return entry->menu() && entry->menu()->objectName() == "menuCapture" && entry->menu()->isEnabled();
        });
    }

    static QStringList ActionIds(const QMenu* menu)
    {
        QStringList ids;
        for (const QAction* action : menu->actions())
            ids << action->objectName();
        return ids;
    }

    QString RecordedFile() const
    {
        const QStringList files = rig.Files();
        return files.size() == 1 ? rig.results.filePath(files.first()) : QString();
    }

    // What the screen and the recording show, for a look by eye.
    void SaveScreen(const QString& name) const
    {
        Lumetra::Testing::ShownOnScreen(SCREEN).save(QStringLiteral("/tmp/lumetra-capturing-%1.png").arg(name));
    }
    static void SaveFrame(const QString& file, const QString& name)
    {
        RunTool("ffmpeg", {"-v", "error", "-y", "-ss", "1", "-i", file, "-frames:v", "1",
                       QStringLiteral("/tmp/lumetra-capturing-%1-frame.png").arg(name)});
    }

    Native::Testing::XTestInjector injector;
    Native::Testing::ApplicationPointer pointer{injector};
    // Composite redirection, as the program has it: our panels can be kept out of the frames.
    Native::CompositeSession composite;
    Lumetra::Testing::MovingContent content{30};
    Testing::RecordingModuleRig rig;
    std::shared_ptr<Rv::IUiSettings> ui;
    const std::shared_ptr<Rv::ICaptureControllerEx>& controller = rig.controller;
    const std::shared_ptr<Rv::GlobalHotkeyGuard>& guard = rig.guard;
    const std::shared_ptr<Rv::Service::AreaSelector::ISelector> selector = rig.factory->GetAreaSelector();
    const std::vector<std::string>& requests = rig.handler.requests;
    SelectorWatch watch;
};

TEST_F(AreaRecording, ADraggedAreaIsRecordedAloneWithThePanelBesideIt)
{
    // Our windows would be recorded where they cover the area: the panel must go beside it.
    Native::Services::SetCaptureExclusion(std::make_shared<NoExclusion>());
    ui->SetShowCountdownWindow(true);
    ui->SetCountdownDuration(std::chrono::seconds(2));
    Testing::LogCapture log;

    Activate("Capture-RegionCapture");
    ASSERT_TRUE(QTest::qWaitFor([this] { return selector->IsVisible(); }, WAIT_MS));
    EXPECT_FALSE(CaptureMenuEnabled()) << "no menus while the area is chosen";
    EXPECT_TRUE(rig.container->resolve<Rv::UI::CaptureDockMenu>()->GetInstalledMenu()->actions().isEmpty());
    Drag(REGION.topLeft(), REGION.bottomRight());
    if (HasFatalFailure())
        return;

    // The countdown, then the engine 300 ms after it.
    Rv::Module::Capturing::UI::CountdownWindow* countdown = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<Rv::Module::Capturing::UI::CountdownWindow*>(widget))
                    countdown = window->IsCountdownRunning() ? window : nullptr;
            return countdown != nullptr;
        },
        WAIT_MS));
    EXPECT_FALSE(controller->IsCapturing()) << "nothing is recorded during the countdown";
    ClockAtHide countdownEnd(countdown);
    ASSERT_TRUE(WaitUntilRecording());
    ASSERT_TRUE(countdownEnd.clock.isValid());
    EXPECT_GE(countdownEnd.clock.elapsed(), 250);
    EXPECT_LT(countdownEnd.clock.elapsed(), 1500);

    // The start/stop hotkey does nothing until 1.3 s into the recording.
    ASSERT_TRUE(guard->IsLocked());
    PressStartStopHotkey();
    QTest::qWait(300);
    EXPECT_TRUE(controller->IsCapturing()) << "the hotkey stopped the recording before 1.3 s";

    // The panel is beside the area: below it, right-aligned with its 4-pixel margin.
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    const QRect placed = panel->frameGeometry();
    EXPECT_FALSE(placed.intersects(REGION));
    EXPECT_EQ(placed.top(), REGION.bottom() + 1 + 4);
    EXPECT_EQ(placed.right(), REGION.right() + 4);
    const QRect stop = StopButton(panel);
    std::cout << "control panel " << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height()
              << "; stop button " << stop.x() << "," << stop.y() << " " << stop.width() << "x" << stop.height()
              << " (centre " << stop.center().x() << "," << stop.center().y() << ")" << std::endl;
    QTest::qWait(1500);
    SaveScreen("region-recording");

    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            PressStartStopHotkey();
            return QTest::qWaitFor([&] { return !requests.empty(); }, 700);
        },
        WAIT_MS));
    EXPECT_EQ(requests.front(), "OnCapturingStopped(project)");
    EXPECT_FALSE(panel && panel->isVisible());
    EXPECT_FALSE(selector->IsVisible());

    const QString file = RecordedFile();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(Probe(file, "v:0", "stream=codec_name,width,height"), "h264,640,360");
    EXPECT_EQ(Probe(file, "a:0", "stream=codec_name"), "aac");
    bool areaLogged = false;
    for (const std::string& line : log.Texts())
        areaLogged = areaLogged || line.find("Area: rect(200,150;640:360)") != std::string::npos;
    EXPECT_TRUE(areaLogged);
    SaveFrame(file, "region");
    EXPECT_GE(WorstContentShare(file, QRect(0, 0, 640, 360)), 0.99) << "frame or panel pixels in the recording";
    EXPECT_GE(WorstContentShare(file, QRect(0, 0, 640, 360), true), 0.95) << "frame pixels at the recording's edges";
}

TEST_F(AreaRecording, CancellingTheSelectionLeavesForTheLauncher)
{
    Activate("Capture-RegionCapture");
    ASSERT_TRUE(Hover(QPoint(400, 300), [this] { return selector->IsVisible(); }));
    PressKeys({XK_Escape});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !requests.empty(); }, WAIT_MS));
    EXPECT_EQ(requests, std::vector<std::string>{"CloseRequest"});
    EXPECT_FALSE(selector->IsVisible());
    EXPECT_FALSE(controller->IsCapturing());
}

TEST_F(AreaRecording, OverTheRecordedAreaThePanelIsShownOnlyWhereItStaysOutOfTheFrames)
{
    Native::Services::SetCaptureExclusion(std::make_shared<NoExclusion>());
    Activate("Capture-FullscreenCapture");
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    const auto* panel = Panel();
    EXPECT_TRUE(panel == nullptr || !panel->isVisible()) << "the panel would be recorded";
    SaveScreen("fullscreen-nopanel");

    // Stills meanwhile: by the menu action and by the hotkey.
    rig.factory->GetActionsController()->GetActionById("ActionTakeScreenshotFromCapturing")->trigger();
    PressKeys({XK_Control_L, XK_Shift_L, XK_F8});
    const QDir stills(rig.results.filePath("Stills"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stills.entryList({"Screenshot *.png"}, QDir::Files).size() == 2; }, WAIT_MS))
        << stills.entryList(QDir::Files).join(", ").toStdString();
    const QImage still(stills.filePath(stills.entryList({"Screenshot *.png"}, QDir::Files).value(0)));
    EXPECT_EQ(still.size(), SCREEN.size());
    rig.module->StopCapture();
}

TEST_F(AreaRecording, OverAFullScreenRecordingThePanelPausesAndStopsAndStaysOutOfTheFrames)
{
    ASSERT_TRUE(Native::Services::CaptureExclusion()->IsAvailable()) << "Composite is needed";
    Activate("Capture-FullscreenCapture");
    ASSERT_TRUE(WaitUntilRecording());
    QElapsedTimer running;
    running.start();
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    const QRect placed = panel->frameGeometry();
    EXPECT_TRUE(SCREEN.contains(placed));
    EXPECT_GT(placed.left(), SCREEN.center().x()) << "inside the area, at its bottom-right corner";
    EXPECT_GT(placed.top(), SCREEN.center().y()) << "inside the area, at its bottom-right corner";

    // The stop button does nothing in the first 1.3 s.
    bool lockedAtClick = false;
    QObject::connect(panel->findChild<QToolButton*>("stopButton"), &QToolButton::clicked,
                     [&] { lockedAtClick = lockedAtClick || guard->IsLocked(); });
    const QPoint stop = StopButton(panel).center();
    Click(stop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lockedAtClick; }, 1000)) << "the click came too late to tell";
    QTest::qWait(200);
    EXPECT_TRUE(controller->IsCapturing());

    // Pause and resume from the tray menu: the paused time is not recorded. The Dock menu and the
    // menu bar offer what the tray offers.
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    const QMenu* dock = rig.container->resolve<Rv::UI::CaptureDockMenu>()->GetInstalledMenu();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isEnabled());
    EXPECT_EQ(ActionIds(dock), QStringList({"ActionStopRecord", "ActionPauseRecord"}));
    EXPECT_TRUE(CaptureMenuEnabled());
    TriggerTrayAction("ActionTrayPauseRecord");
    ASSERT_TRUE(controller->IsPaused());
    EXPECT_EQ(ActionIds(dock), QStringList({"ActionStopRecord", "ActionResumeRecord"}));
    QTest::qWait(300);
    SaveScreen("fullscreen-paused");
    QTest::qWait(2000);
    TriggerTrayAction("ActionTrayResumeRecord");
    ASSERT_FALSE(controller->IsPaused());
    QTest::qWait(500);

    Click(stop);
    ASSERT_TRUE(rig.WaitForRequest());
    EXPECT_EQ(requests.front(), "OnCapturingStopped(project)");
    const double wall = running.elapsed() / 1000.0;
    const QString file = RecordedFile();
    ASSERT_FALSE(file.isEmpty());
    SaveFrame(file, "fullscreen");
    const double duration = Probe(file, "v:0", "format=duration").toDouble();
    EXPECT_GT(duration, 0.5);
    EXPECT_LT(duration, wall - 1.5) << "recorded " << duration << " s of " << wall << " s";
    // The panel's place is repaired from the content's window a moment after the grab, so it may
    // show the content one step later than its surroundings: the coder blends the two colours at
    // the border (4:2:0 chroma, block edges). Panel pixels would show inside.
    EXPECT_GE(WorstContentShare(file, placed.adjusted(3, 3, -3, -3)), 0.99) << "panel pixels in the recording";
}
}

namespace
{
// A limited recording shows the time left, counting down from the limit.
TEST_F(AreaRecording, ALimitedRecordingCountsDownOnThePanel)
{
    const auto limit = rig.container->resolve<Rv::ICaptureDurationLimitSettings>();
    limit->SetDurationLimitEnabled(true);
    limit->SetDurationLimit(std::chrono::minutes(10));
    Activate("Capture-FullscreenCapture");
    ASSERT_TRUE(WaitUntilRecording());
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const auto* time = panel->findChild<QLabel*>("infoLabel");
    ASSERT_NE(time, nullptr);
    EXPECT_TRUE(time->text() == "00:10:00" || time->text() == "00:09:59") << time->text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return time->text() == "00:09:58"; }, WAIT_MS)) << time->text().toStdString();
    rig.module->StopCapture();
}
}
