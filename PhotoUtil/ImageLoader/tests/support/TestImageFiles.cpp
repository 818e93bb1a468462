/*
 * Makes test pictures, either by running the ffmpeg program or by painting pixels in memory, and
 * starts the media core for tests.
 */
#include "TestImageFiles.h"

#include <Korvel/Core/CoreManager.h>

#include <QProcess>
#include <QStringList>

namespace Korvel::PhotoUtil::Testing
{
bool MakeImageWithFfmpeg(const QString& path, int width, int height)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            QString("testsrc=size=%1x%2:rate=1").arg(width).arg(height), "-frames:v", "1",
                            "-update", "1", path});
    // A program that cannot start, runs past 60 seconds, crashes or returns a non-zero code gives
    // false.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

QImage TransparentSample()
{
    QImage image(9, 6, QImage::Format_ARGB32);
    // Red and green peak at 200 (25 * 8 and 40 * 5), so no channel overflows. Column 0 has alpha
    // 0, column 1 has 128, the rest 255.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(25 * x, 40 * y, 180, x == 0 ? 0 : (x == 1 ? 128 : 255)));
    return image;
}

void InitializeMediaCore()
{
    // The static's initializer runs on the first call only; concurrent callers wait for it.
    static const bool initialized = [] {
        Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
        Core::CoreManager::Instance().WaitUntilInitialized();
        return true;
    }();
    (void)initialized;
}
}
