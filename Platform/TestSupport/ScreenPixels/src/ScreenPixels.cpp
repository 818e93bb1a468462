/*
 * Reads pixels back from the X screen and compares them with expected colours. ShownOnScreen does
 * the grab, ShownAt narrows it to one pixel, and WaitUntilShown repeats that until the colour is
 * near enough. ShowOwnWindow puts up a plain coloured window to look at.
 */
#include "Lumetra/Testing/ScreenPixels.h"

#include "Native/FrameGrabber.h"

#include <QTest>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Lumetra::Testing
{
bool NearColour(QRgb actual, QRgb expected, int tolerance)
{
    // Alpha is not compared. With a tolerance of 2, a red of 253 matches 255 and 252 does not.
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

bool EveryPixelOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

QImage ShownOnScreen(const QRect& rect)
{
    const boost::intrusive_ptr<CGImage> still = Native::GrabStill(rect);
    if (!still || !still->provider || !still->provider->bytes)
        return QImage();
    const std::vector<std::uint8_t>& bytes = *still->provider->bytes;
    // This QImage only points into the grabbed bytes. The deep copy is what stays valid once
    // `still` is released on return.
    return QImage(bytes.data(), static_cast<int>(still->width), static_cast<int>(still->height),
                  static_cast<int>(still->bytesPerRow), QImage::Format_ARGB32)
        .copy();
}

QRgb ShownAt(const QPoint& point)
{
    const QImage grab = ShownOnScreen(QRect(point, QSize(1, 1)));
    return grab.isNull() ? 0u : grab.pixel(0, 0);
}

bool WaitUntilShown(const QPoint& point, QRgb colour)
{
    return QTest::qWaitFor([&] { return NearColour(ShownAt(point), colour); }, 5000);
}

std::unique_ptr<QWidget> ShowOwnWindow(const QRect& geometry, const QColor& colour)
{
    // Bypassing the window manager keeps it from moving, resizing or decorating the window, so the
    // geometry holds as given.
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setGeometry(geometry);
    window->show();
    // The caller gets null when the window is not exposed in time.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}
}
