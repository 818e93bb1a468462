/*
 * Converts one still image in a single pass: decode the whole source, reserve the target, encode
 * into it, then mark it as kept. A pause takes effect at one point, between decoding and writing,
 * while a stop is looked at there and again after writing. Once the OutputFile exists, leaving
 * before Keep, by exception or by stop, lets its destructor remove the target.
 */
#include "PhotoConversion.h"

#include "JobErrors.h"
#include "OutputFile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cerrno>

namespace Korvel::Rv::Converting
{
using Korvel::Proc::TranscodingErrors;

PhotoConversion::PhotoConversion(ConvertationContext context) : m_context(std::move(context)) {}

IConverterObserver::StopReason PhotoConversion::Run(IConversionJobEvents& events)
{
    if (!m_context.photo)
        ThrowJobError(Proc::TRANSCODING_ERROR_UNKNOWN, "The request has no image part");
    events.OnJobStarted();
    const QString source = QString::fromStdString(m_context.source.utf8string());
    if (!QFile::exists(source))
        ThrowJobError(Proc::TRANSCODING_ERROR_INPUT_NOT_FOUND, "No image at " + m_context.source.utf8string());
    QImageReader reader(source);
    const QImage image = reader.read();
    if (image.isNull())
        ThrowJobError(Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED,
                      "Can't read the image: " + reader.errorString().toStdString());
    events.OnJobProgress(0.5f);
    if (!m_gate.WaitOpen())
        return IConverterObserver::StoppedByUser;

    // Created only after decoding has succeeded and the gate is open, so an unreadable source or
    // an early stop leaves no new file.
    OutputFile output(m_context.target);
    QFile file(QString::fromStdString(m_context.target.utf8string()));
    // ExistingOnly writes into the file just reserved and fails, rather than creating another, if
    // it is gone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly))
        ThrowJobError(Proc::TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED,
                      "Can't open the output: " + file.errorString().toStdString());
    QImageWriter writer(&file, QByteArray::fromStdString(m_context.photo->format));
    // A negative quality leaves the writer's default in place.
    if (m_context.photo->quality >= 0)
        writer.setQuality(m_context.photo->quality);
    // Cleared so that an ENOSPC left by an earlier call is not taken for this write's failure; the
    // value is saved before close can change it.
    errno = 0;
    const bool written = writer.write(image);
    const bool flushed = written && file.flush();
    const int error = errno;
    file.close();
    if (!written || !flushed || file.error() != QFileDevice::NoError)
        ThrowJobError(error == ENOSPC ? Proc::TRANSCODING_ERROR_NO_SPACE_LEFT : Proc::TRANSCODING_ERROR_ENCODER_FAILURE,
                      "Can't write the image: " + (written ? file.errorString() : writer.errorString()).toStdString());
    if (m_gate.IsClosed())
        return IConverterObserver::StoppedByUser;
    output.Keep();
    events.OnJobProgress(1.0f);
    return IConverterObserver::Finished;
}
}
