#pragma once

#include <Korvel/MediaType.h>
#include <Korvel/Proc/IStreamRaw.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::ClientAPI
{
// The first stream of `type` in a local media file, as a raw (encoded) stream that can be handed
// to the codec factory's decoders; it seeks to the key frame at or before a time. Throws
// ProcException (ParserException) when the file cannot be opened or demuxed, and ProcException
// with TRANSCODING_ERROR_NO_VIDEO_STREAM (video) or TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT
// (other types) when it has no stream of that type.
boost::intrusive_ptr<Proc::IStreamRaw> OpenStreamRaw(const ioPath& path, MediaType type);
}
