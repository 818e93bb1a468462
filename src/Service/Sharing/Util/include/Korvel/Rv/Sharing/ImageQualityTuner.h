#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/ioPath.h>

#include <QObject>
#include <QSize>
#include <QString>

#include <cstdint>

namespace Korvel::Rv::Service::Sharing
{
// A count of bytes.
using ioSize = std::uint64_t;

// Estimates the size and resolution of an image file written in a chosen format and quality.
class AbstractImageQualityTuner : public QObject
{
    Q_OBJECT
public:
    ~AbstractImageQualityTuner() override;

    virtual void SetFile(const Korvel::ioPath& file) = 0;
    virtual void Reset() = 0;
    virtual void UpdateFormat(const QString& format) = 0;
    virtual void UpdateQuality(int quality) = 0;
    virtual void Update(const QString& format, int quality) = 0;
    virtual QString Format() const = 0;
    virtual int Quality() const = 0;
    virtual ioSize FileSize() const = 0;
    virtual QSize ImageResolution() const = 0;

signals:
    void FileSizeChanged(Korvel::Rv::Service::Sharing::ioSize size);
    void ImageResolutionChanged(const QSize& resolution);
};

// Encodes the image into memory, synchronously, whenever the file, the format (a name that Qt's
// image writer knows: "png", "jpg", ...) or the quality changes, and reports size and resolution
// when they change. A file that cannot be loaded leaves both as they were.
class ImageQualityTuner : public AbstractImageQualityTuner
{
    Q_OBJECT
public:
    ImageQualityTuner();
    ~ImageQualityTuner() override;

    // Resets, then measures the file with the stored format and quality.
    void SetFile(const Korvel::ioPath& file) override;
    // Forgets the file, the size (0) and the resolution (invalid); format and quality stay.
    void Reset() override;
    void UpdateFormat(const QString& format) override;
    void UpdateQuality(int quality) override;
    void Update(const QString& format, int quality) override;
    QString Format() const override;
    int Quality() const override;
    ioSize FileSize() const override;
    QSize ImageResolution() const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
