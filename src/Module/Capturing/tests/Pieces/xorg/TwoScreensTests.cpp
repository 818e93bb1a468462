/*
 * Puts the capturing windows and panels on a desktop of two screens and checks their positions and
 * the pixels they produce. The shared fixture insists on two screens and loads the style sheet
 * before a test body runs, because the expected sizes and colours come from that sheet. The tests
 * then follow one path: set up settings or scene items, show the window, wait until it is exposed,
 * compare geometry, and read colours from a grab of the desktop or of the view. Painting lags
 * behind exposure, so colour checks on the desktop poll before they judge. The last test goes
 * through the screenshot code instead and reads the saved file back.
 */
#include "UI/ControlPanel/CaptureControlPanel.h"
#include "UI/Countdown/CircularProgressBar.h"
#include "UI/ControlPanel/CaptureControlPanelItem.h"
#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"
#include "FakeCanvas.h"

#include "Screenshots/ScreenshotTakerWrapper.h"

#include "Capture/ICaptureOverlay.h"
#include "GraphicsItems/GraphicsProxyWidget.h"
#include "ScreenshotTaker/ScreenshotTaker.h"
#include "UI/Countdown/CountdownWindow.h"
#include "UI/Countdown/CountdownWindowUi.h"

#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using namespace Korvel::Rv::Module::Capturing::UI;
using namespace std::chrono_literals;

namespace
{
// The program's style sheet and icons, as the application loads them.
void ApplyStyleSheet()
{
    QFile file(QStringLiteral(":/themes/DarkRv/style.qss"));
    // A failure here returns from this helper alone, but since it is called during SetUp,
    // GoogleTest still skips the test body.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
}

// Takes a rectangle in desktop coordinates and returns an image whose pixel (0, 0) is that
// rectangle's top left, so callers index it with local coordinates.
QImage GrabRoot(const QRect& rect)
{
    // Window 0 stands for the whole desktop, which lets the primary screen's object grab a
    // rectangle lying on the second screen too.
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

// Keeps a screenshot for a person to look at when LUMETRA_SCREENSHOT_DIR names a folder.
void Keep(const QImage& image, const QString& name)
{
    // An unset variable reads as an empty string, and then nothing is saved. The result of the
    // save is not checked, so an unwritable folder does not fail a test.
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name));
}

// Accepts a range of reds, because smoothed edges and blending shift the exact colour. The green
// backdrop (32, 192, 64) fails on both red and green. The stop button of the control panel is
// tested with it as well.
bool IsRingRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 120 && qBlue(pixel) < 120;
}

class TwoScreens : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tests index screens()[1] without checking, so any other number of screens has to
        // stop them here.
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the two-screen server";
        ApplyStyleSheet();
    }
    // The style sheet belongs to the application object, which outlives the fixture; clearing it
    // keeps it from styling tests that run later.
    void TearDown() override { qApp->setStyleSheet(QString()); }

    Korvel::Testing::SettingsStores stores;
    // Built from the stores, so it has to be declared after them.
    Korvel::Testing::SettingsBundle settings{stores};
};

TEST_F(TwoScreens, CountdownCoversTheScreenOfThePointWithTheRingAtItsCentre)
{
    // The duration and hotkeys are set before the loop, as every CountdownWindow receives these
    // settings when it is constructed.
    settings.ui->SetCountdownDuration(3s);
    settings.hotkeys->SetGlobalHotkeyPauseResumeCapture("Ctrl+Shift+P");
    settings.hotkeys->SetGlobalHotkeyStartStopCapture("Ctrl+Shift+2");
    settings.hotkeys->SetGlobalHotkeyTakeScreenshot("Ctrl+Shift+S");
    int index = 0;
    for (QScreen* screen : QGuiApplication::screens())
    {
        const QRect geometry = screen->geometry();
        // A green window below: what the countdown leaves transparent must show it.
        QWidget backdrop;
        backdrop.setObjectName(QStringLiteral("Backdrop"));
        backdrop.setWindowTitle(backdrop.objectName());
        // Without a frame and outside the window manager's control, the backdrop can fill the
        // screen exactly. It is shown before the countdown so that it lies beneath it.
        backdrop.setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        backdrop.setStyleSheet(QStringLiteral("background-color: #20c040;"));
        backdrop.setGeometry(geometry);
        backdrop.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop, 10000));

        CountdownWindow window(settings.ui, settings.hotkeys);
        // The point is 5 pixels inside the screen, and the window must work out the screen from
        // it: for a screen starting at (1280, 0) the point is (1285, 5) and the window must cover
        // that whole screen.
        window.StartCountdown(geometry.topLeft() + QPoint(5, 5));
        // Paused at once, so that the real 30 ms timer cannot end the countdown while we look.
        window.GetUi().pauseResumeButton->click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
        EXPECT_EQ(window.geometry(), geometry) << "screen " << index;
        EXPECT_EQ(window.windowHandle()->screen(), screen);

        // The ring (radius 96 in the style sheet) is drawn whole at the start around the middle of
        // the progress widget, which sits in the middle of the screen (the hints below it lift it a
        // little).
        const QWidget* ring = window.GetUi().circularProgressBar;
        // The window covers the screen exactly, so a point in window coordinates is also the pixel
        // position in a grab of that screen.
        const QPoint local = ring->mapTo(&window, QPoint(ring->width() / 2, ring->height() / 2));
        EXPECT_EQ(local.x(), geometry.width() / 2);
        EXPECT_LT(std::abs(local.y() - geometry.height() / 2), 60);
        QImage shot;
        // The lambda stores every grab in shot, so after the wait it holds the last one looked at,
        // whether the ring appeared or not. The checks below all read that same image.
        const bool drawn =
            QTest::qWaitFor([&] { return IsRingRed((shot = GrabRoot(geometry)).pixel(local - QPoint(0, 96))); }, 10000);
        // Saved before the assertion, so that a failed wait still leaves a picture.
        Keep(shot, QStringLiteral("countdown-screen%1.png").arg(index));
        ASSERT_TRUE(drawn) << "top of the ring on screen " << index;
        EXPECT_TRUE(IsRingRed(shot.pixel(local + QPoint(0, 96)))) << "bottom of the ring";
        EXPECT_TRUE(IsRingRed(shot.pixel(local + QPoint(96, 0)))) << "right of the ring";
        EXPECT_TRUE(IsRingRed(shot.pixel(local - QPoint(96, 0)))) << "left of the ring";
        EXPECT_FALSE(IsRingRed(shot.pixel(local))) << "inside the ring";
        // An exact match with the backdrop's #20c040: even a slight tint from the countdown window
        // would change the value.
        EXPECT_EQ(shot.pixel(5, 5), qRgb(0x20, 0xc0, 0x40)) << "transparent where nothing is drawn";
        EXPECT_EQ(shot.pixel(local.x(), geometry.height() - 5), qRgb(0x20, 0xc0, 0x40));
        window.BreakCountdown();
        ++index;
    }
}

TEST_F(TwoScreens, ControlPanelTakesItsPlaceOnTheRealScreens)
{
    QGraphicsScene scene;
    // The scene owns the item once it is added, so an early return from a failed assertion still
    // frees it.
    auto* item = new CaptureControlPanelItem(nullptr);
    scene.addItem(item);
    CaptureControlPanel* panel = item->GetPanel();
    item->Reset();
    item->SetCaptureTime(QStringLiteral("00:00:07"));
    const QSizeF size = item->size();
    ASSERT_GT(size.width(), 100) << "the style sheet gives the panel its size";
    ASSERT_GT(size.height(), 20);

    // QRect::right() is left + width - 1, hence the + 1 in the table: a screen from 1000 that is
    // 800 wide has right() 1799 and ends at 1800.
    const QRect second = QGuiApplication::screens()[1]->availableGeometry();
    // The expected positions keep a gap of 4 pixels from the area. Below an area at offset 100,
    // 400 wide and 300 high, the panel's right edge is at 100 + 400 + 4 = 504 and its top at 100 +
    // 300 + 4 = 404. Above an area starting at bottom - 299, the panel ends at bottom - 303.
    // Panels placed against the screen's edge have no gap.
    struct Case
    {
        const char* name;
        QRect area;
        // The panel's top left corner, compared first with the item's scene position and then with
        // the real window's desktop position.
        QPointF expected;
    } cases[] = {
        {"inside a full second screen", second,
         QPointF(second.right() + 1 - size.width(), second.bottom() + 1 - size.height())},
        {"below an area on the second screen", QRect(second.left() + 100, second.top() + 100, 400, 300),
         QPointF(second.left() + 504 - size.width(), second.top() + 404)},
        {"above an area at the bottom edge", QRect(second.left() + 100, second.bottom() - 299, 400, 300),
         QPointF(second.left() + 504 - size.width(), second.bottom() - 303 - size.height())},
        {"left of a full-height area", QRect(second.left() + 300, second.top(), second.width() - 300, second.height()),
         QPointF(second.left() + 296 - size.width(), second.bottom() + 1 - size.height())},
        {"right of a full-height area", QRect(second.left(), second.top(), second.width() - 300, second.height()),
         QPointF(second.right() + 1 - 296, second.bottom() + 1 - size.height())},
        {"fallback beside the screens", QRect(second.right() + 1000, second.top() + 100, 200, 200),
         QPointF(second.right() + 1 - size.width(), second.top() + 100 - size.height() / 2)},
    };
    for (const Case& c : cases)
    {
        item->UpdatePositions(c.area, {});
        EXPECT_EQ(item->pos(), c.expected) << c.name;
        item->hide();  // the item starts visible; the panel window follows its changes
        item->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, 10000));
        // Window positions are whole pixels while the expected one may not be: a panel 45 high
        // gives a half of 22.5 in the fallback case.
        EXPECT_EQ(panel->geometry().topLeft(), c.expected.toPoint()) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->windowHandle()->screen() == QGuiApplication::screens()[1]; },
                                    10000));
    }
    // The red stop square shows where the panel is.
    const QWidget* stop = panel->findChild<QWidget*>("stopButton");
    // The grab below covers the panel's geometry exactly, so this point in panel coordinates is
    // the pixel to look at.
    const QPoint stopCentre = stop->mapTo(panel, stop->rect().center());
    QImage shot;
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsRingRed((shot = GrabRoot(panel->geometry())).pixel(stopCentre)); },
                                10000))
        << "the red stop square is on screen";
    Keep(shot, QStringLiteral("control-panel.png"));
    // Deleting the item also takes it out of the scene, so the scene does not free it again. The
    // panel pointer must not be used after this.
    delete item;
}

TEST_F(TwoScreens, ConfiguringPanelsStandBesideTheArea)
{
    // The scene starts at (0, 0) and has the same size as the view below, so scene coordinates can
    // be used as pixels of the view's grab.
    QGraphicsScene scene(QRectF(0, 0, 900, 500));
    auto* group = new ConfiguringPanelItem(nullptr);
    scene.addItem(group);
    group->UpdateTextGlobalHotkeyStartStopCapture(QStringLiteral("Ctrl+Shift+2"));
    group->EnableMicAudio(true, true);
    group->EnableHighlightCursor(true);
    const QSizeF h = group->GetHorizontalProxy()->size();
    const QSizeF v = group->GetVerticalProxy()->size();
    EXPECT_GT(h.width(), 4 * 34) << "the style sheet sizes the buttons";
    EXPECT_GT(v.height(), 3 * 34);

    // Placed as the selector places them, on the first of the two real screens.
    const QRect area(200, 80, 500, 300);
    scene.addRect(QRectF(area), QPen(QColor(0x3d, 0x7b, 0xd9), 2));
    // The canvas holds the first screen alone, so the panels are placed as if the second one did
    // not exist.
    const auto canvas = std::make_shared<FakeCanvas>(std::vector<QRect>{QGuiApplication::screens()[0]->geometry()});
    group->UpdatePositions({Korvel::Rv::Service::AreaSelector::Area(area), canvas});
    const QRectF placed = group->GetHorizontalProxy()->sceneBoundingRect();
    EXPECT_FALSE(placed.intersects(QRectF(area))) << "beside the area";
    EXPECT_TRUE(scene.sceneRect().contains(placed)) << "within the view";
    QGraphicsView view(&scene);
    view.setObjectName(QStringLiteral("ConfiguringPanelsView"));
    view.setWindowTitle(view.objectName());
    // A frame would take space from the 900 x 500 view and shift the scene against the grabbed
    // pixels.
    view.setFrameShape(QFrame::NoFrame);
    view.setFixedSize(900, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 10000));
    const QImage shot = view.grab().toImage();
    Keep(shot, QStringLiteral("configuring-panels.png"));
    // A point 60 pixels in from the panel's right end at half its height, compared with the empty
    // scene near the corner.
    const QPointF start = group->GetHorizontalProxy()->pos() + QPointF(h.width() - 60, h.height() / 2);
    EXPECT_NE(shot.pixel(start.toPoint()), shot.pixel(5, 5)) << "the horizontal panel is drawn below the area";
}

// Satisfies the wrapper's need for an overlay manager while doing nothing, so no overlay takes
// part in the test.
class NoOverlays : public Korvel::Rv::ICaptureOverlayManager
{
public:
    void RegisterOverlay(Korvel::Rv::ICaptureOverlay*) override {}
    void UnregisterOverlay(Korvel::Rv::ICaptureOverlay*) override {}
    void StartCapturing(const QRect&, double) override {}
    void StopCapturing() override {}
    void ClearFrame(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>&) override {}
    void ClearFrame(QImage&) override {}
};

// Counts successes and errors. A cancelled screenshot raises neither count, so it shows up as a
// missing success.
class Outcome : public Korvel::Rv::IScreenshotTakerObserver
{
public:
    void OnScreenshotTakeSuccess(Korvel::Rv::ScreenshotSavingPlace) override { ++successes; }
    void OnScreenshotTakeCanceled() override {}
    void OnScreenshotTakeError() override { ++errors; }
    int successes = 0;
    int errors = 0;
};

TEST_F(TwoScreens, StillOfTheSecondScreenFromTheRealGrabber)
{
    QTemporaryDir folder;
    // The test never creates the stills folder itself; it has to exist by the time the file is
    // listed below.
    settings.paths->SetScreenshotsFolderPath(folder.path() + "/stills/");
    settings.paths->SetScreenshotsFileExt("png");
    const auto grabber = std::make_shared<Korvel::Rv::ScreenshotTaker>();
    Korvel::Rv::Module::Capturing::ScreenshotTakerWrapper wrapper(grabber, settings.paths, settings.convertation,
                                                                  std::make_shared<NoOverlays>());
    Outcome outcome;
    // The observer is passed by address, so it has to stay alive while the wrapper can still
    // report to it.
    wrapper.RegisterEventHandler(&outcome);

    const QRect second = QGuiApplication::screens()[1]->geometry();
    QWidget patch;
    patch.setObjectName(QStringLiteral("StillPatch"));
    patch.setWindowTitle(patch.objectName());
    patch.setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    patch.setStyleSheet(QStringLiteral("background-color: #20c040;"));
    const QRect rect(second.left() + 50, second.top() + 60, 120, 80);
    patch.setGeometry(rect);
    patch.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&patch, 10000));
    // Exposure does not mean the colour has reached the screen. Waiting for the patch's middle
    // pixel, (60, 40) of 120 x 80, keeps the screenshot from being taken too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return GrabRoot(rect).pixel(60, 40) == qRgb(0x20, 0xc0, 0x40); }, 10000));

    wrapper.TakeScreenshotSilently(rect);
    // Read straight after the call with no event loop in between, so the outcome must be reported
    // before TakeScreenshotSilently returns.
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.errors, 0);
    const QStringList files = QDir(folder.path() + "/stills").entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith("Screenshot ")) << files[0].toStdString();
    const QImage still(folder.path() + "/stills/" + files[0]);
    // The image must have exactly the requested 120 x 80 pixels, which also makes (60, 40) the
    // patch's middle in the checks that follow.
    EXPECT_EQ(still.size(), rect.size());
    // Where the server composes windows the grabber leaves this program's windows out.
    if (grabber->CanTakeScreenshotWithoutAppWindows())
        EXPECT_NE(still.pixel(60, 40), qRgb(0x20, 0xc0, 0x40)) << "the program's own window is left out";
    else
        EXPECT_EQ(still.pixel(60, 40), qRgb(0x20, 0xc0, 0x40)) << "the screen as shown";
}
}
