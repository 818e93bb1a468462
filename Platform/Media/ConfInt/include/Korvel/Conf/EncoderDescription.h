#pragma once

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Property.h>

namespace Korvel::Conf
{
// The description tree an encoder of the codec factory reads, for a still picture: the codec's own
// property with its common parameters (quality) and its encoding parameters (encoder options such
// as "compression_algo", TAG_DPI) laid into TAG_CODEC_OPTIONS_ENCODE, and a rate of one frame per
// second when the description has none. Keys of the stream itself found in the groups (codec id,
// size, key-frame interval, B-frames, global header, size limits ...) join the description, where
// the encoder reads them, unless it has its own value.
Core::Property MakeStillEncoderDescription(const IFormatCodecVideo& codec);
}
