#include "Common/PlatformHelpers.h"

#include <glog/logging.h>

#include <cstring>

namespace Korvel::Rv
{
namespace
{
// Log lines of CreateQImageFromCGImage carry this fixed prefix.
constexpr const char* kImageLogPrefix = "QImage Korvel::Rv::CreateQImageFromCGImage(const CFTypePtr<CGImageRef> &): ";
}

QRect QRectFromCGRect(const CGRect& rect)
{
    return QRect(static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y), static_cast<int>(rect.size.width),
                 static_cast<int>(rect.size.height));
}

QImage CreateQImageFromCGImage(const boost::intrusive_ptr<CGImage>& image)
{
    if (!image)
    {
        LOG(ERROR) << kImageLogPrefix << "CGImageRef is NULL";
        return QImage();
    }
    const CGDataProvider* provider = CGImageGetDataProvider(image.get());
    if (!provider)
    {
        LOG(ERROR) << kImageLogPrefix << "CGDataProviderRef is NULL";
        return QImage();
    }
    boost::intrusive_ptr<const __CFData> data = CGDataProviderCopyData(provider);
    if (!data)
    {
        LOG(ERROR) << kImageLogPrefix << "CFDataRef is NULL";
        return QImage();
    }
    const std::size_t width = CGImageGetWidth(image.get());
    const std::size_t height = CGImageGetHeight(image.get());
    const std::size_t bytesPerRow = CGImageGetBytesPerRow(image.get());
    const std::size_t bitsPerPixel = CGImageGetBitsPerPixel(image.get());
    const std::uint8_t* bytes = CFDataGetBytePtr(data.get());
    if (!bytes)
    {
        LOG(ERROR) << kImageLogPrefix << "CFDataRef has NULL BytePtr";
        return QImage();
    }
    const std::size_t rowBytes = width * (bitsPerPixel / 8);
    // Every row must be in the data: an image with rows left over would show whatever its
    // memory held before.
    if (height > 0 && (height - 1) * bytesPerRow + rowBytes > data->bytes.size())
    {
        LOG(ERROR) << kImageLogPrefix << "CFDataRef holds less than the image's rows";
        return QImage();
    }
    QImage result(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    // Never write past a row, whatever the image claims.
    const std::size_t copyBytes = std::min<std::size_t>(rowBytes, static_cast<std::size_t>(result.bytesPerLine()));
    for (std::size_t row = 0; row < height; ++row)
        std::memcpy(result.scanLine(static_cast<int>(row)), bytes + row * bytesPerRow, copyBytes);
    return result;
}

std::string ConvertFromCFStringToUTF8StdString(CFStringRef text)
{
    if (!text)
        return {};
    return std::string(text);
}
}
