/*
 * Encodes a picture in memory, creates a file under the first free name and writes the bytes to
 * it. Because encoding comes first, a null picture or an unknown format leaves nothing on disk.
 * Creating the file is itself the test whether a name is free, so no other process can slip in
 * between. Failures travel up as NewImageFileError, which the Save variant turns into a log line
 * and an empty string.
 */
#include "UtilImage/NewImageFile.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

#include <glog/logging.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace Korvel::Rv::ImageFiles
{
namespace
{
// Names are tried until one can be created; the counter stops at a bound so that a folder
// full of taken names ends the search.
constexpr int MAX_NAME_ATTEMPTS = 10000;

// The three-argument `arg` fills all markers in one pass, so a path that itself contains "%3"
// stays intact.
std::string Describe(const QString& what, const QString& path, int error)
{
    return QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(error))).toStdString();
}

QByteArray Encode(const QImage& image, const QString& extension, int quality)
{
    if (image.isNull())
        throw NewImageFileError("There is no picture to save");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, extension.toLower().toLatin1());
    writer.setQuality(quality);
    if (!writer.write(image))
        throw NewImageFileError(
            QStringLiteral("The picture cannot be encoded as %1: %2").arg(extension, writer.errorString()).toStdString());
    return bytes;
}

// Counter 1 gives "Shot.png" and counter 2 gives "Shot 2.png"; an empty extension adds no dot.
QString CandidateName(const QString& baseName, const QString& extension, int counter)
{
    const QString suffix = extension.isEmpty() ? QString() : QStringLiteral(".") + extension;
    return counter < 2 ? baseName + suffix : baseName + QStringLiteral(" ") + QString::number(counter) + suffix;
}

// Returns 0 when every byte reached the file and it closed cleanly, else the error number.
int WriteAndClose(int descriptor, const QByteArray& bytes)
{
    int error = 0;
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0 && error == 0)
    {
        // A write may take only part of the bytes, so the pointer and the remainder advance by
        // what was accepted.
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno; EIO stands in for it, so the loop ends.
        if (written <= 0)
            error = written < 0 ? errno : EIO;
        else
        {
            data += written;
            left -= written;
        }
    }
    // The descriptor is closed after a failed write too, and the first error is kept. Closing can
    // itself report a delayed write error.
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    return error;
}
}

QString ToSafeFileName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar character : name)
    {
        // "Sh/ot" becomes "Shot"; a name made only of dropped characters becomes empty.
        if (character == QLatin1Char('/') || character.unicode() < 0x20 || character.unicode() == 0x7f)
            continue;
        safe.append(character);
    }
    return safe;
}

QString WriteImageAsNewFile(const QImage& image, const QString& folder, const QString& baseName,
                            const QString& extension, int quality)
{
    const QByteArray bytes = Encode(image, extension, quality);
    const QDir dir(folder);
    const QString safeBase = ToSafeFileName(baseName);
    const QString safeExtension = ToSafeFileName(extension);
    for (int counter = 1; counter <= MAX_NAME_ATTEMPTS; ++counter)
    {
        const QString path = dir.absoluteFilePath(CandidateName(safeBase, safeExtension, counter));
        const QByteArray native = QFile::encodeName(path);
        // With O_EXCL a symbolic link also counts as a taken name, even when its target is
        // missing, so it is not followed.
        const int descriptor = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor < 0)
        {
            // Only a taken name is worth another number; a missing folder, for example, would fail
            // for each of them.
            if (errno == EEXIST)
                continue;
            throw NewImageFileError(Describe(QStringLiteral("Cannot create"), path, errno));
        }
        // The file was created by this call, so removing it by name discards only the partial
        // result. The number is held in `error`, so unlink may change errno.
        if (const int error = WriteAndClose(descriptor, bytes))
        {
            ::unlink(native.constData());
            throw NewImageFileError(Describe(QStringLiteral("Cannot write"), path, error));
        }
        return path;
    }
    throw NewImageFileError(
        QStringLiteral("Every name for %1 in %2 is taken").arg(safeBase, dir.absolutePath()).toStdString());
}

QString SaveImageAsNewFile(const QImage& image, const QString& folder, const QString& baseName,
                           const QString& extension, int quality)
{
    try
    {
        return WriteImageAsNewFile(image, folder, baseName, extension, quality);
    }
    catch (const NewImageFileError& error)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << error.what();
        return QString();
    }
}
}
