#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace Korvel::Rv::Details
{
// Decodes a sound file (local files only) into mono signed 16-bit samples at the given rate.
// False, with an ERROR line, when the file cannot be opened, has no audio stream or decoder, or
// cannot be converted (a rate of 0 cannot); `samples` is then empty. A codec context that cannot
// be made throws Korvel::Proc::ParserException.
bool LoadWaveFile(const QString& path, int sampleRate, std::vector<std::int16_t>& samples);
} // namespace Korvel::Rv::Details
