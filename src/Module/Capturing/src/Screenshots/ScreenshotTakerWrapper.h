#pragma once

#include "ScreenshotTaker/AbstractScreenshotTakerWrapper.h"

#include "Korvel/NotNull.h"

#include <QDateTime>
#include <QRect>

#include <functional>
#include <memory>

namespace Korvel::Rv
{
class PathsSettings;
class ConvertationSettings;
class ICaptureOverlayManager;
}

namespace Korvel::Rv::Module::Capturing
{
// Takes stills during a recording and saves each at once, without asking, into the screenshots
// folder as "Screenshot <date and time>" in the user's format; observers learn of success or
// failure. GUI thread.
class ScreenshotTakerWrapper : public Korvel::Rv::AbstractScreenshotTakerWrapper
{
public:
    using Clock = std::function<QDateTime()>;

    // Throws std::logic_error for an empty grabber, settings or overlay manager. The clock gives
    // the local time the names are made from.
    ScreenshotTakerWrapper(const std::shared_ptr<IScreenshotTaker>& grabber,
                           const std::shared_ptr<PathsSettings>& pathsSettings,
                           const std::shared_ptr<ConvertationSettings>& convertationSettings,
                           const std::shared_ptr<ICaptureOverlayManager>& overlayManager,
                           Clock clock = &QDateTime::currentDateTime);
    ~ScreenshotTakerWrapper() override;

    // Takes, cleans and saves one still of the rectangle (native global coordinates). A request
    // made while a still is being taken fails with an error notification.
    void TakeScreenshotSilently(const QRect& rect);

private:
    bool TakeAndSave(const QRect& rect);

    Korvel::NotNull<std::shared_ptr<PathsSettings>> m_pathsSettings;
    Korvel::NotNull<std::shared_ptr<ConvertationSettings>> m_convertationSettings;
    Korvel::NotNull<std::shared_ptr<ICaptureOverlayManager>> m_overlayManager;
    Clock m_clock;
    bool m_busy = false;
};
}
