#include <Korvel/Util/ImageUtils.h>

#include "Failures.h"

#include <Korvel/Proc/DataVideoUtils.h>

#include <utility>

namespace Korvel::Util
{
boost::intrusive_ptr<Proc::IDataVideo> ImageUtils::ImageToFrame(const QImage& image,
                                                                boost::intrusive_ptr<Proc::IFactoryDataVideo> factory)
{
    if (!factory)
        Details::ThrowConversionFailure("No frame factory for the picture");
    if (image.isNull())
        Details::ThrowConversionFailure("Picture is null");

    // Format_ARGB32 holds B, G, R, A bytes (FindPixelFormat): one copy of the rows makes the frame.
    const QImage bgra = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    if (bgra.isNull())
        Details::ThrowOutOfMemory(image.width(), image.height());

    Conf::FrameInfo info;
    info.width = static_cast<std::uint32_t>(bgra.width());
    info.height = static_cast<std::uint32_t>(bgra.height());
    info.aspectX = 1;
    info.aspectY = 1;
    boost::intrusive_ptr<Proc::IDataVideo> frame = factory->CreateDataVideo(PIX_FMT_BGRA, info);
    if (!frame)
        Details::ThrowConversionFailure("Frame factory gave no frame");

    const Proc::PlaneView source(bgra.constBits(), bgra.bytesPerLine(), info.width * 4, info.height, 4);
    Proc::CopyPlane(source, frame->GetPlane(0));
    return frame;
}
}
