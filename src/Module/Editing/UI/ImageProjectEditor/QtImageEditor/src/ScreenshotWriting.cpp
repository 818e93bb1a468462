#include "ScreenshotWriting.h"

#include <QFileInfo>
#include <QSaveFile>

namespace Korvel::Rv::Module::Editing::UI
{
ScreenshotWriteResult WriteScreenshot(const QImage& image, const QString& path, const QByteArray& format)
{
    QSaveFile file(path);
    // The writer cannot see the name of a save file: the suffix is read here.
    QImageWriter writer(&file, format.isEmpty() ? QFileInfo(path).suffix().toLatin1() : format);
    if (!file.open(QIODevice::WriteOnly))
        return {false, QImageWriter::DeviceError, file.errorString()};
    if (!writer.write(image))
    {
        file.cancelWriting();
        return {false, writer.error(), writer.errorString()};
    }
    if (!file.commit())
        return {false, QImageWriter::DeviceError, file.errorString()};
    return {true, QImageWriter::UnknownError, QString()};
}

QString ImageWriterErrorName(QImageWriter::ImageWriterError error)
{
    switch (error)
    {
    case QImageWriter::UnknownError:
        return QStringLiteral("QImageWriter::UnknownError");
    case QImageWriter::DeviceError:
        return QStringLiteral("QImageWriter::DeviceError");
    case QImageWriter::UnsupportedFormatError:
        return QStringLiteral("QImageWriter::UnsupportedFormatError");
    case QImageWriter::InvalidImageError:
        return QStringLiteral("QImageWriter::InvalidImageError");
    }
    return QStringLiteral("Unknown error");
}
}
