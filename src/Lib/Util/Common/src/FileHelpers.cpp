#include "Common/Helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <glog/logging.h>

#include <climits>

namespace Korvel::Rv
{
Korvel::ioPath GeneratePathWithFormat(QString format, int start)
{
    for (long long n = static_cast<long long>(start) + 1; n <= INT_MAX; ++n)
    {
        const QString candidate = format.arg(static_cast<int>(n));
        if (!QFile::exists(candidate))
            return Korvel::ioPath(candidate.toStdString());
        // A format without a place marker names one file only; counting on would never end.
        if (candidate == format)
            break;
    }
    LOG(WARNING) << __PRETTY_FUNCTION__ << ": no free name for \"" << format.toStdString() << "\"";
    return Korvel::ioPath(format.arg(start + 1).toStdString());
}

bool RecursiveDeleteDirectory(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QDir folder(path);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::AllDirs | QDir::Files,
                             QDir::DirsFirst);
    for (const QFileInfo& entry : entries)
    {
        // A link to a folder is removed as a link; the folder it points to is not emptied.
        const bool removed = entry.isDir() && !entry.isSymLink() ? RecursiveDeleteDirectory(entry.absoluteFilePath())
                                                                 : QFile::remove(entry.absoluteFilePath());
        if (!removed)
            return false;
    }
    return QDir().rmdir(path);
}
}
