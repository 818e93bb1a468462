#pragma once

#include "Korvel/Rv/Module/Editing/HistoryPanelItemType.h"
#include "Korvel/Rv/Module/Editing/HistoryPanelModelItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

namespace Korvel::Rv
{
class IDirectoryWatcher;
class IUiSettings;
}

namespace Korvel::Rv::Module::Editing
{
using HistoryPanelItems = QList<QPointer<HistoryPanelModelItem>>;

// The list of the history panel: the files of the video and the screenshot folder, newest first,
// without the files the user excluded and the kinds the filter hides; the selection; previews.
// GUI thread.
class HistoryPanelModel : public QObject
{
    Q_OBJECT
public:
    static const QSize PREVIEW_ICON_SIZE;
    static const QString PREVIEW_CACHE_FOLDER;

    // std::logic_error for null settings.
    explicit HistoryPanelModel(const std::shared_ptr<IUiSettings>& settings);
    ~HistoryPanelModel() override;

    // The first fill from two started watchers; a model takes its watchers once.
    void CreateItems(IDirectoryWatcher& videoWatcher, IDirectoryWatcher& screenshotWatcher);
    // A file the owner wrote or opened, put first.
    void CreateItem(const QString& path, HistoryPanelItemType type);
    void RemoveItem(const QString& path);
    // Keeps the file out of the list until it changes.
    void ExcludeItem(const QString& path);
    void SelectItem(const QString& path);
    void ClearSelection();

    bool IsAnyItemSelected() const;
    bool HasItem(const QString& path) const;
    bool HasAnyItems() const;
    QPointer<HistoryPanelModelItem> GetModelItemByFilePath(const QString& path) const;
    QString GetFirstItemPath() const;
    QString GetSelectedItemPath() const;
    HistoryPanelItems GetAllModelItems() const;

    void RenewAllItemListWithoutExcludedTypes(const QList<HistoryPanelItemType>& types);
    void LoadItemPreview(const QString& path);
    void InterruptPreviewsLoading();

signals:
    void ItemsRenewed(const Korvel::Rv::Module::Editing::HistoryPanelItems& items);
    void ItemsAdded(const Korvel::Rv::Module::Editing::HistoryPanelItems& items);
    void ItemRemoved(const QString& filePath);
    void ItemSelectRequested(const QString& filePath);
    void ItemSelected(const QString& filePath);
    void FolderPathChanged(const QString& path);
    void Cleared();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
