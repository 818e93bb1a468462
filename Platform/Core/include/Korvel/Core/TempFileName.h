#pragma once

#include "Korvel/ioPath.h"

namespace Korvel::Core
{
// A fresh path in the system's temporary folder that no earlier call of this process gave and
// that names no existing file. The file name is "korvel_" followed by the unique part and ends
// with ".tmp"; no dot comes before the unique part, so the name without its extension stays
// unique. The file is not created.
ioPath GenerateTempFileName();
}
