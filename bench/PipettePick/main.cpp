// bench_pipette_pick [rounds]
//
// Needs DISPLAY (a 1920x1080 Xvfb or larger) with xcompmgr installed. Opens the 30 test windows
// of bench_area_hover and times, alternately so that both see the same server load, at the same
// points:
//   - one step of a pick with the screen pipette: the pointer's move reaches the screen window
//     under it, which grabs the pixel, moves the floating palette and gives it the colour; then
//     the palette repaints;
//   - the magnifier's still for the same pointer move: MagnifierSight::UpdateSight and the
//     repaint of its item, which grabs the 21x21 still around the cursor.
// First without a compositing manager (the pipette reads the still of the screen it took when
// the pick began), then with xcompmgr (the pipette grabs the pixel under its see-through
// windows). Target: the pipette step at most 1.0 times the magnifier's still, both times.

#include "AreaSelector/MagnifierSight.h"
#include "DesktopCanvas/DesktopView.h"
#include "../AreaHover/BenchWindows.h"

#include "../../src/Service/AreaSelector/src/SightItems.h"

#include <Korvel/VovudEro/PicKitUtil/FloatingPalette.h>
#include <Korvel/VovudEro/PicKitUtil/PipetteButton.h>

#include "Native/Testing/XServerFixture.h"
#include "Native/WindowComposer.h"
#include "ScreenshotTaker/ScreenshotTaker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>

#include <glog/logging.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void RunEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The pipette's window over the screen that holds the point: a visible top-level window of the
// screen's size other than the palette.
QWidget* ScreenWindowAt(const QPoint& point, const QWidget& palette)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != &palette && widget->isVisible() && widget->geometry().contains(point) &&
            widget->geometry() == QGuiApplication::screenAt(point)->geometry())
            return widget;
    return nullptr;
}

struct Figures
{
    double pipette = 0;
    double magnifier = 0;
    double grab = 0;
    bool ok = false;
};

Figures Measure(int rounds)
{
    const auto taker = std::make_shared<const Korvel::Rv::ScreenshotTaker>();
    Korvel::Gui::PipetteButton pipette(nullptr);
    pipette.SetScreenGrabber(std::make_shared<Korvel::Gui::ScreenGrabberOver<Korvel::Rv::ScreenshotTaker>>(taker));
    Korvel::VovudEro::FloatingPalette palette(nullptr);
    pipette.SetFloatingPalette(&palette);
    pipette.setChecked(true);
    RunEvents(300);

    using namespace Korvel::Rv::Service::AreaSelector;
    auto canvas = std::make_shared<Korvel::Rv::Service::DesktopCanvas::DesktopView>();
    MagnifierSight magnifier(canvas);
    QGraphicsScene scene;
    magnifier.PrepareSight(&scene);
    auto* item = static_cast<MagnifierSightItem*>(magnifier.GetItem());
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);

    Figures figures;
    std::vector<double> step, still, grab;
    for (int round = 0; round < rounds; ++round)
    {
        for (int i = 0; i < 10; ++i)
        {
            const QPoint point(60 + ((round * 10 + i) * 37) % 1800, 60 + ((round * 10 + i) * 23) % 960);
            QWidget* window = ScreenWindowAt(point, palette);
            if (!window)
                return figures;
            auto start = Clock::now();
            QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(point), point, Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(window, &move);
            palette.repaint();
            step.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());

            start = Clock::now();
            const QImage pixel = taker->TakeScreenshot(QRect(point, QSize(1, 1)));
            grab.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());

            start = Clock::now();
            magnifier.UpdateSight(point);
            {
                QPainter painter(&target);
                item->paint(&painter, nullptr, nullptr);
            }
            if (item->GetMagnifiedPicture().isNull())
                return figures;
            still.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            QCoreApplication::processEvents();
        }
    }
    magnifier.ResetSight();
    pipette.Discard();
    figures.pipette = Median(step);
    figures.magnifier = Median(still);
    figures.grab = Median(grab);
    figures.ok = pipette.isChecked() == false;
    return figures;
}
}

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = 2;
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 30;
    if (!getenv("DISPLAY"))
    {
        std::fprintf(stderr, "bench_pipette_pick: no X display (DISPLAY)\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    const Native::CompositeSession session;

    BenchWindows::Windows windows = BenchWindows::Open("bench_pipette_pick");
    if (windows.empty())
        return 2;

    bool met = true;
    Native::Testing::XServerFixture server;
    for (const bool composited : {false, true})
    {
        if (composited && !server.StartCompositor())
        {
            std::fprintf(stderr, "bench_pipette_pick: xcompmgr did not start\n");
            return 2;
        }
        RunEvents(300);
        const Figures figures = Measure(rounds);
        if (!figures.ok || figures.magnifier <= 0)
        {
            std::fprintf(stderr, "bench_pipette_pick: the pick did not run\n");
            return 2;
        }
        const double ratio = figures.pipette / figures.magnifier;
        met = met && ratio <= 1.0;
        std::printf("%s a compositing manager:\n", composited ? "With" : "Without");
        std::printf("  pipette step (grab, palette move, repaint) %8.3f ms (median)\n", figures.pipette);
        std::printf("  magnifier still per move                   %8.3f ms (median)\n", figures.magnifier);
        std::printf("  of the step: 1x1 still of the grabber      %8.3f ms (median)\n", figures.grab);
        std::printf("  ratio %.2f (target <= 1.0) %s\n", ratio, ratio <= 1.0 ? "met" : "MISSED");
    }
    return met ? 0 : 1;
}
