#pragma once

#include "Korvel/Rv/Module/Editing/HistoryPanelItemType.h"
#include "Korvel/Rv/Module/Editing/HistoryPanelModel.h"

#include <QFrame>
#include <QList>

#include <functional>
#include <memory>

namespace Korvel::Rv::Tracking
{
class IStatisticsManager;
}

namespace Korvel::Rv::Module::Editing::UI
{
// The history panel: the folder field with its chooser button, the type filter and a scrolling
// grid of tiles, three per row, laid out 45 at a time behind a show-more button. Ids are the
// absolute paths of the files.
class HistoryPanelWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int itemsSpacing MEMBER m_itemsSpacing)
    Q_PROPERTY(int itemBorderRadius MEMBER m_itemBorderRadius)
public:
    static constexpr int ITEMS_CHUNK = 45;
    static constexpr int COLUMNS = 3;

    // std::logic_error for a null statistics manager.
    HistoryPanelWidget(const std::shared_ptr<Korvel::Rv::Tracking::IStatisticsManager>& statisticsManager,
                       QWidget* parent = nullptr);
    ~HistoryPanelWidget() override;

    void AddProjects(const HistoryPanelItems& items);
    void RemoveProject(const QString& id);
    void SelectProject(const QString& id);
    void ClearProjects();
    void SetFolderPath(const QString& path);
    // The callback runs once, when the popup hides; nothing happens without a tile for `id`.
    void ShowProjectRemoveErrorPopup(const QString& id, const std::function<void()>& callback);

signals:
    void ProjectShowInFolderRequested(const QString& id);
    void ProjectRemoveRequested(const QString& id);
    void ProjectSelectRequested(const QString& id);
    void FolderPathChangeRequested(const QString& currentPath);
    void ProjectsShowWithoutExcludedTypesRequested(const QList<Korvel::Rv::Module::Editing::HistoryPanelItemType>& excludedTypes);
    void ProjectPreviewRequested(const QString& filePath);
    void AboutToHide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_itemsSpacing = 0;
    int m_itemBorderRadius = 0;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
