#pragma once

#include <QString>

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
// What a file name may take on the file systems we write to, in bytes of UTF-8.
constexpr int MAX_FILE_NAME_BYTES = 255;

// The name of the local file made from an upload's title: characters no file name may hold are
// replaced, and the title is cut between two characters (never inside a surrogate pair or a
// combining sequence) so that "<name>.<extension>" fits MAX_FILE_NAME_BYTES.
QString LocalFileName(const QString& title, const QString& extension);
}
