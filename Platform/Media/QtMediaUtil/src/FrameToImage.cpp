#include <Korvel/Util/ImageUtils.h>

#include "BgraConversion.h"
#include "Failures.h"
#include "PixelRows.h"

#include <limits>

namespace Korvel::Util
{
namespace
{
// QImage formats that hold a frame format's bytes as they are, with the bytes of one pixel.
struct DirectFormat
{
    PixFmt frameFormat;
    QImage::Format imageFormat;
    unsigned pixelBytes;
};

constexpr DirectFormat DIRECT_FORMATS[] = {
    {PIX_FMT_BGRA, QImage::Format_ARGB32, 4},     {PIX_FMT_BGR0, QImage::Format_RGB32, 4},
    {PIX_FMT_RGBA, QImage::Format_RGBA8888, 4},   {PIX_FMT_RGB24, QImage::Format_RGB888, 3},
    {PIX_FMT_GRAY8, QImage::Format_Grayscale8, 1},
};

const DirectFormat* FindDirectFormat(PixFmt format)
{
    for (const DirectFormat& direct : DIRECT_FORMATS)
        if (direct.frameFormat == format)
            return &direct;
    return nullptr;
}

QImage NewImage(std::uint32_t width, std::uint32_t height, QImage::Format format)
{
    constexpr std::uint32_t largest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    if (width > largest || height > largest)
        Details::ThrowConversionFailure("Frame is too large for a picture");
    QImage image(static_cast<int>(width), static_cast<int>(height), format);
    if (image.isNull())
        Details::ThrowOutOfMemory(static_cast<int>(width), static_cast<int>(height));
    return image;
}
}

QImage ImageUtils::FrameToImage(const boost::intrusive_ptr<const Proc::IDataVideo>& frame) const
{
    if (!frame)
        return QImage();
    const Conf::FrameInfo info = frame->GetFrameInfo();
    if (info.width == 0 || info.height == 0)
        return QImage();

    if (const DirectFormat* direct = FindDirectFormat(frame->GetPixelFormat()))
    {
        QImage image = NewImage(info.width, info.height, direct->imageFormat);
        Details::CopyRows(frame->GetPlane(0), image.bits(), image.bytesPerLine(),
                          static_cast<std::size_t>(info.width) * direct->pixelBytes, info.height);
        // Format_RGB32 requires 0xff in the unused byte; screen frames leave anything there.
        if (direct->frameFormat == PIX_FMT_BGR0)
            Details::SetPixelByte(image.bits(), image.bytesPerLine(), info.width, info.height, 4, 3, 0xff);
        return image;
    }

    QImage image = NewImage(info.width, info.height, QImage::Format_ARGB32);
    Details::ConvertToBgra(*frame, image.bits(), image.bytesPerLine());
    return image;
}

QPixmap ImageUtils::FrameToPixmap(const boost::intrusive_ptr<const Proc::IDataVideo>& frame) const
{
    const QImage image = FrameToImage(frame);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
}
