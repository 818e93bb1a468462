/*
 * Paints the frozen screens by pairing two coordinate systems: the target of each draw is in scene
 * coordinates, its source in pixels of that screen's image. PaintBackground supplies the screens
 * and the paint device, and the free function PaintScreens does the work from its arguments alone.
 */
#include "Snapshots/SnapshotableScreenshotProvider.h"

#include "DesktopCanvas/IPaintDevice.h"

#include <QPainter>

namespace Korvel::Rv::Module::Screenshoting
{
SnapshotableScreenshotProvider::SnapshotableScreenshotProvider(
    const std::shared_ptr<IScreenshotTaker>& grabber,
    const std::shared_ptr<Service::DesktopCanvas::IPaintDevice>& paintDevice)
    : SnapshotableScreenshotTaker(grabber)
    , m_paintDevice(paintDevice)
{
}

SnapshotableScreenshotProvider::~SnapshotableScreenshotProvider() = default;

void SnapshotableScreenshotProvider::PaintBackground(QPainter& painter, const QRectF& exposed)
{
    PaintScreens(painter, exposed, GetScreensData(), *m_paintDevice);
}

void PaintScreens(QPainter& painter, const QRectF& exposed,
                  const std::vector<SnapshotableScreenshotTaker::ScreenData>& screens,
                  const Service::DesktopCanvas::IPaintDevice& paintDevice)
{
    for (const SnapshotableScreenshotTaker::ScreenData& screen : screens)
    {
        const QRectF sceneRect = paintDevice.MapGlobalToScene(screen.nativeGeometry);
        const QRectF target = exposed.intersected(sceneRect);
        // Screens outside the exposed part, or touching it just along an edge, have nothing to
        // draw.
        if (target.width() <= 0 || target.height() <= 0)
            continue;
        const double ratio = screen.scale;
        const QRectF moved = target.translated(-sceneRect.topLeft());
        // For a scale of 2 and a screen at (1920, 0), a target of (1930, 10, 100, 50) moves to
        // (10, 10, 100, 50) and reads (20, 20, 200, 100). The intersection keeps the source inside
        // the image.
        const QRectF source =
            QRectF(moved.x() * ratio, moved.y() * ratio, moved.width() * ratio, moved.height() * ratio)
                .intersected(QRectF(screen.image.rect()));
        painter.drawImage(target, screen.image, source);
    }
}
}
