#include "Korvel/Rv/Module/Editing/HistoryPanelModel.h"

#include "Korvel/Rv/Module/Editing/MediaSourcePreviewLoaderCacheWrapper.h"

#include <FS/IDirectoryWatcher.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/UserSettings/IUiSettings.h>

#include <glog/logging.h>

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <vector>
#include <set>
#include <utility>

namespace Korvel::Rv::Module::Editing
{
const QSize HistoryPanelModel::PREVIEW_ICON_SIZE(80, 80);
const QString HistoryPanelModel::PREVIEW_CACHE_FOLDER = QStringLiteral("ProjectPreviewCache");

namespace
{
using FileList = QList<QFileInfo>;

QString CacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QDir::separator()
           + HistoryPanelModel::PREVIEW_CACHE_FOLDER;
}

// What the list is ordered by: newest first, equal times by ascending file name.
struct SortKey
{
    qint64 modified;
    QString fileName;
};
}

struct HistoryPanelModel::Impl
{
    Impl(HistoryPanelModel* owner, const std::shared_ptr<IUiSettings>& settings)
        : owner(owner)
        , settings(settings)
        , previewSource(new MediaSourcePreviewLoaderCacheWrapper(CacheFolder(), owner))
    {
    }

    int IndexOf(const QString& path) const
    {
        for (int i = 0; i < items.size(); ++i)
        {
            if (items[i] && items[i]->GetFileInfo().absoluteFilePath() == path)
                return i;
        }
        return -1;
    }

    bool IsExcluded(const QString& path) const
    {
        return std::any_of(excludedProjects.begin(), excludedProjects.end(),
                           [&path](const IUiSettings::ExcludedProjectInfo& info) { return info.path == path; });
    }

    HistoryPanelItems AddItems(const FileList& files, HistoryPanelItemType type, bool atFront)
    {
        HistoryPanelItems created;
        if (excludedTypes.contains(type))
            return created;
        for (const QFileInfo& file : files)
        {
            if (IsExcluded(file.absoluteFilePath()))
                continue;
            QPointer<HistoryPanelModelItem> item = new HistoryPanelModelItem(file, type);
            if (atFront)
                items.prepend(item);
            else
                items.append(item);
            created.append(item);
        }
        return created;
    }

    // Each file's time and name are read once; a dead entry sorts after the live ones.
    void SortItems()
    {
        std::vector<std::pair<SortKey, QPointer<HistoryPanelModelItem>>> keyed;
        keyed.reserve(items.size());
        for (const QPointer<HistoryPanelModelItem>& item : items)
        {
            const QFileInfo info = item ? item->GetFileInfo() : QFileInfo();
            keyed.push_back({{item ? info.lastModified().toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(),
                              item ? info.fileName() : QString()},
                             item});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            if (a.first.modified != b.first.modified)
                return a.first.modified > b.first.modified;
            return a.first.fileName < b.first.fileName;
        });
        for (int i = 0; i < items.size(); ++i)
            items[i] = keyed[static_cast<std::size_t>(i)].second;
    }

    void ReplaceItemsByType(const QList<std::pair<HistoryPanelItemType, FileList>>& kinds)
    {
        const QString selectedPath = selected ? selected->GetFileInfo().absoluteFilePath() : QString();
        for (const auto& [type, files] : kinds)
        {
            for (auto entry = items.begin(); entry != items.end();)
            {
                if (*entry && (*entry)->GetType() == type)
                {
                    (*entry)->deleteLater();
                    entry = items.erase(entry);
                }
                else
                {
                    ++entry;
                }
            }
            AddItems(files, type, false);
        }
        if (items.isEmpty())
        {
            emit owner->Cleared();
            return;
        }
        SortItems();
        const int selectedIndex = selectedPath.isEmpty() ? -1 : IndexOf(selectedPath);
        selected = selectedIndex < 0 ? nullptr : items[selectedIndex];
        emit owner->ItemsRenewed(items);
        emit owner->ItemSelectRequested(selected ? selected->GetFileInfo().absoluteFilePath() : owner->GetFirstItemPath());
    }

    void OnFileAdded(const QFileInfo& info, HistoryPanelItemType type)
    {
        const bool listed = std::any_of(items.begin(), items.end(), [&info](const QPointer<HistoryPanelModelItem>& item) {
            return item && item->GetFileInfo() == info;
        });
        if (listed || IsExcluded(info.absoluteFilePath()))
            return;
        emit owner->ItemsAdded(AddItems({info}, type, false));
    }

    void OnFileChanged(const QFileInfo& info, HistoryPanelItemType type)
    {
        const QString path = info.absoluteFilePath();
        const int index = IndexOf(path);
        if (index >= 0)
        {
            items.move(index, 0);
            return;
        }
        if (IsExcluded(path))
        {
            // A file that changed after its exclusion is listed again.
            excludedProjects.erase(std::remove_if(excludedProjects.begin(), excludedProjects.end(),
                                                  [&path](const IUiSettings::ExcludedProjectInfo& excluded) {
                                                      return excluded.path == path;
                                                  }),
                                   excludedProjects.end());
            settings->SetExcludedProjects(excludedProjects);
        }
        emit owner->ItemsAdded(AddItems({info}, type, true));
    }

    void LoadExcludedProjectsList()
    {
        excludedProjects.clear();
        const QList<IUiSettings::ExcludedProjectInfo> stored = settings->GetExcludedProjects();
        for (const IUiSettings::ExcludedProjectInfo& info : stored)
        {
            const QFileInfo file(info.path);
            if (file.exists() && file.lastModified() == info.modified)
                excludedProjects.append(info);
        }
        if (excludedProjects.size() < stored.size())
            settings->SetExcludedProjects(excludedProjects);
    }

    void OnPreviewLoaded(const QString& filePath, const QPixmap& pixmap, Korvel::avTime duration)
    {
        pendingPreviews.erase(filePath);
        const QPointer<HistoryPanelModelItem> item = owner->GetModelItemByFilePath(filePath);
        if (!item)
            return;
        item->SetPreview(pixmap);
        if (item->GetType() == HistoryPanelItemType::Screenshot)
            item->SetScreenshotDescription(item->GetFileInfo().suffix().toUpper());
        else
            item->SetVideoDuration(duration);
    }

    void ConnectWatcher(IDirectoryWatcher& watcher, HistoryPanelItemType type)
    {
        connect(&watcher, &IDirectoryWatcher::FileAdded, owner,
                [this, type](const QFileInfo& info) { OnFileAdded(info, type); });
        connect(&watcher, &IDirectoryWatcher::FileChanged, owner,
                [this, type](const QFileInfo& info) { OnFileChanged(info, type); });
        connect(&watcher, &IDirectoryWatcher::FileRemoved, owner,
                [this](const QFileInfo& info) { owner->RemoveItem(info.absoluteFilePath()); });
        connect(&watcher, &IDirectoryWatcher::WatchingStarted, owner, [this, type, watcher = QPointer<IDirectoryWatcher>(&watcher)] {
            if (watcher)
                ReplaceItemsByType({{type, watcher->GetFileInfoList()}});
        });
    }

    HistoryPanelModel* owner;
    Korvel::NotNull<std::shared_ptr<IUiSettings>> settings;
    MediaSourcePreviewLoaderCacheWrapper* previewSource;
    std::set<QString> pendingPreviews;
    QPointer<IDirectoryWatcher> videoWatcher;
    QPointer<IDirectoryWatcher> screenshotWatcher;
    bool itemsCreated = false;
    QList<HistoryPanelItemType> excludedTypes;
    QList<IUiSettings::ExcludedProjectInfo> excludedProjects;
    QPointer<HistoryPanelModelItem> selected;
    HistoryPanelItems items;
};

HistoryPanelModel::HistoryPanelModel(const std::shared_ptr<IUiSettings>& settings)
    : m_impl(std::make_unique<Impl>(this, settings))
{
    qRegisterMetaType<HistoryPanelItems>("Korvel::Rv::Module::Editing::HistoryPanelItems");
    connect(m_impl->previewSource, &MediaSourcePreviewLoaderCacheWrapper::MediaSourcePreviewLoaded, this,
            [this](const QString& filePath, const QPixmap& pixmap, Korvel::avTime duration) {
                m_impl->OnPreviewLoaded(filePath, pixmap, duration);
            });
    connect(m_impl->previewSource, &MediaSourcePreviewLoaderCacheWrapper::MediaSourcePreviewLoadFailed, this,
            [this](const QString& filePath) { m_impl->pendingPreviews.erase(filePath); });
}

HistoryPanelModel::~HistoryPanelModel()
{
    for (const QPointer<HistoryPanelModelItem>& item : m_impl->items)
        delete item.data();
}

void HistoryPanelModel::CreateItems(IDirectoryWatcher& videoWatcher, IDirectoryWatcher& screenshotWatcher)
{
    if (m_impl->itemsCreated)
    {
        // A second fill would connect the watchers again and list every file twice.
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Items are already created";
        return;
    }
    m_impl->itemsCreated = true;
    m_impl->videoWatcher = &videoWatcher;
    m_impl->screenshotWatcher = &screenshotWatcher;
    m_impl->ConnectWatcher(videoWatcher, HistoryPanelItemType::Video);
    connect(&videoWatcher, &IDirectoryWatcher::PathChanged, this, &HistoryPanelModel::FolderPathChanged);
    m_impl->ConnectWatcher(screenshotWatcher, HistoryPanelItemType::Screenshot);

    m_impl->LoadExcludedProjectsList();
    const FileList videos = videoWatcher.GetFileInfoList();
    const FileList screenshots = screenshotWatcher.GetFileInfoList();
    m_impl->items.reserve(videos.size() + screenshots.size());
    m_impl->AddItems(videos, HistoryPanelItemType::Video, false);
    m_impl->AddItems(screenshots, HistoryPanelItemType::Screenshot, false);
    m_impl->SortItems();
    if (m_impl->items.isEmpty())
        emit Cleared();
    else
        emit ItemsAdded(m_impl->items);
}

void HistoryPanelModel::CreateItem(const QString& path, HistoryPanelItemType type)
{
    if (HasItem(path))
        return;
    emit ItemsAdded(m_impl->AddItems({QFileInfo(path)}, type, true));
}

void HistoryPanelModel::RemoveItem(const QString& path)
{
    const int index = m_impl->IndexOf(path);
    if (index < 0)
        return;
    const QPointer<HistoryPanelModelItem> item = m_impl->items.takeAt(index);
    const bool wasSelected = item == m_impl->selected;
    const QString itemPath = item->GetFileInfo().absoluteFilePath();
    item->deleteLater();
    emit ItemRemoved(itemPath);
    auto& items = m_impl->items;
    if (items.isEmpty())
        emit Cleared();
    if (!wasSelected)
        return;
    if (items.isEmpty())
    {
        m_impl->selected = nullptr;
        return;
    }
    const QPointer<HistoryPanelModelItem>& next = index < items.size() ? items[index] : items.last();
    if (next)
        emit ItemSelectRequested(next->GetFileInfo().absoluteFilePath());
}

void HistoryPanelModel::ExcludeItem(const QString& path)
{
    const QPointer<HistoryPanelModelItem> item = GetModelItemByFilePath(path);
    if (!item)
        return;
    m_impl->excludedProjects.append({path, QFileInfo(path).lastModified()});
    m_impl->settings->SetExcludedProjects(m_impl->excludedProjects);
    RemoveItem(path);
}

void HistoryPanelModel::SelectItem(const QString& path)
{
    const int index = m_impl->IndexOf(path);
    if (index < 0)
        return;
    m_impl->selected = m_impl->items[index];
    emit ItemSelected(path);
}

void HistoryPanelModel::ClearSelection()
{
    m_impl->selected = nullptr;
}

bool HistoryPanelModel::IsAnyItemSelected() const
{
    return !m_impl->selected.isNull();
}

bool HistoryPanelModel::HasItem(const QString& path) const
{
    return m_impl->IndexOf(path) >= 0;
}

bool HistoryPanelModel::HasAnyItems() const
{
    return !m_impl->items.isEmpty();
}

QPointer<HistoryPanelModelItem> HistoryPanelModel::GetModelItemByFilePath(const QString& path) const
{
    const int index = m_impl->IndexOf(path);
    return index < 0 ? nullptr : m_impl->items[index];
}

QString HistoryPanelModel::GetFirstItemPath() const
{
    if (m_impl->items.isEmpty() || !m_impl->items.first())
        return {};
    return m_impl->items.first()->GetFileInfo().absoluteFilePath();
}

QString HistoryPanelModel::GetSelectedItemPath() const
{
    return m_impl->selected ? m_impl->selected->GetFileInfo().absoluteFilePath() : QString();
}

HistoryPanelItems HistoryPanelModel::GetAllModelItems() const
{
    return m_impl->items;
}

void HistoryPanelModel::RenewAllItemListWithoutExcludedTypes(const QList<HistoryPanelItemType>& types)
{
    m_impl->excludedTypes = types;
    const FileList videos = m_impl->videoWatcher ? m_impl->videoWatcher->GetFileInfoList() : FileList();
    const FileList screenshots = m_impl->screenshotWatcher ? m_impl->screenshotWatcher->GetFileInfoList() : FileList();
    m_impl->ReplaceItemsByType({{HistoryPanelItemType::Video, videos}, {HistoryPanelItemType::Screenshot, screenshots}});
}

void HistoryPanelModel::LoadItemPreview(const QString& path)
{
    if (!m_impl->pendingPreviews.insert(path).second)
        return;
    m_impl->previewSource->AddLoadPreviewTask(path, PREVIEW_ICON_SIZE);
}

void HistoryPanelModel::InterruptPreviewsLoading()
{
    m_impl->previewSource->Interrupt();
    m_impl->pendingPreviews.clear();
}
}
