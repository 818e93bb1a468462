#pragma once

#include "SoundDecoder.h"

#include <atomic>

namespace Korvel::Rv::Details
{
// Plays the sound on the default output and returns when it has been played, when `cancel` is
// set, or at once when no sound server answers.
void PlayOnDefaultOutput(const PcmSound& sound, const std::atomic<bool>& cancel);
} // namespace Korvel::Rv::Details
