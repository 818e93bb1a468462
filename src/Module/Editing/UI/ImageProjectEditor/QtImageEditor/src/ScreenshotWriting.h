#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QString>

namespace Korvel::Rv::Module::Editing::UI
{
struct ScreenshotWriteResult
{
    bool written = false;
    QImageWriter::ImageWriterError error = QImageWriter::UnknownError;
    // The writer's or the file's error text; may be empty on a failure.
    QString errorText;
};

// Writes the picture to `path` in `format` (empty: the format of the path's suffix). The file
// is written beside the target and put in its place only when complete, so that a failure
// leaves a file already there as it was.
ScreenshotWriteResult WriteScreenshot(const QImage& image, const QString& path, const QByteArray& format);

// "QImageWriter::DeviceError" and the like; "Unknown error" for a value it does not know.
QString ImageWriterErrorName(QImageWriter::ImageWriterError error);
}
