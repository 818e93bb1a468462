#pragma once

#include <QString>

namespace Korvel::Rv
{
// Told by the paths settings after a setter changed a value, on the setter's thread,
// with the new value.
class IPathsSettingsObserver
{
public:
    virtual ~IPathsSettingsObserver() = default;

    virtual void ResultFolderPathChanged(const QString& path) = 0;
    virtual void ScreenshotFolderPathChanged(const QString& path) = 0;
    virtual void OnScreenshotFileExtChanged(const QString& extension) = 0;
    virtual void UserSelectedSavePathChanged(const QString& path) = 0;
    virtual void UserSelectedScreenshotPathChanged(const QString& path) = 0;

protected:
    IPathsSettingsObserver() = default;
    IPathsSettingsObserver(const IPathsSettingsObserver&) = default;
    IPathsSettingsObserver& operator=(const IPathsSettingsObserver&) = default;
};
}
