#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UserSettings/IPathsSettingsObserver.h"

#include <QString>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// Where recordings and screenshots go. Folder paths end with "/" unless the user chose one
// without; the getters never create folders.
class PathsSettings : public Core::EventPublisher<IPathsSettingsObserver>
{
public:
    PathsSettings(const std::shared_ptr<App::ICustomizationManager>& customization,
                  const std::shared_ptr<IApplicationSettingsManager>& store);
    ~PathsSettings() override;

    void RegisterEventHandler(IPathsSettingsObserver* observer) override;
    void UnregisterEventHandler(IPathsSettingsObserver* observer) override;

    // <the user's Videos folder>/<the product's folder name>/
    virtual QString GetDefaultResultsFolderPath() const;
    virtual QString GetResultsFolderPath() const;
    virtual void SetResultsFolderPath(const QString& path);
    // Default: <the user's Pictures folder>/<the product's folder name>/
    virtual QString GetScreenshotsFolderPath() const;
    virtual void SetScreenshotsFolderPath(const QString& path);
    // One of ScreenshotFormat, without the dot; stored in lower case.
    virtual QString GetScreenshotsFileExt() const;
    virtual void SetScreenshotsFileExt(const QString& extension);
    // Default: the results folder.
    virtual QString GetUserSelectedSavePath() const;
    virtual void SetUserSelectedSavePath(const QString& path);
    // Default: the screenshots folder.
    virtual QString GetUserSelectedScreenshotPath() const;
    virtual void SetUserSelectedScreenshotPath(const QString& path);
    // Not notified.
    virtual QString GetLastExportedScreenshotFolderPath() const;
    virtual void SetLastExportedScreenshotFolderPath(const QString& path);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
