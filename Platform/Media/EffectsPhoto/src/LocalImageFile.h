#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Proc::Photo
{
// The bytes of a local regular file of at most MAX_IMAGE_FILE_BYTES. Anything else (missing
// file, folder, FIFO, device, larger file, read error) throws EffectException naming the path.
// The file is opened without following it into a FIFO's blocking open.
std::vector<std::uint8_t> ReadLocalImageFile(const std::string& path);
}
