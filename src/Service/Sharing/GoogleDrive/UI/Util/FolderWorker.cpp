/*
 * Walks the drive's folders one request at a time and builds the tree as answers arrive. Update
 * clears the tree and queues the root, UpdateFolders requests the children of the first queued
 * item, and FolderCallback adds them to tree and queue and calls UpdateFolders again until the
 * queue is empty. Clear cancels the requests and empties the queue.
 */
#include "FolderWorker.h"

#include <Korvel/NotNull.h>
#include <Korvel/Rv/Sharing/LifetimeGuard.h>
#include <Korvel/Social/GoogleDriveProtocol.h>

#include <QIcon>
#include <QPointer>
#include <QSet>
#include <QTreeWidget>

#include <cstdint>

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
const QString ROOT_FOLDER = QStringLiteral("root");
const QString GDRIVE_ICON = QStringLiteral(":/GoogleDriveSharingDialog/root_folder_icon.png");
const QString FOLDER_ICON_PATH = QStringLiteral(":/GoogleDriveSharingDialog/folder_tree.png");

namespace
{
using Social::RequestResult;
using FolderInfo = Social::Ability::Folder::FolderInfo;

QTreeWidgetItem* NewFolderItem(const QString& title, const QString& id, const QString& icon)
{
    // The 0 is the item type, not a parent, so the item has no owner until it is added to a tree.
    auto* item = new QTreeWidgetItem(0);
    item->setText(0, title);
    item->setIcon(0, QIcon(icon));
    item->setData(FOLDER_ID_COLUMN, FOLDER_ID_ROLE, id);
    return item;
}
}

class FolderWorker::Impl
{
public:
    Impl(QTreeWidget* tree, const std::shared_ptr<Social::GoogleDriveProtocol>& protocol)
        : tree(tree)
        , protocol(protocol)
        , root(NewFolderItem(QStringLiteral("Google Drive"), ROOT_FOLDER, GDRIVE_ICON))
    {
        if (tree)
            tree->addTopLevelItem(root);
        else
            delete std::exchange(root, nullptr);
    }

    // The root goes with the tree; a root of a tree already gone must not be touched.
    QTreeWidgetItem* Root() const { return tree ? root : nullptr; }

    void UpdateFolders()
    {
        if (folderQueue.isEmpty())
            return;
        // The item stays queued while its listing runs, and FolderCallback removes it. With A and
        // B under the root and A1 under A, the queue goes from [root] to [A, B] to [B, A1].
        QTreeWidgetItem* item = folderQueue.first();
        const QString id = item->data(FOLDER_ID_COLUMN, FOLDER_ID_ROLE).toString();
        const LifetimeGuard::Token alive = guard.Watch();
        const std::int64_t request = protocol->RequestFolders(
            {{Social::GoogleDriveProtocol::FIELD_TRASHED, QStringLiteral("false")}},
            {{Social::GoogleDriveProtocol::FIELD_PARENT, QStringList{id}}},
            [this, alive, item](std::int64_t answered, RequestResult result, const QList<FolderInfo>& folders) {
                // A cancelled listing answers after Clear(), and possibly after the worker is gone.
                if (alive.expired())
                    return;
                FolderCallback(answered, result, folders, item);
            });
        pendingListRequests.insert(request);
    }

    void FolderCallback(std::int64_t request, RequestResult result, const QList<FolderInfo>& folders,
                        QTreeWidgetItem* item)
    {
        pendingListRequests.remove(request);
        if (result == RequestResult::Error || result == RequestResult::Cancelled)
            return;
        // The item may have been deleted by now, so it is compared as a pointer before it is used.
        // After Clear the queue is empty, nothing is removed, and the answer is dropped.
        if (folderQueue.removeAll(item) == 0 || !tree)
            return;
        for (const FolderInfo& folder : folders)
        {
            if (knownFolderIds.contains(folder.identifier))
                continue;
            QTreeWidgetItem* child = NewFolderItem(folder.title, folder.identifier, FOLDER_ICON_PATH);
            item->addChild(child);
            knownFolderIds.insert(folder.identifier);
            folderQueue.append(child);
        }
        UpdateFolders();
        // The queue keeps pointers in listing order, so sorting the children does not disturb the
        // walk.
        item->sortChildren(0, Qt::AscendingOrder);
    }

    void Clear()
    {
        // A copy, because an answer given during CancelRequest would take its number out of
        // pendingListRequests while the loop runs.
        const QSet<std::int64_t> pending = pendingListRequests;
        for (const std::int64_t request : pending)
            protocol->CancelRequest(request);
        knownFolderIds.clear();
        // Emptied along with the tree, since its pointers dangle once the items are deleted.
        folderQueue.clear();
        if (QTreeWidgetItem* rootItem = Root())
        {
            rootItem->setSelected(true);
            qDeleteAll(rootItem->takeChildren());
        }
    }

    QPointer<QTreeWidget> tree;
    // Initialised before root, by declaration order: if a null protocol throws, no root item has
    // been allocated yet.
    Korvel::NotNull<std::shared_ptr<Social::GoogleDriveProtocol>> protocol;
    QTreeWidgetItem* root;
    QSet<QString> knownFolderIds;
    QList<QTreeWidgetItem*> folderQueue;
    QSet<std::int64_t> pendingListRequests;
    LifetimeGuard guard;
};

FolderWorker::FolderWorker(QTreeWidget* tree, const std::shared_ptr<Social::GoogleDriveProtocol>& protocol)
    : m_impl(std::make_unique<Impl>(tree, protocol))
{
}

FolderWorker::~FolderWorker()
{
    // Runs while m_impl still exists, and also removes the folders from a tree that outlives the
    // worker.
    Clear();
}

void FolderWorker::Update()
{
    Clear();
    QTreeWidgetItem* root = m_impl->Root();
    if (!root)
        return;
    root->setSelected(true);
    m_impl->folderQueue.append(root);
    m_impl->UpdateFolders();
    root->setExpanded(true);
}

void FolderWorker::Clear()
{
    m_impl->Clear();
}
}
