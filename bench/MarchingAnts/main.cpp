// One dash step of the marching-ants outline against a full repaint of its view.

#include <Korvel/VovudEro/PicKitUtil/Custom/PathItem.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
const int WIDTH = 1920;
const int HEIGHT = 1080;
// One dash step may be too short to time alone, so a sample covers 200 calls and is divided back:
// 50,000,000 ns over 200 calls gives 0.25 ms per call.
const int STEPS_PER_ROUND = 200;

// Needs a live QApplication, because QPixmap cannot be used before one exists.
QPixmap Picture()
{
    // The image starts with undefined pixels; the gradient fill below covers its whole rectangle.
    QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, WIDTH, HEIGHT);
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(230, 180, 60));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 200; ++i)
        painter.drawLine(i * 10, 0, WIDTH - i * 10, HEIGHT);
    // Painting has to end before the image is converted, since the painter is still active on it
    // until then.
    painter.end();
    return QPixmap::fromImage(image);
}

// Median milliseconds of one call over the rounds.
double Median(int rounds, const std::function<void()>& call)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round)
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < STEPS_PER_ROUND; ++i)
            call();
        times.push_back(double(timer.nsecsElapsed()) / 1e6 / STEPS_PER_ROUND);
    }
    // With the default 7 rounds the middle is index 3. An even count takes the upper of the two
    // middle samples, and `rounds` must be at least 1 or there is nothing to index.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    QGraphicsScene scene(0, 0, WIDTH, HEIGHT);
    scene.addPixmap(Picture());
    QGraphicsView view(&scene);
    // With no window frame, view frame or scroll bars, the viewport keeps the full 1920x1080, so a
    // full repaint covers as many pixels as the printed size says.
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setGeometry(0, 0, WIDTH, HEIGHT);
    view.show();
    // Qt ignores repaint() on a widget that is not visible, so timing a hidden view would measure
    // nothing.
    if (!QTest::qWaitForWindowExposed(&view))
    {
        std::fprintf(stderr, "the view was not shown (DISPLAY?)\n");
        return 1;
    }

    Korvel::VovudEro::PathItem outline(view, false);
    scene.addItem(&outline);
    for (const QPoint& p : {QPoint(900, 500), QPoint(940, 500), QPoint(940, 540), QPoint(900, 540)})
        outline.AddPoint(p);
    outline.Close();
    // Runs the event loop so that pending show and paint events are handled before the first
    // sample.
    QTest::qWait(200);

    const double dash = Median(rounds, [&] { outline.DashStep(); });
    // repaint() paints before it returns, whereas update() would only queue a paint and merge
    // repeated calls.
    const double full = Median(rounds, [&] { view.viewport()->repaint(); });
    // The fixed cost of any synchronous repaint (event, paint and flush to the X server).
    const double floor = Median(rounds, [&] { view.viewport()->repaint(QRect(0, 0, 1, 1)); });
    std::printf("view %dx%d, outline 40x40, %d rounds of %d\n", WIDTH, HEIGHT, rounds, STEPS_PER_ROUND);
    std::printf("dash step      %.4f ms\n", dash);
    std::printf("full repaint   %.4f ms\n", full);
    std::printf("1-pixel repaint %.4f ms (the floor of any repaint)\n", floor);
    std::printf("ratio          %.4f (target <= 0.1)\n", dash / full);
    // A scene deletes the items it still owns, and this one lives on the stack, so it is taken
    // back first.
    scene.removeItem(&outline);
    return 0;
}
