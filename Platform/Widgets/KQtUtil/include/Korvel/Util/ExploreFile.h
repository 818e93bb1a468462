#pragma once

#include "Korvel/ioPath.h"

namespace Korvel::Util
{
// Shows the file (or folder) in the desktop's file manager: first through the D-Bus service
// org.freedesktop.FileManager1 (ShowItems, which selects the file), else by opening the
// containing folder with QDesktopServices. Never runs a shell. False when the path does not
// exist or both ways fail.
bool ExploreFile(const Korvel::ioPath& path);
}
