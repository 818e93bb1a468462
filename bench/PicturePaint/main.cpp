// bench_picture_paint [repaints]: see CMakeLists.txt.

#include <Korvel/VovudEro/PicKitUtil/PixmapItem.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
constexpr int WIDTH = 6000;
constexpr int HEIGHT = 4000;

// A photo-like picture: smooth gradients with fine detail in every pixel.
QPixmap MakePicture()
{
    // Format_ARGB32 stores a pixel as one 32-bit QRgb, which is why a scan line can be written
    // through a QRgb pointer below.
    QImage image(WIDTH, HEIGHT, QImage::Format_ARGB32);
    for (int y = 0; y < HEIGHT; ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < WIDTH; ++x)
            line[x] = qRgb((x * 255 / WIDTH) ^ (y & 7), (y * 255 / HEIGHT) ^ (x & 7), ((x + y) * 3) & 255);
    }
    // A QPixmap needs a running QApplication, so main calls this only after creating one.
    return QPixmap::fromImage(image);
}

struct Timing
{
    double first = 0;
    double median = 0;
};

// Paints the scene at `scale` into an image of the scaled size `repaints` times.
Timing Measure(QGraphicsScene& scene, double scale, int repaints)
{
    // At scale 0.25 the target is 1500 x 1000 pixels, at 0.5 it is 3000 x 2000.
    QImage target(int(WIDTH * scale), int(HEIGHT * scale), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int i = 0; i < repaints; ++i)
    {
        QElapsedTimer timer;
        timer.start();
        QPainter painter(&target);
        scene.render(&painter, QRectF(target.rect()), scene.sceneRect());
        // Ending the painter inside the timed span makes any drawing still pending count towards
        // this repaint.
        painter.end();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    Timing timing;
    timing.first = times.front();
    // The first repaint stays at index 0, out of the sort. With 100 repaints the others fill 1 to
    // 99 and the median is at 1 + 99 / 2 = 50. At least two repaints are needed for that index to
    // exist; main sees to it.
    std::sort(times.begin() + 1, times.end());
    timing.median = times[1 + (times.size() - 1) / 2];
    return timing;
}

void Report(const char* what, double ours, double reference, double target)
{
    const double ratio = ours / reference;
    std::printf("%-30s %9.2f ms  Qt smooth %9.2f ms  ratio %5.2f  target <= %.2f  %s\n", what, ours, reference, ratio,
                target, ratio <= target ? "met" : "MISSED");
}
}

int main(int argc, char** argv)
{
    // Qt reads this variable while QApplication is constructed, so it has to be set before that.
    if (!std::getenv("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Text that is no number gives 0 from atoi and so ends up as 2 repaints.
    const int repaints = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100;
    const QPixmap picture = MakePicture();

    for (const double scale : {0.25, 0.5})
    {
        // Scenes and items are new for each scale, so the first repaint is really the item's
        // first. The scenes own their items and delete them.
        QGraphicsScene ours(0, 0, WIDTH, HEIGHT);
        ours.addItem(new Korvel::VovudEro::PixmapItem(picture, nullptr));
        QGraphicsScene qt(0, 0, WIDTH, HEIGHT);
        QGraphicsPixmapItem* plain = qt.addPixmap(picture);
        // The default mode is the fast, unsmoothed one, which would make the reference cheaper
        // than the smooth scaling it stands for.
        plain->setTransformationMode(Qt::SmoothTransformation);

        const Timing reference = Measure(qt, scale, repaints);
        const Timing timing = Measure(ours, scale, repaints);
        const int percent = int(scale * 100);
        std::printf("%d repaints of %dx%d at %d %%\n", repaints, WIDTH, HEIGHT, percent);
        Report("  first repaint", timing.first, reference.first, 2.0);
        Report("  median of the others", timing.median, reference.median, 0.25);
    }
    return 0;
}
