/*
 * Judges whether a folder can be written to, measures free disk space and composes the library
 * path. A folder that does not exist yet is judged by its nearest existing ancestor, since it
 * would be created there and on that volume. The free space comes from a replaceable provider when
 * one is set, otherwise from the file system.
 */
#include "Korvel/Util/PathUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <mutex>

#include <sys/statvfs.h>

namespace Korvel::Util
{
namespace
{
QString Reason(const char* text)
{
    // Looks the text up at run time, so callers mark their literals with QT_TRANSLATE_NOOP in this
    // same context; otherwise the translation tools would not find them.
    return QCoreApplication::translate("DirectoryUtilsValidPath", text);
}

// The path itself when it exists, else its nearest existing ancestor (empty when none).
QString NearestExisting(const QString& absolute)
{
    // With only /data present, /data/a/b is tried first, then /data/a, then /data.
    QString current = QDir::cleanPath(absolute);
    while (!current.isEmpty())
    {
        if (QFileInfo::exists(current))
            return current;
        const QString parent = QFileInfo(current).path();
        // The root is its own parent; without this stop the loop would not end.
        if (parent == current)
            break;
        current = parent;
    }
    return QString();
}

std::mutex& ProviderMutex()
{
    static std::mutex mutex;
    return mutex;
}

DiskSpaceProvider& Provider()
{
    static DiskSpaceProvider provider;
    return provider;
}

// The space the volume offers to this user, asked of the volume itself: the same figure a look-up
// of its mount gives, without reading the whole mount table at every question (the recording's
// start asks twice).
std::int64_t ReadAvailableDiskSpace(const Korvel::ioPath& path)
{
    const QString text = QString::fromStdString(path.utf8string());
    const QString existing = NearestExisting(QFileInfo(text).absoluteFilePath());
    // -1 means that the space is unknown, as opposed to 0 for a full disk.
    if (existing.isEmpty())
        return -1;
    struct statvfs volume = {};
    if (::statvfs(QFile::encodeName(existing).constData(), &volume) != 0)
        return -1;
    // f_bavail counts blocks of f_frsize bytes: 1000 blocks of 4096 give 4096000. Both are widened
    // first so that the product does not overflow a 32-bit type.
    return static_cast<std::int64_t>(volume.f_bavail) * static_cast<std::int64_t>(volume.f_frsize);
}
}

bool CanCreateFileIn(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return false;
    // Really creating a file also covers access lists and mount options, which permission bits do
    // not show. The name is made unique, and the file is removed when the probe goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}

bool IsThisPathValid(const QString& path, QString* reason)
{
    // The reason is optional; callers may pass null when they need only the verdict.
    auto fail = [reason](const char* text) {
        if (reason)
            *reason = Reason(text);
        return false;
    };
    if (path.trimmed().isEmpty())
        return fail(QT_TRANSLATE_NOOP("DirectoryUtilsValidPath", "The folder path is empty"));
    if (QDir::isRelativePath(path))
        return fail(QT_TRANSLATE_NOOP("DirectoryUtilsValidPath", "The folder path is not absolute"));

    // Resolves dots and extra slashes as text: /a/../b/ becomes /b.
    const QString absolute = QDir::cleanPath(path);
    const QFileInfo info(absolute);
    if (info.exists() && !info.isDir())
        return fail(QT_TRANSLATE_NOOP("DirectoryUtilsValidPath", "The path names a file, not a folder"));

    const QString existing = info.exists() ? absolute : NearestExisting(absolute);
    // Also catches a file in the middle of the path: below /data/x.txt no folder can be made.
    if (existing.isEmpty() || !QFileInfo(existing).isDir())
        return fail(QT_TRANSLATE_NOOP("DirectoryUtilsValidPath", "The folder cannot be created"));

    // Comes before the write probe, which would fail here too but could only report missing
    // permission or a folder that cannot be created.
    const QStorageInfo storage(existing);
    if (storage.isValid() && storage.isReadOnly())
        return fail(QT_TRANSLATE_NOOP("DirectoryUtilsValidPath", "The folder is on a read-only disk"));

    if (!CanCreateFileIn(existing))
    {
        if (info.exists())
            return fail(QT_TRANSLATE_NOOP("DirectoryUtilsValidPath", "You have no permission to write to the folder"));
        return fail(QT_TRANSLATE_NOOP("DirectoryUtilsValidPath", "The folder cannot be created"));
    }
    return true;
}

std::int64_t GetAvailableDiskSpace(const Korvel::ioPath& path)
{
    // Copied under the lock and called outside it, so a slow provider holds nobody up and may
    // itself set another one.
    DiskSpaceProvider provider;
    {
        std::lock_guard<std::mutex> lock(ProviderMutex());
        provider = Provider();
    }
    return provider ? provider(path) : ReadAvailableDiskSpace(path);
}

// An empty provider brings back the measurement of the real volume.
void SetAvailableDiskSpaceProvider(DiskSpaceProvider provider)
{
    std::lock_guard<std::mutex> lock(ProviderMutex());
    Provider() = std::move(provider);
}

QString GetKorvelLibraryPath(const QString& name)
{
    // Falls back to the home folder. The path is only composed; nothing is created on disk.
    QString base = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return base + QLatin1Char('/') + name;
}
}
