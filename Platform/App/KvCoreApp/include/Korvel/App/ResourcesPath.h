#pragma once

#include "Korvel/ioPath.h"

namespace Korvel::App
{
// The folder of the installed resources (themes, translations, sounds, VistrelCustom.ini):
// $KORVEL_RESOURCES_DIR when set, else <program folder>/../share/korvel/lumetra.
Korvel::ioPath GetPathToResources();
}
