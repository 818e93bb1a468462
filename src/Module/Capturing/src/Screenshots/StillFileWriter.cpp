/*
 * Encodes the whole image in memory before any file is touched, so a failed encoding leaves
 * nothing on disk. Then it tries numbered names by exclusive creation and writes to the first file
 * that opens; a failed write ends the search.
 */
#include "Screenshots/StillFileWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
// Tries names until one can be created; the counter stops at a bound so that a folder that
// refuses every name (no permission) ends the search.
constexpr int MAX_NAME_ATTEMPTS = 10000;

// An empty array means failure. The extension is lowercased, so "PNG" and "png" choose the same
// encoder.
QByteArray Encode(const QImage& image, const QString& extension, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, extension.toLower().toLatin1());
    writer.setQuality(quality);
    if (!writer.write(image))
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no image could be encoded as " << extension.toStdString() << ": "
                     << writer.errorString().toStdString();
        return QByteArray();
    }
    return bytes;
}

// Counter 1 gives the plain name and numbering starts at 2; an empty extension also drops the dot.
QString CandidateName(const QString& baseName, const QString& extension, int counter)
{
    const QString suffix = extension.isEmpty() ? QString() : QStringLiteral(".") + extension;
    return counter < 2 ? baseName + suffix : baseName + QStringLiteral(" ") + QString::number(counter) + suffix;
}

// A short write counts as failure, and the flush brings out errors of buffered data. The error
// check after close() covers the closing itself.
bool WriteAndClose(QFile& file, const QByteArray& bytes)
{
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}
}

// Characters are dropped, not replaced: "a/b" becomes "ab".
QString ToSafeFileName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar character : name)
    {
        if (character == QLatin1Char('/') || character.unicode() < 0x20 || character.unicode() == 0x7f)
            continue;
        safe.append(character);
    }
    return safe;
}

QString SaveImageAsNewFile(const QImage& image, const QString& folder, const QString& baseName,
                           const QString& extension, int quality)
{
    const QByteArray bytes = Encode(image, extension, quality);
    if (bytes.isEmpty())
        return QString();

    const QDir dir(folder);
    const QString safeBase = ToSafeFileName(baseName);
    const QString safeExtension = ToSafeFileName(extension);
    for (int counter = 1; counter <= MAX_NAME_ATTEMPTS; ++counter)
    {
        QFile file(dir.absoluteFilePath(CandidateName(safeBase, safeExtension, counter)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        {
            // An existing file means the name is taken and the next is tried; any other refusal
            // would meet the next name too.
            if (file.exists())
                continue;
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": cannot create " << file.fileName().toStdString() << ": "
                         << file.errorString().toStdString();
            return QString();
        }
        if (WriteAndClose(file, bytes))
            return file.fileName();
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": cannot write " << file.fileName().toStdString() << ": "
                     << file.errorString().toStdString();
        // This call created the file, so nobody's earlier file is removed.
        file.remove();
        return QString();
    }
    return QString();
}
}
