#pragma once

#include <boost/exception/info.hpp>

#include <cstdint>
#include <string>

namespace Korvel::Proc
{
// Error codes carried by media exceptions (TagTranscodingErrorCode) and ProcessingError.
// The range is 0..44; values above TRANSCODING_ERROR_CANCELLED are reserved.
enum TranscodingErrors : std::int32_t
{
    TRANSCODING_ERROR_NONE = 0,
    TRANSCODING_ERROR_UNKNOWN = 1,
    TRANSCODING_ERROR_INPUT_NOT_FOUND = 2,
    TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED = 3,
    TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT = 4,
    TRANSCODING_ERROR_DECODER_FAILURE = 5,
    TRANSCODING_ERROR_NO_VIDEO_STREAM = 6,
    TRANSCODING_ERROR_NO_AUDIO_FOR_AUDIO_EXPORT = 7, // the recording has no sound for an audio-only export
    TRANSCODING_ERROR_FILTER_FAILURE = 8,
    TRANSCODING_ERROR_ENCODER_FAILURE = 9,
    TRANSCODING_ERROR_CODEC_UNAVAILABLE = 10, // no usable encoder implementation, or it failed to open
    TRANSCODING_ERROR_MUXER_FAILURE = 11,
    TRANSCODING_ERROR_CANCELLED = 12,
    TRANSCODING_ERROR_NO_SPACE_LEFT = 22,           // the destination is full (ENOSPC)
    TRANSCODING_ERROR_MEDIA_INFO_FAILED = 24,       // media-information extraction failed
    TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED = 33, // the output file cannot be created or opened
    TRANSCODING_ERROR_MAX = 44,
};

// Error-info tags of media exceptions.
using TagTranscodingErrorCode = boost::error_info<struct TagTranscodingErrorCodeTag, TranscodingErrors>;
using TagCodecID = boost::error_info<struct TagCodecIDTag, std::string>;
}
