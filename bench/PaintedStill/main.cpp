/*
 * Measures how much longer a still of the screen takes when a drawing is painted onto it than when
 * it is grabbed alone. Synthetic mouse and key events first make the controller fill a scene with
 * 50 shapes and five text boxes. The view is then hidden, and the plain grabber is timed in turn
 * with the decorator that shares both the grabber and the controller. A pixel comparison of two
 * last stills shows whether the drawing reached the picture at all. The controller must be
 * attached to the scene before the events are sent, and detached before the scene goes away.
 */
#include <ScreenPainting/PaintingController.h>
#include <ScreenPainting/ScreenshotPaintingDecorator.h>

#include <ScreenshotTaker/ScreenshotTaker.h>

#include <Korvel/App/Application.h>
#include <Korvel/App/MemorySettingsManager.h>

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Korvel::Rv;
using namespace Korvel::Rv::Service::ScreenPainting;

namespace
{
// Calls the controller directly, without passing through the view or the scene. `buttons` is the
// set still held, so a release passes NoButton while the event's own button stays the left one. A
// type other than press or move is treated as a release.
void Mouse(IPaintingController& controller, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButton(Qt::LeftButton);
    event.setButtons(buttons);
    if (type == QEvent::GraphicsSceneMousePress)
        controller.OnMousePressed(&event);
    else if (type == QEvent::GraphicsSceneMouseMove)
        controller.OnMouseMoved(&event);
    else
        controller.OnMouseReleased(&event);
}

void Draw(IPaintingController& controller, QPointF from, QPointF to)
{
    Mouse(controller, QEvent::GraphicsSceneMousePress, from, Qt::LeftButton);
    Mouse(controller, QEvent::GraphicsSceneMouseMove, to, Qt::LeftButton);
    Mouse(controller, QEvent::GraphicsSceneMouseMove, to, Qt::LeftButton);
    Mouse(controller, QEvent::GraphicsSceneMouseRelease, to, Qt::NoButton);
}

// Returns the upper middle sample for an even count, and needs `count` of at least 1. The default
// 30 stills give 15 samples a block, and the result is the one at index 7 after sorting.
double MedianMs(const std::function<void()>& run, int count)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
    {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
}

int main(int argc, char** argv)
{
    Korvel::App::Application application(argc, argv);
    application.SetSettingsManager(std::make_shared<Korvel::App::MemorySettingsManager>());
    // The lower limit of 3 keeps `stills / 2` at 1 or more, so MedianMs has a sample to return.
    // Text that is not a number becomes 0 in atoi and ends up as 3.
    const int stills = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
    const QRect area(0, 0, 1920, 1080);

    auto controller = std::make_shared<PaintingController>(std::make_shared<Korvel::App::MemorySettingsManager>());
    QGraphicsScene scene(area);
    QGraphicsView view(&scene);
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setGeometry(area);
    view.show();
    QApplication::processEvents();
    controller->Reset(&scene);

    const ToolType shapeTools[] = {ToolType::ClassicArrows, ToolType::ShapedArrows, ToolType::Lines,
                                   ToolType::Markers, ToolType::Frames};
    // Lays the shapes out in 10 columns and 5 rows while cycling through the tools. For i = 23 the
    // tool is index 3, Markers, and the drag runs from (600, 460) to (720, 550). The last one ends
    // at (1800, 950), inside the area and above the text row at 1020.
    for (int i = 0; i < 50; ++i)
    {
        controller->ActivateTool(shapeTools[i % 5]);
        const QPointF from(60 + (i % 10) * 180, 60 + (i / 10) * 200);
        Draw(*controller, from, from + QPointF(120, 90));
    }
    controller->ActivateTool(ToolType::Text);
    for (int i = 0; i < 5; ++i)
    {
        const QPointF at(200 + i * 350, 1020);
        Mouse(*controller, QEvent::GraphicsSceneMousePress, at, Qt::LeftButton);
        Mouse(*controller, QEvent::GraphicsSceneMouseRelease, at, Qt::NoButton);
        for (const char* key = "Painted"; *key; ++key)
        {
            // The key code is the same for each letter; the character itself travels in the
            // event's text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QChar(*key)));
            // Keys go through the scene, which passes them to its focus item, unlike the mouse
            // events, which go straight to the controller.
            QApplication::sendEvent(&scene, &press);
        }
        // A click in the corner, clear of the shapes, which start at 60, and of the text boxes,
        // before the next box is begun.
        Mouse(*controller, QEvent::GraphicsSceneMousePress, {5, 5}, Qt::LeftButton);
        Mouse(*controller, QEvent::GraphicsSceneMouseRelease, {5, 5}, Qt::NoButton);
    }
    // The view covers the grabbed area with the same drawing. Left on screen, it would be in the
    // plain still too, and the comparison below would miss what the decorator adds.
    view.hide();
    QApplication::processEvents();

    auto grabber = std::make_shared<ScreenshotTaker>();
    const ScreenshotPaintingDecorator decorated(grabber, controller);
    // One of each first: caches and connections warm up.
    grabber->TakeScreenshot(area);
    decorated.TakeScreenshot(area);
    double alone = 0, painted = 0;
    // Two alternating blocks spread a slow drift in machine load over both sides; the two medians
    // of each side are then averaged.
    for (int block = 0; block < 2; ++block)
    {
        alone += MedianMs([&] { grabber->TakeScreenshot(area); }, stills / 2);
        painted += MedianMs([&] { decorated.TakeScreenshot(area); }, stills / 2);
    }
    alone /= 2;
    painted /= 2;
    // How much of the still the drawing covers, so that a run that drew nothing shows.
    const QImage plain = grabber->TakeScreenshot(area).convertToFormat(QImage::Format_RGB32);
    // Both stills are brought to RGB32, so that a difference in pixel format or alpha does not
    // count as a changed pixel.
    const QImage drawn = decorated.TakeScreenshot(area).convertToFormat(QImage::Format_RGB32);
    long changed = 0;
    // Each comparison adds 0 or 1. Anything on the screen that moves between the two grabs is
    // counted as well.
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            changed += plain.pixel(x, y) != drawn.pixel(x, y);
    std::printf("top-level items drawn: %d, pixels changed by the drawing: %ld\n", int(scene.items().size()), changed);
    if (argc > 2 && !drawn.save(QString::fromLocal8Bit(argv[2])))
        std::fprintf(stderr, "could not save the painted still to %s\n", argv[2]);
    std::printf("painted still 1920x1080, 50 shapes + 5 text boxes: grabber alone %.2f ms, through the painting "
                "taker %.2f ms, ratio %.2f (target <= 1.5)\n",
                alone, painted, painted / alone);
    // Locals are destroyed in reverse order, so the scene goes before the controller; this
    // detaches the controller while the scene still exists.
    controller->Reset(nullptr);
    return 0;
}
