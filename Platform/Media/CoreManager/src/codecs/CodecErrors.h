#pragma once

// Exceptions of the codec factory and the encoders.

#include <Korvel/Exception.h>
#include <Korvel/Proc/CodecFactoryException.h>
#include <Korvel/Proc/FFError.h>

#include <boost/throw_exception.hpp>

#include <string>

namespace Korvel::Core::Details
{
// CodecFactoryException with TRANSCODING_ERROR_CODEC_UNAVAILABLE and the codec id.
[[noreturn]] inline void ThrowCodecUnavailable(const std::string& codecId, const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(Proc::CodecFactoryException(text)
                                            << Proc::TagTranscodingErrorCode(Proc::TRANSCODING_ERROR_CODEC_UNAVAILABLE)
                                            << Proc::TagCodecID(codecId)),
                           BOOST_CURRENT_LOCATION);
}

// A failed FFmpeg call while an encoder is made: CodecFactoryException "<context> (<FFmpeg text>)"
// with TRANSCODING_ERROR_CODEC_UNAVAILABLE and the codec id.
inline int CheckOpen(int result, const std::string& codecId, const std::string& context)
{
    if (result < 0)
        boost::throw_exception(Korvel::AddStack(Proc::MakeFFmpegException<Proc::CodecFactoryException>(
                                                    result, context, Proc::TRANSCODING_ERROR_CODEC_UNAVAILABLE)
                                                << Proc::TagCodecID(codecId)),
                               BOOST_CURRENT_LOCATION);
    return result;
}

// A failed FFmpeg call while encoding: ProcException "<context> (<FFmpeg text>)" with
// TRANSCODING_ERROR_ENCODER_FAILURE (22 for a full disk) and the codec id.
inline int CheckEncode(int result, const std::string& codecId, const std::string& context)
{
    if (result < 0)
        boost::throw_exception(Korvel::AddStack(Proc::MakeFFmpegException<Proc::ProcException>(
                                                    result, context, Proc::TRANSCODING_ERROR_ENCODER_FAILURE)
                                                << Proc::TagCodecID(codecId)),
                               BOOST_CURRENT_LOCATION);
    return result;
}
}

namespace Korvel::Core::Details
{
// A failed FFmpeg call while decoding: ProcException "<context> (<FFmpeg text>)" with
// TRANSCODING_ERROR_DECODER_FAILURE and the codec id.
inline int CheckDecode(int result, const std::string& codecId, const std::string& context)
{
    if (result < 0)
        boost::throw_exception(Korvel::AddStack(Proc::MakeFFmpegException<Proc::ProcException>(
                                                    result, context, Proc::TRANSCODING_ERROR_DECODER_FAILURE)
                                                << Proc::TagCodecID(codecId)),
                               BOOST_CURRENT_LOCATION);
    return result;
}
}
