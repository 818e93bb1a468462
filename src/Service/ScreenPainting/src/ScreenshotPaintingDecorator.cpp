#include <ScreenPainting/ScreenshotPaintingDecorator.h>

#include <DesktopCanvas/IPaintDevice.h>

#include <Korvel/NotNull.h>

#include <QPainter>

#include <cstring>

namespace Korvel::Rv::Service::ScreenPainting
{
ScreenshotPaintingDecorator::ScreenshotPaintingDecorator(const std::shared_ptr<IScreenshotTaker>& taker,
                                                         const std::shared_ptr<IPaintingController>& painting,
                                                         const std::shared_ptr<DesktopCanvas::IPaintDevice>& paintDevice)
    : m_taker(NotNull<std::shared_ptr<IScreenshotTaker>>(taker).get())
    , m_painting(NotNull<std::shared_ptr<IPaintingController>>(painting).get())
    , m_paintDevice(paintDevice)
{
}

QImage& ScreenshotPaintingDecorator::CanvasFor(const QImage& still) const
{
    // The grabbed still shares the grabber's pixels and may not be written; a still of 32-bit
    // pixels is copied row by row into the kept canvas, anything else is copied whole.
    const bool pixels32 = still.format() == QImage::Format_RGB32 || still.format() == QImage::Format_ARGB32
                          || still.format() == QImage::Format_ARGB32_Premultiplied;
    if (!pixels32 || still.devicePixelRatio() != 1.0)
    {
        m_canvas = still.copy();
        return m_canvas;
    }
    if (m_canvas.size() != still.size() || m_canvas.format() != still.format() || !m_canvas.isDetached())
        m_canvas = QImage(still.size(), still.format());
    const auto rowBytes = static_cast<std::size_t>(still.width()) * 4;
    for (int y = 0; y < still.height(); ++y)
        std::memcpy(m_canvas.scanLine(y), still.constScanLine(y), rowBytes);
    return m_canvas;
}

QImage ScreenshotPaintingDecorator::TakeScreenshot(const QRect& rect) const
{
    QImage image = m_taker->TakeScreenshot(rect);
    if (image.isNull())
        return image;
    const QRect sceneRect = m_paintDevice ? m_paintDevice->MapGlobalToScene(rect) : rect;
    QImage& canvas = CanvasFor(image);
    QPainter painter(&canvas);
    m_painting->RenderWithoutControls(painter, QRectF(canvas.rect()), QRectF(sceneRect));
    painter.end();
    return canvas;
}

bool ScreenshotPaintingDecorator::CanTakeScreenshotWithoutAppWindows() const
{
    return m_taker->CanTakeScreenshotWithoutAppWindows();
}
}
