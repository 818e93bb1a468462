/*
 * Turns the raw preview bytes in a source format into a QImage. The type of each field is checked
 * before it is read, and the dimensions are checked against each other and against the byte count
 * before QImage gets the pointer.
 */
#include "PreviewImage.h"

#include <Korvel/ClientAPI/MediaSourceInfo.h>
#include <Korvel/Core/Property.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Korvel::Rv::Module::Editing
{
namespace
{
using Korvel::ClientAPI::MediaSourceInfo;

// Returns false and leaves value untouched when the key is missing or holds another type.
bool ReadInt(const Korvel::Core::Property& format, const std::string& key, std::int64_t& value)
{
    const auto found = format.FindChild(key);
    if (found == format.end() || found->GetType() != Korvel::Core::Property::Type::Int64)
        return false;
    value = found->GetInt64();
    return true;
}
}

QImage PreviewImageFromSourceFormat(const Korvel::Core::Property& sourceFormat)
{
    const auto data = sourceFormat.FindChild(MediaSourceInfo::PREVIEW_DATA);
    if (data == sourceFormat.end() || data->GetType() != Korvel::Core::Property::Type::String)
        return QImage();
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t lineSize = 0;
    if (!ReadInt(sourceFormat, MediaSourceInfo::PREVIEW_WIDTH, width)
        || !ReadInt(sourceFormat, MediaSourceInfo::PREVIEW_HEIGHT, height)
        || !ReadInt(sourceFormat, MediaSourceInfo::PREVIEW_LINESIZE, lineSize))
        return QImage();
    // The limit is 16384 pixels a side. The tests run in this order so that height is positive
    // before the division, which in turn keeps lineSize * height within int. A 1920 x 1080 picture
    // needs a lineSize of at least 7680, and with that 8294400 bytes; longer, padded lines are
    // accepted.
    constexpr std::int64_t maxSide = 1 << 14;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide || lineSize < width * 4
        || lineSize > std::numeric_limits<int>::max() / height)
        return QImage();
    const std::string& bytes = data->GetString();
    if (static_cast<std::uint64_t>(bytes.size()) < static_cast<std::uint64_t>(lineSize * height))
        return QImage();
    // The view over the extractor's bytes lives only here; the copy owns its pixels.
    const QImage view(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(width), static_cast<int>(height),
                      static_cast<int>(lineSize), QImage::Format_RGBA8888);
    return view.copy();
}
}
