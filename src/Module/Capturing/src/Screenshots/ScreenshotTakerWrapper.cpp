/*
 * Takes one still at a time, has the overlay manager clean it where needed, names it by the clock
 * and saves it as a new file. TakeScreenshotSilently() guards against overlapping requests and
 * turns the yes or no of TakeAndSave() into a success or error notification.
 */
#include "Screenshots/ScreenshotTakerWrapper.h"

#include "Capture/ICaptureOverlay.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "UtilImage/NewImageFile.h"

#include <QCoreApplication>
#include <QDir>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
const char JPG_EXTENSION[] = "jpg";

// Clears the flag when the still ends, also by an exception.
class BusyScope
{
public:
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};
}

ScreenshotTakerWrapper::ScreenshotTakerWrapper(const std::shared_ptr<IScreenshotTaker>& grabber,
                                               const std::shared_ptr<PathsSettings>& pathsSettings,
                                               const std::shared_ptr<ConvertationSettings>& convertationSettings,
                                               const std::shared_ptr<ICaptureOverlayManager>& overlayManager,
                                               Clock clock)
    : AbstractScreenshotTakerWrapper(grabber)
    , m_pathsSettings(pathsSettings)
    , m_convertationSettings(convertationSettings)
    , m_overlayManager(overlayManager)
    , m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime))
{
}

ScreenshotTakerWrapper::~ScreenshotTakerWrapper() = default;

void ScreenshotTakerWrapper::TakeScreenshotSilently(const QRect& rect)
{
    // Checked before the BusyScope is made: a scope built for a refused request would clear the
    // flag of the still in progress when it ends.
    if (m_busy)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": Trying to take a screenshot while taking another screenshot";
        m_observers.PerformAll(&IScreenshotTakerObserver::OnScreenshotTakeError);
        return;
    }

    // Observers are told while the flag is still set: a still they ask for fails.
    const BusyScope busy(m_busy);
    if (TakeAndSave(rect))
        m_observers.PerformAll(&IScreenshotTakerObserver::OnScreenshotTakeSuccess, ScreenshotSavingPlaceFile);
    else
        m_observers.PerformAll(&IScreenshotTakerObserver::OnScreenshotTakeError);
}

bool ScreenshotTakerWrapper::TakeAndSave(const QRect& rect)
{
    QImage image = TakeScreenshot(rect);
    if (image.isNull())
        return false;
    // Cleaning is needed only when the grabber cannot leave the application's own windows out, and
    // it must happen before the image is saved.
    if (!CanTakeScreenshotWithoutAppWindows())
        m_overlayManager->ClearFrame(image);

    const QString folder = m_pathsSettings->GetScreenshotsFolderPath();
    if (!QDir(folder).exists())
        QDir().mkpath(folder);

    // The format itself can be translated; untranslated, a still taken at 2:07:09 in the afternoon
    // gets a name ending in "14.07.09".
    const QString stamp = m_clock().toString(QCoreApplication::translate("CapturingModule", "yyyy-MM-dd hh.mm.ss"));
    const QString baseName =
        QCoreApplication::translate("CapturingModule", "Screenshot") + QStringLiteral(" ") + stamp;
    const QString extension = m_pathsSettings->GetScreenshotsFileExt();
    // The comparison is exact: "jpg" takes the user's quality, any other extension gets -1.
    const int quality = extension == QLatin1String(JPG_EXTENSION) ? m_convertationSettings->GetScreenshotQuality() : -1;
    return !ImageFiles::SaveImageAsNewFile(image, folder, baseName, extension, quality).isEmpty();
}
}
