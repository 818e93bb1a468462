// bench_image_load [repetitions]: see CMakeLists.txt.

#include <Korvel/PhotoUtil/ImageUtils.h>

#include <Korvel/Core/CoreManager.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <glog/logging.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int WIDTH = 3840;
constexpr int HEIGHT = 2160;

// Calls run once more than it times, so the callback must be repeatable. With an even number of
// repetitions the upper middle value is returned; the count has to be at least 1.
double MedianMilliseconds(int repetitions, const std::function<void()>& run)
{
    run(); // warm caches and lazily loaded plug-ins
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i)
    {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool MakePicture(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            QString("testsrc2=size=%1x%2:rate=1").arg(WIDTH).arg(HEIGHT), "-frames:v", "1", "-update",
                            "1", "-q:v", "3", path});
    // start() returns at once, so the wait is what makes the file complete before it is read. It
    // gives false if ffmpeg cannot be started or takes longer than two minutes, and the exit code
    // counts only after a finished run.
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

void Report(const char* what, double ours, double reference, double target)
{
    const double ratio = ours / reference;
    std::printf("%-34s %9.2f ms  reference %9.2f ms  ratio %5.2f  target <= %.1f  %s\n", what, ours, reference, ratio,
                target, ratio <= target ? "met" : "MISSED");
}
}

int main(int argc, char** argv)
{
    // Set before the core starts, so that log lines below error level do not mix with the results.
    FLAGS_minloglevel = google::GLOG_ERROR;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    Korvel::Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    Korvel::Core::CoreManager::Instance().WaitUntilInitialized();

    QTemporaryDir folder;
    QElapsedTimer wall;
    wall.start();
    for (const char* extension : {"jpg", "png"})
    {
        const QString path = folder.filePath(QString("picture.") + extension);
        if (!MakePicture(path))
        {
            std::fprintf(stderr, "ffmpeg could not write %s\n", qPrintable(path));
            return 1;
        }
        // Stays false after the first failure, and the && then skips further LoadFrame calls. A
        // failed load therefore ends the program below instead of being reported as a fast one.
        bool loaded = true;
        const double ours = MedianMilliseconds(repetitions, [&] {
            loaded = loaded && Korvel::PhotoUtil::ImageUtils::LoadFrame(path);
        });
        const double reference = MedianMilliseconds(repetitions, [&] {
            QImageReader reader(path);
            // The conversion belongs to the reference time, so the reference also ends with 32-bit
            // pixels whatever format the reader returned.
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            loaded = loaded && !image.isNull();
        });
        if (!loaded)
        {
            std::fprintf(stderr, "loading %s failed\n", qPrintable(path));
            return 1;
        }
        Report(qPrintable(QString("LoadFrame %1x%2 %3").arg(WIDTH).arg(HEIGHT).arg(extension)), ours, reference,
               std::strcmp(extension, "jpg") == 0 ? 1.3 : 1.5);
    }

    QImage image(WIDTH, HEIGHT, QImage::Format_ARGB32);
    image.fill(qRgba(10, 120, 200, 180));
    // Four bytes a pixel: 3840 * 2160 * 4 = 33,177,600.
    const std::size_t bytes = static_cast<std::size_t>(image.sizeInBytes());
    const QImage& pixels = image;
    const double ours = MedianMilliseconds(repetitions, [&] { Korvel::PhotoUtil::ImageUtils::ImageToFrame(image); });
    // the frame is a fresh allocation each time, so is the copy's destination
    const double reference = MedianMilliseconds(repetitions, [&] {
        std::unique_ptr<unsigned char[]> copy(new unsigned char[bytes]);
        std::memcpy(copy.get(), pixels.constBits(), bytes);
        // An empty instruction that claims to use the copy's memory. Without it the compiler could
        // see that nobody reads the copy and drop the memcpy, leaving nothing to measure.
        asm volatile("" : : "r"(copy.get()) : "memory");
    });
    Report("ImageToFrame 3840x2160 ARGB32", ours, reference, 1.5);
    std::printf("wall time %.1f s, %d repetitions (medians)\n", wall.elapsed() / 1000.0, repetitions);
    // Reached with missed targets as well; only a picture that could not be made or loaded gives
    // 1.
    return 0;
}
