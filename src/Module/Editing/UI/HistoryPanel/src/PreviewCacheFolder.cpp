/*
 * Stores the preview cache on disk as a JSON index plus PNG files with generated names. Load and
 * Save use the same keys, and the folder path is the only state held between calls. Paths read
 * from the index are checked against the folder and the generated name form before they are
 * accepted, and RemovePreview repeats that check before it deletes.
 */
#include "PreviewCacheFolder.h"

#include <glog/logging.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

namespace Korvel::Rv::Module::Editing
{
namespace
{
const QString INDEX_FILE_NAME = QStringLiteral("previewCache.json");
const QString PREVIEW_SUFFIX = QStringLiteral(".png");
// Load discards an index with any other number, so raise this when the meaning or layout of the
// stored fields changes.
constexpr int CACHE_VERSION = 2;

const QString KEY_VERSION = QStringLiteral("CacheVersion");
const QString KEY_ITEMS = QStringLiteral("items");
const QString KEY_FILE_PATH = QStringLiteral("filePath");
const QString KEY_LAST_MODIFIED = QStringLiteral("lastModifiedDate");
const QString KEY_DURATION = QStringLiteral("duration");
const QString KEY_PREVIEW_PATH = QStringLiteral("previewImagePath");

// Matches what NewPreviewPath generates: QUuid::toString gives lower-case hex digits in braces. A
// picture called "holiday.png" does not match and is therefore left alone.
bool IsPreviewFileName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}\\.png$"));
    return pattern.match(name).hasMatch();
}

// Missing or mistyped fields become empty strings. An entry without a preview path is then
// rejected by Load, because an empty path is not in the folder.
ProjectInfo EntryFromJson(const QJsonValue& value)
{
    const QJsonObject item = value.toObject();
    return {item.value(KEY_FILE_PATH).toString(), item.value(KEY_LAST_MODIFIED).toString(),
            item.value(KEY_DURATION).toString(), item.value(KEY_PREVIEW_PATH).toString()};
}
}

PreviewCacheFolder::PreviewCacheFolder(QString folder)
    : m_folder(std::move(folder))
{
}

QString PreviewCacheFolder::IndexPath() const
{
    return m_folder + QDir::separator() + INDEX_FILE_NAME;
}

QString PreviewCacheFolder::NewPreviewPath() const
{
    return m_folder + QDir::separator() + QUuid::createUuid().toString() + PREVIEW_SUFFIX;
}

// Compares text only. For the folder "/cache", "/cache/sub/{uuid}.png" leaves "sub/{uuid}.png"
// after the prefix, which the name pattern refuses. The prefix must be built just as in
// NewPreviewPath, or the cache would reject its own files.
bool PreviewCacheFolder::IsOwnPreviewPath(const QString& path) const
{
    const QString prefix = m_folder + QDir::separator();
    return path.startsWith(prefix) && IsPreviewFileName(path.mid(prefix.size()));
}

void PreviewCacheFolder::RemovePreview(const QString& path) const
{
    if (IsOwnPreviewPath(path))
        QFile::remove(path);
}

bool PreviewCacheFolder::MakeFolder() const
{
    return QDir().mkpath(m_folder);
}

QList<ProjectInfo> PreviewCacheFolder::Load() const
{
    QFile file(IndexPath());
    // No index is the normal state of a new cache, so nothing is logged.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't read preview-cache file";
        return {};
    }
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // Closed before the index may be removed below, since Windows does not delete a file that is
    // still open this way.
    file.close();
    // Text that is not JSON gives an empty object, whose missing version reads as 0 and so fails
    // here. A version stored as the string "2" fails as well.
    if (root.value(KEY_VERSION).toInt(0) != CACHE_VERSION || !root.value(KEY_VERSION).isDouble())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": Wrong cache version";
        RemoveIndexAndPreviews();
        return {};
    }
    QList<ProjectInfo> entries;
    for (const QJsonValue& value : root.value(KEY_ITEMS).toArray())
    {
        ProjectInfo entry = EntryFromJson(value);
        if (IsOwnPreviewPath(entry.previewImagePath))
            entries.append(std::move(entry));
        else
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": Preview outside the cache ignored: "
                         << entry.previewImagePath.toStdString();
    }
    return entries;
}

void PreviewCacheFolder::Save(const QList<ProjectInfo>& entries) const
{
    QJsonArray items;
    for (const ProjectInfo& entry : entries)
    {
        items.append(QJsonObject{{KEY_FILE_PATH, entry.filePath},
                                 {KEY_LAST_MODIFIED, entry.lastModified},
                                 {KEY_DURATION, entry.duration},
                                 {KEY_PREVIEW_PATH, entry.previewImagePath}});
    }
    const QJsonObject root{{KEY_VERSION, CACHE_VERSION}, {KEY_ITEMS, items}};
    // QSaveFile does not create directories, so the folder has to exist before it is opened.
    MakeFolder();
    QSaveFile file(IndexPath());
    // The order matters: commit is reached only after a successful open and write, and a QSaveFile
    // that is not committed leaves the old index in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0 || !file.commit())
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't create preview-cache file";
}

void PreviewCacheFolder::RemoveIndexAndPreviews() const
{
    QDir folder(m_folder);
    folder.remove(INDEX_FILE_NAME);
    // Hidden and system files are listed too, so that such a PNG of the cache is not left behind
    // to keep the folder from being removed. The wildcard is only a first selection; the name
    // pattern below decides what is deleted.
    const QStringList previews =
        folder.entryList({QStringLiteral("*") + PREVIEW_SUFFIX}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : previews)
    {
        if (IsPreviewFileName(name))
            folder.remove(name);
    }
    // Only an empty folder goes; anything else the user put there stays.
    QDir().rmdir(m_folder);
}
}
