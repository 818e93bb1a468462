#pragma once

#include "Korvel/Rv/Project/IProject.h"

#include <memory>

namespace Korvel::Rv
{
// Whether the project's file holds audio but no video stream (cover pictures of audio files do
// not count as video). Reads the file's headers. False for a null project and for a file that
// cannot be read as media (that failure is logged): only a file known to lack video answers true.
bool IsAudioOnly(const std::shared_ptr<const IProject>& project);
}
