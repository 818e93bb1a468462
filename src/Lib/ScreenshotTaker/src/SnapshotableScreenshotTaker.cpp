/*
 * Stores one still per screen and later cuts and scales requested rectangles out of those stills,
 * without asking the live grabber again. TakeSnapshot fills m_screens, DeleteSnapshot empties it,
 * and the other methods read it, so stills are only meaningful between the two. Screens of
 * different pixel density are brought to one common scale in the result.
 */
#include "ScreenshotTaker/SnapshotableScreenshotTaker.h"

#include "Common/Helpers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace Korvel::Rv
{
// An image of 3840 x 2160 for a geometry of 1920 x 1080 gives 2.
double ImageScale(const QImage& image, const QRect& geometry)
{
    if (image.isNull() || geometry.isEmpty())
        return 1.0;
    return std::max(static_cast<double>(image.width()) / geometry.width(),
                    static_cast<double>(image.height()) / geometry.height());
}

SnapshotableScreenshotTaker::SnapshotableScreenshotTaker(const std::shared_ptr<IScreenshotTaker>& grabber)
    : m_grabber(grabber)
{
}

SnapshotableScreenshotTaker::~SnapshotableScreenshotTaker() = default;

bool SnapshotableScreenshotTaker::CanTakeScreenshotWithoutAppWindows() const
{
    return true;
}

bool SnapshotableScreenshotTaker::HasSnapshot() const
{
    // With no screens to grab, this stays false even after TakeSnapshot().
    return !m_screens.empty();
}

void SnapshotableScreenshotTaker::DeleteSnapshot()
{
    m_screens.clear();
}

void SnapshotableScreenshotTaker::TakeSnapshot()
{
    if (HasSnapshot())
        DeleteSnapshot();
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
    {
        ScreenData data;
        data.nativeGeometry = MapGlobalToNative(screen->geometry(), screen);
        data.image = m_grabber->TakeScreenshot(data.nativeGeometry);
        data.scale = ImageScale(data.image, data.nativeGeometry);
        data.primary = screen == primary;
        m_screens.push_back(std::move(data));
    }
}

const std::vector<SnapshotableScreenshotTaker::ScreenData>& SnapshotableScreenshotTaker::GetScreensData() const
{
    return m_screens;
}

QImage SnapshotableScreenshotTaker::TakeScreenshot(const QRect& requested) const
{
    QRect rect = requested;
    double scale = 1.0;
    std::vector<const ScreenData*> chosen;
    if (rect.isValid())
    {
        // The densest screen touched sets the result's scale, so no screen loses detail; it is
        // never below 1.
        for (const ScreenData& screen : m_screens)
            if (screen.nativeGeometry.intersects(rect))
            {
                chosen.push_back(&screen);
                scale = std::max(scale, screen.scale);
            }
    }
    else
    {
        // An invalid rectangle stands for the whole primary screen.
        auto primary = std::find_if(m_screens.begin(), m_screens.end(), [](const ScreenData& s) { return s.primary; });
        if (primary != m_screens.end())
        {
            chosen.push_back(&*primary);
            rect = primary->nativeGeometry;
            scale = primary->scale;
        }
    }

    // Without a primary still an invalid rectangle keeps its own size; if that is not positive,
    // the image is null and is returned before a painter is opened on it.
    QImage result(qRound(rect.width() * scale), qRound(rect.height() * scale), QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    // Parts that no frozen screen covers stay black.
    result.fill(Qt::black);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const ScreenData* screen : chosen)
    {
        // Source is in the screen's own pixels, target in the result's. For a rectangle at 1900,0
        // of 40 x 10 and a second screen at 1920,0 with scale 2, part is 20 x 10, source 0,0 40 x
        // 20 and target 40,0 40 x 20.
        const QRect part = rect & screen->nativeGeometry;
        const QRect source = QRect(qRound((part.left() - screen->nativeGeometry.left()) * screen->scale),
                                   qRound((part.top() - screen->nativeGeometry.top()) * screen->scale),
                                   qRound(part.width() * screen->scale), qRound(part.height() * screen->scale)) &
                             screen->image.rect();
        const QRectF target(qRound((part.left() - rect.left()) * scale), qRound((part.top() - rect.top()) * scale),
                            qRound(part.width() * scale), qRound(part.height() * scale));
        painter.drawImage(target, screen->image, source);
    }
    painter.end();
    return result;
}
}
