#pragma once

#include "Korvel/AudIO/AudioDeviceInfo.h"

#include "Native/PulseConnection.h"

namespace Korvel::AudIO::Details
{
// The device description of a Pulse source, with the server's defaults for the flags.
AudioDeviceInfo ToDeviceInfo(const Native::PulseSourceInfo& source, const Native::PulseServerInfo& server);
} // namespace Korvel::AudIO::Details
