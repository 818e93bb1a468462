#include "Korvel/Rv/UserSettings/PathsSettings.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"
#include "Korvel/Rv/UserSettings/UserValueTypes.h"

#include <QDir>
#include <QStandardPaths>

namespace Korvel::Rv
{
namespace
{
const std::string ResultsFolderPathKey = "Settings/Paths/ResultsFolderPath";
const std::string ScreenshotsFolderPathKey = "Settings/Paths/ScreenshotsFolderPath";
const std::string ScreenshotsFileExtKey = "Settings/Paths/ScreenshotsFileExt";
const std::string UserSelectedSavePathKey = "Settings/Paths/UserSelectedSavePath";
const std::string UserSelectedScreenshotPathKey = "Settings/Paths/UserSelectedScreenshotPath";
const std::string LastExportedScreenshotFolderPathKey = "Settings/Paths/LastExportedScreenshotFolderPath";

// <standard folder>/<name>/, or <standard folder>/ for an empty name; the home folder stands in
// for a standard folder the system does not know.
QString FolderUnder(QStandardPaths::StandardLocation location, const QString& name)
{
    QString folder = QStandardPaths::writableLocation(location);
    if (folder.isEmpty())
        folder = QDir::homePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!name.isEmpty())
        folder += name + QLatin1Char('/');
    return folder;
}
}

struct PathsSettings::Impl : App::SettingsClassCore<IPathsSettingsObserver>
{
    Impl(const std::shared_ptr<App::ICustomizationManager>& customization,
         const std::shared_ptr<IApplicationSettingsManager>& store)
        : SettingsClassCore(store), customization(customization)
    {
    }

    QString FolderName() const { return QString::fromStdString(customization->GetProjectDefaultRootFolderName()); }

    NotNull<std::shared_ptr<App::ICustomizationManager>> customization;
};

PathsSettings::PathsSettings(const std::shared_ptr<App::ICustomizationManager>& customization,
                             const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(customization, store))
{
}

PathsSettings::~PathsSettings() = default;

void PathsSettings::RegisterEventHandler(IPathsSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void PathsSettings::UnregisterEventHandler(IPathsSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

QString PathsSettings::GetDefaultResultsFolderPath() const
{
    return FolderUnder(QStandardPaths::MoviesLocation, m_impl->FolderName());
}

QString PathsSettings::GetResultsFolderPath() const
{
    return m_impl->Read(ResultsFolderPathKey, GetDefaultResultsFolderPath());
}

void PathsSettings::SetResultsFolderPath(const QString& path)
{
    m_impl->Write(ResultsFolderPathKey, path, GetDefaultResultsFolderPath(),
                  &IPathsSettingsObserver::ResultFolderPathChanged);
}

QString PathsSettings::GetScreenshotsFolderPath() const
{
    return m_impl->Read(ScreenshotsFolderPathKey, FolderUnder(QStandardPaths::PicturesLocation, m_impl->FolderName()));
}

void PathsSettings::SetScreenshotsFolderPath(const QString& path)
{
    m_impl->Write(ScreenshotsFolderPathKey, path, FolderUnder(QStandardPaths::PicturesLocation, m_impl->FolderName()),
                  &IPathsSettingsObserver::ScreenshotFolderPathChanged);
}

QString PathsSettings::GetScreenshotsFileExt() const
{
    return m_impl->Read(ScreenshotsFileExtKey, ScreenshotFormat::PNG);
}

void PathsSettings::SetScreenshotsFileExt(const QString& extension)
{
    m_impl->Write(ScreenshotsFileExtKey, extension.toLower(), ScreenshotFormat::PNG,
                  &IPathsSettingsObserver::OnScreenshotFileExtChanged);
}

QString PathsSettings::GetUserSelectedSavePath() const
{
    return m_impl->Read(UserSelectedSavePathKey, GetResultsFolderPath());
}

void PathsSettings::SetUserSelectedSavePath(const QString& path)
{
    m_impl->Write(UserSelectedSavePathKey, path, GetResultsFolderPath(),
                  &IPathsSettingsObserver::UserSelectedSavePathChanged);
}

QString PathsSettings::GetUserSelectedScreenshotPath() const
{
    return m_impl->Read(UserSelectedScreenshotPathKey, GetScreenshotsFolderPath());
}

void PathsSettings::SetUserSelectedScreenshotPath(const QString& path)
{
    m_impl->Write(UserSelectedScreenshotPathKey, path, GetScreenshotsFolderPath(),
                  &IPathsSettingsObserver::UserSelectedScreenshotPathChanged);
}

QString PathsSettings::GetLastExportedScreenshotFolderPath() const
{
    return m_impl->Read(LastExportedScreenshotFolderPathKey, QString());
}

void PathsSettings::SetLastExportedScreenshotFolderPath(const QString& path)
{
    m_impl->WriteSilently(LastExportedScreenshotFolderPathKey, path, QString());
}
}
