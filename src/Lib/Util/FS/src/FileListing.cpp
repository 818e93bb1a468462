/*
 * Lists a folder tree sorted by file name and reconciles a WatchState with what is on disk,
 * telling callbacks which files were added, changed or removed. ListFolder takes the snapshot,
 * HandleFolder merges one into the state, and HandleFile checks a single path again. The list must
 * stay ordered by NameLess, because FindEntry and InsertSorted use binary search on it.
 */
#include "FileListing.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

namespace Korvel::Rv::Detail
{
namespace
{
// Compares bare names without the folder, so "x/b.mp4" and "y/b.mp4" are equivalent here;
// FindEntry tells such files apart with ==.
bool NameLess(const QFileInfo& left, const QFileInfo& right)
{
    return left.fileName() < right.fileName();
}

void Collect(const QString& path, const QStringList& nameFilters, unsigned depth, QList<QFileInfo>& out)
{
    const QDir folder(path);
    out.append(folder.entryInfoList(nameFilters, QDir::Files, QDir::NoSort));
    // Stops before depth - 1 could wrap around. Depth 1 therefore lists the folder and its direct
    // sub-folders.
    if (depth == 0)
        return;
    for (const QFileInfo& sub : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort))
        Collect(sub.absoluteFilePath(), nameFilters, depth - 1, out);
}
}

QList<QFileInfo> ListFolder(const QString& path, const QStringList& nameFilters, unsigned depth)
{
    QList<QFileInfo> files;
    Collect(path, nameFilters, depth, files);
    // Reads the modification time now, so that the entries keep the time of the listing.
    for (const QFileInfo& file : files)
        file.lastModified();
    std::sort(files.begin(), files.end(), NameLess);
    return files;
}

bool Passes(const FileFilter& filter, const QFileInfo& file)
{
    return !filter || filter(file);
}

int FindEntry(const QList<QFileInfo>& sorted, const QFileInfo& file)
{
    const auto range = std::equal_range(sorted.begin(), sorted.end(), file, NameLess);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (*it == file)
            return static_cast<int>(it - sorted.begin());
    }
    return -1;
}

int InsertSorted(QList<QFileInfo>& sorted, const QFileInfo& file)
{
    const auto position = std::lower_bound(sorted.begin(), sorted.end(), file, NameLess);
    const int index = static_cast<int>(position - sorted.begin());
    sorted.insert(index, file);
    return index;
}

void WatchState::Clear()
{
    fileInfos.clear();
    nameFilters.clear();
    filter = nullptr;
    depth = 0;
}

void HandleFolder(WatchState& state, const QString& path, const std::function<void(const QFileInfo&)>& added)
{
    const QList<QFileInfo> listed = ListFolder(path, state.nameFilters, state.depth);
    // With nothing held there is nothing to look up, and the listing is already sorted, so plain
    // appends keep the order.
    if (state.fileInfos.isEmpty())
    {
        for (const QFileInfo& file : listed)
        {
            if (!Passes(state.filter, file))
                continue;
            state.fileInfos.append(file);
            added(file);
        }
        return;
    }
    for (const QFileInfo& file : listed)
    {
        if (FindEntry(state.fileInfos, file) >= 0 || !Passes(state.filter, file))
            continue;
        InsertSorted(state.fileInfos, file);
        added(file);
    }
}

void HandleFile(WatchState& state, const QString& path, const std::function<void(const QFileInfo&)>& changed,
                const std::function<void(const QFileInfo&)>& removed)
{
    const QFileInfo fresh(path);
    const int index = FindEntry(state.fileInfos, fresh);
    if (fresh.exists())
    {
        if (index < 0)
            return;
        if (state.fileInfos[index].lastModified() != fresh.lastModified())
        {
            // The entry keeps its file name, so replacing it in place keeps the list sorted. The
            // new entry carries the time that the next call compares with.
            state.fileInfos[index] = fresh;
            changed(fresh);
        }
        return;
    }
    if (index >= 0)
        state.fileInfos.removeAt(index);
    removed(fresh);
}
}
