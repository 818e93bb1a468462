/*
 * Estimates the size of an image file in a given format and quality by encoding the image into
 * memory and counting the bytes. File, format and quality can be set in any order: each change
 * ends in Update, which keeps the request and measures once both a file and a format are known. A
 * signal goes out only for a value that differs from the last one.
 */
#include "Korvel/Rv/Sharing/ImageQualityTuner.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace Korvel::Rv::Service::Sharing
{
AbstractImageQualityTuner::~AbstractImageQualityTuner() = default;

namespace
{
const QSize kNoResolution(-1, -1);
}

struct ImageQualityTuner::Impl
{
    Korvel::ioPath file;
    int quality = -1;
    QString format;
    ioSize fileSize = 0;
    QSize resolution = kNoResolution;
};

ImageQualityTuner::ImageQualityTuner() : m_impl(new Impl)
{
    // Lets ioSize travel as a signal argument through queued connections and QSignalSpy, which
    // need the type to be registered.
    qRegisterMetaType<ioSize>("Korvel::Rv::Service::Sharing::ioSize");
}

ImageQualityTuner::~ImageQualityTuner() = default;

void ImageQualityTuner::SetFile(const Korvel::ioPath& file)
{
    // Clearing the old result first keeps Update from returning early when the new file has the
    // same format and quality.
    Reset();
    m_impl->file = file;
    Update(m_impl->format, m_impl->quality);
}

void ImageQualityTuner::Reset()
{
    m_impl->file = Korvel::ioPath();
    if (m_impl->fileSize != 0)
    {
        m_impl->fileSize = 0;
        emit FileSizeChanged(0);
    }
    if (m_impl->resolution != kNoResolution)
    {
        m_impl->resolution = kNoResolution;
        emit ImageResolutionChanged(m_impl->resolution);
    }
}

void ImageQualityTuner::UpdateFormat(const QString& format)
{
    Update(format, m_impl->quality);
}

void ImageQualityTuner::UpdateQuality(int quality)
{
    Update(m_impl->format, quality);
}

void ImageQualityTuner::Update(const QString& format, int quality)
{
    const bool measured = m_impl->fileSize != 0 && m_impl->resolution.width() >= 0 && m_impl->resolution.height() >= 0;
    if (quality == m_impl->quality && format == m_impl->format && !format.isEmpty() && measured)
        return;
    // Stored before the checks below, so that a format and quality given without a file are used
    // by a later SetFile.
    m_impl->quality = quality;
    m_impl->format = format;
    if (m_impl->file.empty() || format.isEmpty())
        return;
    const QImage image(QString::fromStdString(m_impl->file.utf8string()));
    if (image.isNull())
        return;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format.toUtf8());
    writer.setQuality(quality);
    writer.write(image);
    const auto size = static_cast<ioSize>(buffer.size());
    if (size != m_impl->fileSize)
    {
        m_impl->fileSize = size;
        emit FileSizeChanged(size);
    }
    if (image.size() != m_impl->resolution)
    {
        m_impl->resolution = image.size();
        emit ImageResolutionChanged(m_impl->resolution);
    }
}

QString ImageQualityTuner::Format() const
{
    return m_impl->format;
}

int ImageQualityTuner::Quality() const
{
    return m_impl->quality;
}

ioSize ImageQualityTuner::FileSize() const
{
    return m_impl->fileSize;
}

QSize ImageQualityTuner::ImageResolution() const
{
    return m_impl->resolution;
}
}
