#pragma once

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Property.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Korvel::Rv::Converting
{
// The description of an encoder whose pictures join the source's own stream as if its encoder
// had made them: same codec, size and rate, and for H.264 the very same parameter sets (the
// settings x264 wrote into `firstKeyPacket` narrow the search). MJPEG has only key frames and VP8
// carries no codec header, so their encoders fit as they are. Nothing when no encoder reproduces
// the source, or the source reorders its pictures.
std::optional<Core::Property> FindReencoder(const Conf::IFormatCodecVideo& source,
                                            const std::vector<std::uint8_t>& firstKeyPacket);
}
