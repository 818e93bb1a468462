// The Qt still-image reader (DEFAULT): QImageReader over the bytes.

#include "ImageReadLimits.h"
#include "StillImageReader.h"

#include <Korvel/Util/ImageUtils.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSet>

#include <glog/logging.h>

#include <limits>

namespace Korvel::Proc::Photo
{
namespace
{
// The formats of the format table. Others that Qt's plug-ins read are left out on purpose: SVG
// can pull in further files and has no natural size, icons and XPM are no photos.
bool IsStillImageFormat(const QByteArray& format)
{
    static const QSet<QByteArray> formats{"png", "jpeg", "jpg", "bmp", "gif", "pbm", "pgm", "ppm",
                                          "xbm", "tif", "tiff", "webp", "tga", "jp2"};
    return formats.contains(format.toLower());
}

class QtImageReader final : public StillImageReader
{
public:
    using StillImageReader::StillImageReader;

protected:
    const char* GetDecoderName() const override { return "qtImageReader"; }

    boost::intrusive_ptr<IDataVideo> Decode(const std::uint8_t* data, std::size_t size,
                                            const std::string& formatHint) override
    {
        if (!data || size == 0 || size > std::size_t(std::numeric_limits<int>::max()))
            return nullptr;
        QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, QByteArray::fromStdString(formatHint).toLower());
        reader.setDecideFormatFromContent(true);
        if (!IsStillImageFormat(reader.format()))
            return nullptr;
        const QSize declared = reader.size();
        if (declared.isValid() && !IsAcceptedPictureSize(declared.width(), declared.height()))
        {
            LOG(WARNING) << GetDecoderName() << ": picture of " << declared.width() << " x " << declared.height()
                         << " pixels refused";
            return nullptr;
        }
        const QImage image = reader.read();
        if (image.isNull() || !IsAcceptedPictureSize(image.width(), image.height()))
            return nullptr;
        auto frames = boost::const_pointer_cast<IFactoryDataVideo>(Frames());
        return Util::ImageUtils::ImageToFrame(image, frames);
    }
};
}

boost::intrusive_ptr<IOneInputEffectVideo> CreateQtImageReader(const boost::intrusive_ptr<const IEffectFactory>&,
                                                               const boost::intrusive_ptr<const IFactoryDataVideo>& frames)
{
    return new QtImageReader(frames);
}
}
