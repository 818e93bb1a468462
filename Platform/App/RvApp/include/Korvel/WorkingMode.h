#pragma once

namespace Korvel::Enums
{
// Why the program restarts itself.
enum WorkingMode
{
    WorkingModeNormal = 0,
    // Restart to apply a changed OpenGL implementation.
    WorkingModeOpenglSwitch = 1,
};
}

namespace Korvel::Rv::Enums
{
using Korvel::Enums::WorkingMode;
}
