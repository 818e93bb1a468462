#pragma once

#include <string>

namespace Korvel::Proc::MuxerDetails
{
// Opens `path` for writing without ever destroying an existing file: a missing file is created
// new (O_EXCL); an existing empty regular file (reserved by the caller) or a device is accepted;
// an existing non-empty regular file is refused. The file is then opened without truncation;
// returns its descriptor. Any failure throws MuxerException "Can't create output file (<reason>)"
// with the path and code 33; a file created here is removed again when it cannot be opened.
int OpenOutputFile(const std::string& path);
}
