#pragma once

#include "Korvel/Social/RequestResult.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace Korvel::Social::Ability
{
// Listing the folders of a file store.
class Folder
{
public:
    using RequestId = std::int64_t;

    struct FolderInfo
    {
        QString identifier;
        QString title;
    };
    using FoldersCallback = std::function<void(RequestId, RequestResult, const QList<FolderInfo>&)>;

    virtual ~Folder() = default;

    // Every folder (all pages of the listing) whose fields equal the values of `equal` and whose
    // list fields hold one of the values of `in` (for example {"parents": {"<folder id>"}}).
    virtual RequestId RequestFolders(const QMap<QString, QString>& equal, const QMap<QString, QStringList>& in,
                                     FoldersCallback callback) = 0;
};
}
