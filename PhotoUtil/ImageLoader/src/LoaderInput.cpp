/*
 * Vets an image path before decoding and answers two questions about its name. The checks return
 * silently when the file is acceptable and otherwise throw through Refuse, with the reason and the
 * path in the message. CheckLocalImageFile looks only at file system data, whereas
 * CheckDeclaredPictureSize opens the file, so it belongs second.
 */
#include "LoaderInput.h"

#include <Korvel/PhotoUtil/PhotoUtilException.h>

#include <Korvel/Exception.h>

#include <boost/throw_exception.hpp>

#include <QImageReader>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Korvel::PhotoUtil::Details
{
namespace
{
[[noreturn]] void Refuse(const std::string& reason, const ioPath& path)
{
    boost::throw_exception(Korvel::AddStack(PhotoUtilException(reason + ": \"" + path.utf8string() + "\"")),
                           BOOST_CURRENT_LOCATION);
}
}

void CheckLocalImageFile(const ioPath& path, std::uintmax_t maxBytes)
{
    std::error_code error;
    // status() follows symbolic links, so a link to a regular file is accepted and a link to a
    // device is refused.
    const auto status = std::filesystem::status(path.std_path(), error);
    if (path.empty() || error || !std::filesystem::exists(status))
        Refuse("No such file", path);
    if (!std::filesystem::is_regular_file(status))
        Refuse("Not a regular file", path);
    const std::uintmax_t size = std::filesystem::file_size(path.std_path(), error);
    if (error)
        Refuse("Cannot read the file size", path);
    if (size > maxBytes)
        Refuse("The file is too large", path);
}

void CheckDeclaredPictureSize(const ioPath& path, std::uint64_t maxPixels)
{
    QImageReader reader(QString::fromStdString(path.utf8string()));
    const QSize size = reader.size();
    // An invalid size means that Qt could not tell it, and the file passes. A size equal to the
    // limit passes too.
    if (size.isValid() && std::uint64_t(size.width()) * std::uint64_t(size.height()) > maxPixels)
        Refuse("The picture is too large (" + std::to_string(size.width()) + " x " + std::to_string(size.height())
                   + ")",
               path);
}

bool HasSequencePattern(const ioPath& path)
{
    // FFmpeg expands the whole path: "/shots%d/a.png" would read "/shots1/a.png"
    const std::string name = path.utf8string();
    return std::any_of(name.begin(), name.end(), [](char c) {
        return c == '%' || c == '*' || c == '?' || c == '[' || c == ']' || c == '{' || c == '}';
    });
}

std::string ExtensionWithoutDots(const ioPath& path)
{
    std::string extension = path.extension().utf8string();
    // Turns ".png" into "png"; the case of the letters is kept.
    extension.erase(std::remove(extension.begin(), extension.end(), '.'), extension.end());
    return extension;
}
}
