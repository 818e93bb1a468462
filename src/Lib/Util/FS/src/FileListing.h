#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Korvel::Rv::Detail
{
using FileFilter = std::function<bool(const QFileInfo&)>;

// The files of the folder passing the name filters, and of its sub-folders down to `depth`
// levels (hidden entries excluded), sorted by file name.
QList<QFileInfo> ListFolder(const QString& path, const QStringList& nameFilters, unsigned depth);

bool Passes(const FileFilter& filter, const QFileInfo& file);

// Index of the entry that is the same file as `file`, or -1. Searches the range of entries
// with the same file name in the sorted list.
int FindEntry(const QList<QFileInfo>& sorted, const QFileInfo& file);

// Inserts before the first entry whose file name is not smaller; returns the position.
int InsertSorted(QList<QFileInfo>& sorted, const QFileInfo& file);

// The state and the two handlers shared by the checker and the watcher.
struct WatchState
{
    QList<QFileInfo> fileInfos;
    QStringList nameFilters;
    FileFilter filter;
    QString watchedPath;
    unsigned depth = 0;

    void Clear();
};

// Folder handler: adds the listed files that are new and pass the filter; calls `added` for
// each, in list order.
void HandleFolder(WatchState& state, const QString& path, const std::function<void(const QFileInfo&)>& added);

// File handler. Calls `changed` for a listed file whose modification time changed, or
// `removed` for a file that no longer exists (listed or not).
void HandleFile(WatchState& state, const QString& path, const std::function<void(const QFileInfo&)>& changed,
                const std::function<void(const QFileInfo&)>& removed);
}
