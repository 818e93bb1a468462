#pragma once

#include <ScreenPainting/IPaintingController.h>

#include <ScreenshotTaker/IScreenshotTaker.h>

#include <QImage>

#include <memory>

namespace Korvel::Rv::Service::DesktopCanvas
{
class IPaintDevice;
}

namespace Korvel::Rv::Service::ScreenPainting
{
// A screenshot taker that paints the current drawing, without handles, into every still that
// the wrapped taker gives.
class ScreenshotPaintingDecorator : public IScreenshotTaker
{
public:
    // Throws std::logic_error when the taker or the painting controller is null. With a paint
    // device, the still's global rectangle is mapped into the drawing scene through it (the
    // scene of a canvas over several screens does not share their global coordinates); without
    // one the scene is taken to be in global coordinates.
    ScreenshotPaintingDecorator(const std::shared_ptr<IScreenshotTaker>& taker,
                                const std::shared_ptr<IPaintingController>& painting,
                                const std::shared_ptr<DesktopCanvas::IPaintDevice>& paintDevice = nullptr);

    QImage TakeScreenshot(const QRect& rect) const override;
    bool CanTakeScreenshotWithoutAppWindows() const override;

private:
    std::shared_ptr<IScreenshotTaker> m_taker;
    std::shared_ptr<IPaintingController> m_painting;
    std::shared_ptr<DesktopCanvas::IPaintDevice> m_paintDevice;
};
}
