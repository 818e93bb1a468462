#pragma once

namespace Korvel::Core::Details
{
// Sends FFmpeg's log lines to glog: errors as ERROR, warnings as WARNING, information as
// verbose level 1, anything chattier as verbose level 2. Installed once per process by the core.
void InstallFFmpegLogBridge();
}
