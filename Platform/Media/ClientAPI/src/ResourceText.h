#pragma once

#include <Korvel/ioPath.h>

#include <string>

namespace Korvel::ClientAPI::Details
{
// The bytes of a file; when the path does not exist, of the built-in Qt resource
// ":/presets/<file name>". Korvel::Core::IOException (with TagFilename) when neither can be read.
std::string ReadCatalogueText(const ioPath& path);
}
