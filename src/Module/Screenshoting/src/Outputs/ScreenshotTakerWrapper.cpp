#include "Outputs/ScreenshotTakerWrapper.h"

#include "AreaSelector/ISelector.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Rv/UserSettings/UserValueTypes.h"
#include "UtilImage/NewImageFile.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Screenshoting
{
ScreenshotTakerWrapper::ScreenshotTakerWrapper(const std::shared_ptr<IScreenshotTaker>& grabber,
                                               const std::shared_ptr<PathsSettings>& pathsSettings,
                                               const std::shared_ptr<ConvertationSettings>& convertationSettings,
                                               const std::shared_ptr<Service::AreaSelector::ISelector>& selector,
                                               QGraphicsItem* panelItem, Clock clock)
    : AbstractScreenshotTakerWrapper(grabber)
    , m_pathsSettings(pathsSettings)
    , m_convertationSettings(convertationSettings)
    , m_selector(selector)
    , m_panelItem(panelItem)
    , m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime))
{
}

ScreenshotTakerWrapper::~ScreenshotTakerWrapper() = default;

QImage ScreenshotTakerWrapper::GetImage() const
{
    return TakeScreenshot(m_selector->GetSelectedArea().rect);
}

bool ScreenshotTakerWrapper::CopyImageToClipboard()
{
    const QImage image = GetImage();
    if (image.isNull())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no still of the selected area";
        m_observers.PerformAll(&IScreenshotTakerObserver::OnScreenshotTakeError);
        return false;
    }
    m_observers.PerformAll(&IScreenshotTakerObserver::OnScreenshotTakeSuccess, ScreenshotSavingPlaceClipboard);
    QGuiApplication::clipboard()->setImage(image, QClipboard::Clipboard);
    return true;
}

QString ScreenshotTakerWrapper::GetFolder() const
{
    return m_pathsSettings->GetScreenshotsFolderPath();
}

QString ScreenshotTakerWrapper::MakeBaseName() const
{
    const QString stamp =
        m_clock().toString(QCoreApplication::translate("ScreenshotingModule", "yyyy-MM-dd hh.mm.ss"));
    return QCoreApplication::translate("ScreenshotingModule", "Screenshot") + QStringLiteral(" ") + stamp;
}

QString ScreenshotTakerWrapper::GetExtension() const
{
    const QString extension = m_pathsSettings->GetScreenshotsFileExt().toLower();
    if (extension == ScreenshotFormat::PNG || extension == ScreenshotFormat::BMP || extension == ScreenshotFormat::JPG)
        return extension;
    LOG(WARNING) << __PRETTY_FUNCTION__ << ": unknown screenshot format \"" << extension.toStdString()
                 << "\"; saving as png";
    return ScreenshotFormat::PNG;
}

std::string ScreenshotTakerWrapper::TakeScreenshotSilently()
{
    const QImage image = GetImage();
    if (image.isNull())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no still of the selected area";
        m_observers.PerformAll(&IScreenshotTakerObserver::OnScreenshotTakeError);
        return {};
    }

    const QString folder = GetFolder();
    if (!QDir(folder).exists())
        QDir(folder).mkpath(QStringLiteral("."));

    const QString extension = GetExtension();
    const int quality = extension == ScreenshotFormat::JPG ? m_convertationSettings->GetScreenshotQuality() : -1;
    try
    {
        const QString path = ImageFiles::WriteImageAsNewFile(image, QDir(folder).absolutePath(), MakeBaseName(),
                                                             extension, quality);
        m_observers.PerformAll(&IScreenshotTakerObserver::OnScreenshotTakeSuccess, ScreenshotSavingPlaceFile);
        return path.toUtf8().toStdString();
    }
    catch (const ImageFiles::NewImageFileError& error)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << error.what();
        m_observers.PerformAll(&IScreenshotTakerObserver::OnScreenshotTakeError);
        return {};
    }
}
}
