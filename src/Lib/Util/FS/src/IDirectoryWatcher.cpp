/*
 * Holds the defaulted destructor of the watcher interface, out of line.
 */
#include "FS/IDirectoryWatcher.h"

namespace Korvel::Rv
{
IDirectoryWatcher::~IDirectoryWatcher() = default;
}
