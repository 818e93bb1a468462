#pragma once

#include <Korvel/PropagateConstPtr.h>

#include <QString>

#include <memory>

class QTreeWidget;

namespace Korvel::Social
{
class GoogleDriveProtocol;
}

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
// The drive's root item: its text, identifier and icon.
extern const QString ROOT_FOLDER;
extern const QString GDRIVE_ICON;
extern const QString FOLDER_ICON_PATH;
// Where a tree item keeps its folder identifier: column 1, this role.
constexpr int FOLDER_ID_COLUMN = 1;
constexpr int FOLDER_ID_ROLE = Qt::UserRole + 1;

// Fills a tree with the folders of the signed-in user's drive: the root item "Google Drive", then
// the whole hierarchy walked breadth first, one listing at a time, each folder once (under the
// first parent it was listed under), children sorted by title. A failed listing stops the walk
// and keeps what was listed. Listing answers that come after Clear() or after the worker is gone
// touch nothing.
class FolderWorker
{
public:
    // A null protocol object throws std::logic_error.
    FolderWorker(QTreeWidget* tree, const std::shared_ptr<Social::GoogleDriveProtocol>& protocol);
    ~FolderWorker();

    // Lists the whole hierarchy again, from an empty tree.
    void Update();
    // Cancels the running listing and removes every folder below the root.
    void Clear();

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
