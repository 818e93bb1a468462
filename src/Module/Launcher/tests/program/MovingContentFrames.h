#pragma once

// What a recording of the moving content (Lumetra::Testing::MovingContent) must hold: frames of
// its background colours and its white box, and nothing else.

#include <Lumetra/Testing/MovingContent.h>
#include <Lumetra/Testing/OnScreen.h>
#include <Lumetra/Testing/ScreenPixels.h>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

namespace LauncherAcceptanceTesting
{
using namespace Lumetra::Testing;

inline QRgb BackgroundOfStep(int step)
{
    return 0xff000000u | MovingContentBackground(step);
}

inline int BackgroundStep(QRgb colour)
{
    return MovingContentStep(colour, 10);
}

// Every frame of the file shows what the moving content painted in `area` of a `screen` it
// covers: one background colour of its sequence and the white box at its height, nothing else
// (no selector frame, panel or pointer).
inline void ExpectFramesOfTheMovingContent(const QString& file, const QRect& area, const QSize& screen)
{
    const QSize size = area.size();
    // The box: a square of a fifth of the screen's height, in the middle of it.
    const int boxTop = screen.height() / 2 - screen.height() / 5 / 2 - area.top();
    QProcess decoder;
    decoder.start("ffmpeg", {"-v", "error", "-i", file, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    ASSERT_TRUE(decoder.waitForFinished(60000));
    const QByteArray raw = decoder.readAllStandardOutput();
    const int frameBytes = size.width() * size.height() * 3;
    const int frames = raw.size() / frameBytes;
    ASSERT_GT(frames, 10) << "frames in the file";
    QSet<int> steps;
    for (int frame = 0; frame < frames; ++frame)
    {
        const QImage image(reinterpret_cast<const uchar*>(raw.constData()) + frame * frameBytes, size.width(),
                           size.height(), size.width() * 3, QImage::Format_RGB888);
        const int step = BackgroundStep(image.pixel(2, 2));
        ASSERT_GE(step, 0) << "frame " << frame << ": " << std::hex << image.pixel(2, 2);
        steps << step;
        const QRgb background = BackgroundOfStep(step);
        const QRect box = AreaOfColour(image, image.rect(), 0xffffffff, 24);
        // No background comes near white: what is white is the box.
        if (!box.isNull() && boxTop >= 0 && boxTop < size.height())
        {
            ASSERT_LE(std::abs(box.top() - boxTop), 1) << "frame " << frame << ": the box's top in the area";
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                // The box's edges blend with the background in the coded picture.
                if (!box.isNull() && box.adjusted(-3, -3, 3, 3).contains(x, y) &&
                    !box.adjusted(3, 3, -3, -3).contains(x, y))
                    continue;
                const QRgb pixel = image.pixel(x, y);
                const bool inBox = !box.isNull() && box.contains(x, y);
                ASSERT_TRUE(NearColour(pixel, inBox ? 0xffffffff : background, 24))
                    << "frame " << frame << " at " << x << "," << y << ": " << std::hex << pixel << " for "
                    << (inBox ? 0xffffffff : background);
            }
    }
    EXPECT_GT(steps.size(), 5) << "the picture moves in the file";
}
}
