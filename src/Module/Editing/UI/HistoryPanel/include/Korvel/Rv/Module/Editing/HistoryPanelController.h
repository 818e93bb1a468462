#pragma once

#include "Korvel/Rv/Module/Editing/HistoryPanelItemType.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace Korvel::Rv
{
class IDirectoryWatcher;
class IUiSettings;
}
namespace Korvel::Rv::Tracking
{
class IStatisticsManager;
}
namespace Korvel::Rv::UI
{
class CaptureTrayIconBlocker;
}

namespace Korvel::Rv::Module::Editing
{
// The editor window's one way into the history panel: builds the list and the panel, wires them
// together and passes the user's requests on. GUI thread.
class HistoryPanelController : public QObject
{
    Q_OBJECT
public:
    // std::logic_error for null settings or a null statistics manager; the tray blocker may be null.
    HistoryPanelController(const std::shared_ptr<IUiSettings>& uiSettings,
                           const std::shared_ptr<Tracking::IStatisticsManager>& statisticsManager,
                           const std::shared_ptr<Korvel::Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker, QWidget* parent);
    ~HistoryPanelController() override;

    // Both watchers started, video first.
    void OpenProjects(IDirectoryWatcher& videoWatcher, IDirectoryWatcher& screenshotWatcher);
    void AddProject(const QString& path, HistoryPanelItemType type);
    void RemoveProject(const QString& path);
    bool HasProject(const QString& path) const;
    bool HasAnyProject() const;
    // With the popup the file is excluded when the popup hides.
    void ExcludeProject(const QString& path, bool showPopup);
    void SelectProject(const QString& path);
    void SetFolderPath(const QString& path);
    bool IsProjectSelected(const QString& path) const;
    QString GetSelectedProjectPath() const;
    bool IsAnyProjectSelected() const;
    void ClearSelection();
    HistoryPanelItemType GetCurrentItemType() const;
    HistoryPanelItemType GetItemType(const QString& path) const;
    QString GetFirstProjectPath() const;
    QWidget* GetHistoryPanelWidget() const;
    void InterruptPreviewsLoading();

signals:
    void ProjectShowInFolderRequested(const QString& filePath);
    void ProjectRemoveRequested(const QString& filePath);
    void ProjectSelectRequested(const QString& filePath);
    void ProjectsShowWithoutExcludedTypesRequested();
    void FolderPathChanged(const QString& path);
    void Cleared();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
