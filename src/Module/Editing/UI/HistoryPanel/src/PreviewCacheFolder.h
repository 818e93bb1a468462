#pragma once

#include <QList>
#include <QString>

namespace Korvel::Rv::Module::Editing
{
// One cached preview: all four fields are kept as the index file holds them.
struct ProjectInfo
{
    QString filePath;
    QString lastModified;     // milliseconds since the epoch, decimal
    QString duration;         // microseconds, decimal
    QString previewImagePath; // "{uuid}.png" directly in the cache folder
};

// The cache folder on disk: the index "previewCache.json" and the preview PNGs. Only the index and
// files named "{uuid}.png" directly in the folder are ever read as previews or deleted; an index
// entry that names any other file is dropped when the index is read.
class PreviewCacheFolder
{
public:
    explicit PreviewCacheFolder(QString folder);

    // The entries of the index; an index of another version, or not JSON at all, is discarded
    // together with the cache's own PNGs.
    QList<ProjectInfo> Load() const;
    // Replaces the index as a whole (the old one stays when the new one cannot be written).
    void Save(const QList<ProjectInfo>& entries) const;

    QString NewPreviewPath() const;
    bool IsOwnPreviewPath(const QString& path) const;
    // Deletes the file when it is one of the cache's own PNGs.
    void RemovePreview(const QString& path) const;
    bool MakeFolder() const;

private:
    QString IndexPath() const;
    void RemoveIndexAndPreviews() const;

    QString m_folder;
};
}
