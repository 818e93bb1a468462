#pragma once

#include "Korvel/ioPath.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace Korvel::Util
{
// Whether the path can serve as an output folder: not empty, absolute, an existing folder
// or one that can be created, on a writable file system, in which files can be created.
// When it cannot, `reason` (if given) receives a user-readable text (context
// "DirectoryUtilsValidPath"). Nothing is created.
bool IsThisPathValid(const QString& path, QString* reason);

// Whether a new file can be created in the existing folder (tried with a temporary file,
// which is removed again).
bool CanCreateFileIn(const QString& folder);

// Free bytes for the user on the volume that holds the path (or its nearest existing
// parent); -1 when that cannot be told.
std::int64_t GetAvailableDiskSpace(const Korvel::ioPath& path);

// Replaces the source of GetAvailableDiskSpace (tests); an empty function restores it.
using DiskSpaceProvider = std::function<std::int64_t(const Korvel::ioPath&)>;
void SetAvailableDiskSpaceProvider(DiskSpaceProvider provider);

// The user's Videos folder (the home folder when there is none) + "/" + name.
QString GetKorvelLibraryPath(const QString& name);
}
