#include <ScreenPainting/ScreenshotPaintingDecorator.h>

#include <DesktopCanvas/IPaintDevice.h>

#include <Korvel/NotNull.h>

#include <QPainter>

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

QImage ScreenshotPaintingDecorator::TakeScreenshot(const QRect& rect) const
{
    // The drawing is painted on the still itself: a still whose pixels are its own takes it as it
    // is, one that shares them with its grabber is copied by the painter first.
    QImage image = m_taker->TakeScreenshot(rect);
    if (image.isNull())
        return image;
    const QRect sceneRect = m_paintDevice ? m_paintDevice->MapGlobalToScene(rect) : rect;
    QPainter painter(&image);
    m_painting->RenderWithoutControls(painter, QRectF(image.rect()), QRectF(sceneRect));
    painter.end();
    return image;
}

bool ScreenshotPaintingDecorator::CanTakeScreenshotWithoutAppWindows() const
{
    return m_taker->CanTakeScreenshotWithoutAppWindows();
}
}
