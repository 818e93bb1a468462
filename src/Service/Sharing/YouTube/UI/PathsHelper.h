#pragma once

#include <Korvel/NotNull.h>
#include <Korvel/Rv/UserSettings/IPathsSettingsObserver.h>

#include <QObject>

#include <memory>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace Korvel::Rv
{
class PathsSettings;
}

namespace Korvel::Rv::Service::Sharing::YouTube::UI
{
// The local folder of the upload dialog: the list shows the user's save folder and the folders
// picked with Browse. Picking an entry of the list stores it as the user's save folder; a
// folder picked with Browse is used for this share only.
class PathsHelper : public QObject, public IPathsSettingsObserver
{
    Q_OBJECT
public:
    PathsHelper(QComboBox* folder, QAbstractButton* browse, QWidget* parent,
                const std::shared_ptr<PathsSettings>& pathsSettings);
    ~PathsHelper() override;

    // The chosen folder, absolute, with forward separators.
    QString ExportProjectDir() const;
    const PathsSettings& Settings() const { return *m_pathsSettings; }

    void ResultFolderPathChanged(const QString&) override {}
    void ScreenshotFolderPathChanged(const QString&) override {}
    void OnScreenshotFileExtChanged(const QString&) override {}
    void UserSelectedSavePathChanged(const QString& path) override;
    void UserSelectedScreenshotPathChanged(const QString&) override {}

private:
    void Browse();

    QComboBox* m_folder;
    QWidget* m_parent;
    Korvel::NotNull<std::shared_ptr<PathsSettings>> m_pathsSettings;
};
}
