/*
 * Joins title and extension, shortening only the title when the two together exceed the byte
 * limit.
 */
#include "LocalFileName.h"

#include <Korvel/Rv/Sharing/SharingUtil.h>

#include <QTextBoundaryFinder>

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
namespace
{
bool Fits(const QString& name, int suffixBytes)
{
    return name.toUtf8().size() + suffixBytes <= MAX_FILE_NAME_BYTES;
}
}

QString LocalFileName(const QString& title, const QString& extension)
{
    const QString name = QString::fromStdString(FixFileNameForOS(title.toStdString()));
    const QString suffix = QLatin1Char('.') + extension;
    const int suffixBytes = suffix.toUtf8().size();
    if (Fits(name, suffixBytes))
        return name + suffix;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, name);
    int kept = 0;
    // toNextBoundary returns -1 past the end, which stops the loop. With ".mp4" 251 bytes remain,
    // so of 100 three-byte characters 83 are kept, 249 bytes.
    for (int next = boundaries.toNextBoundary(); next > 0 && Fits(name.left(next), suffixBytes);
         next = boundaries.toNextBoundary())
        kept = next;
    return name.left(kept) + suffix;
}
}
