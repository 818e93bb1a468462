#pragma once

#include "AreaSelector/Strategies.h"
#include "ScreenshotTaker/SnapshotableScreenshotTaker.h"

#include "Korvel/NotNull.h"

#include <QRectF>

#include <memory>

namespace Korvel::Rv::Service::DesktopCanvas
{
class IPaintDevice;
}

namespace Korvel::Rv::Module::Screenshoting
{
// The frozen screens: cuts stills from them and paints them as the area selector's background.
class SnapshotableScreenshotProvider : public SnapshotableScreenshotTaker,
                                       public Service::AreaSelector::IBackgroundStrategy
{
public:
    // Throws std::logic_error for a null grabber or paint device.
    SnapshotableScreenshotProvider(const std::shared_ptr<IScreenshotTaker>& grabber,
                                   const std::shared_ptr<Service::DesktopCanvas::IPaintDevice>& paintDevice);
    ~SnapshotableScreenshotProvider() override;

    // Paints the part of each frozen screen that falls into `exposed` (scene coordinates); one
    // drawImage per screen it meets, nothing without a snapshot.
    void PaintBackground(QPainter& painter, const QRectF& exposed) override;

private:
    Korvel::NotNull<std::shared_ptr<Service::DesktopCanvas::IPaintDevice>> m_paintDevice;
};

// Draws of each screen the part that falls into `exposed` (scene coordinates, the screens'
// rectangles mapped through `paintDevice`), read from its image at its device-pixel ratio.
void PaintScreens(QPainter& painter, const QRectF& exposed,
                  const std::vector<SnapshotableScreenshotTaker::ScreenData>& screens,
                  const Service::DesktopCanvas::IPaintDevice& paintDevice);
}
