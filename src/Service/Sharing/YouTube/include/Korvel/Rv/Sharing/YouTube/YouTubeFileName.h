#pragma once

#include <QString>

#include <string>

namespace Korvel::Rv::Service::Sharing::YouTube
{
// The longest file name, in bytes, that the usual file systems take.
constexpr std::size_t MAX_FILE_NAME_BYTES = 255;

// The local file name of a video titled `title`: the title with its white space simplified and
// made safe for the file system, then "." and `extension`. A long title is shortened at a UTF-8
// character boundary so that the name stays within MAX_FILE_NAME_BYTES; the title itself is not
// changed.
std::string LocalFileName(const QString& title, const std::string& extension);
}
