#pragma once

#include <functional>

namespace Korvel::Rv::Module::Capturing
{
// Whether the system permits recording the screen, asked before a preset is handed to a state.
// When it does not, the system's request for the permission is started and `refused` runs (the
// module closes to the launcher); the answer arrives later and counts for the next preset.
bool IsScreenRecordingPermitted(const std::function<void()>& refused);
}
