#pragma once

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/TranscodingErrors.h>

#include <boost/throw_exception.hpp>

#include <string>

namespace Korvel::Proc
{
// The FFmpeg error number (negative AVERROR value) behind a media exception.
using TagFFmpegError = boost::error_info<struct TagFFmpegErrorTag, int>;

// FFmpeg's text for an error number (av_strerror); "Unknown error <n>" when FFmpeg has none.
std::string GetErrorDescriptionFFMPEG(int error);

// The transcoding code for an FFmpeg error: TRANSCODING_ERROR_NO_SPACE_LEFT for ENOSPC (whatever
// the operation), else `fallback`.
TranscodingErrors TranscodingCodeForFFmpegError(int error, TranscodingErrors fallback);

// An exception of type E describing a failed FFmpeg call:
// TagDescription "<context> (<FFmpeg text>)", TagFFmpegError, TagTranscodingErrorCode
// (TranscodingCodeForFFmpegError(error, code)) and, when given, TagFilename.
//   boost::throw_exception(Korvel::AddStack(MakeFFmpegException<MuxerException>(result, "Can't write header",
//       TRANSCODING_ERROR_MUXER_FAILURE, path)), BOOST_CURRENT_LOCATION);
template <class E = ProcException>
E MakeFFmpegException(int error, const std::string& context, TranscodingErrors code,
                      const std::string& filename = std::string())
{
    E exception;
    exception << TagDescription(context + " (" + GetErrorDescriptionFFMPEG(error) + ")") << TagFFmpegError(error)
              << TagTranscodingErrorCode(TranscodingCodeForFFmpegError(error, code));
    if (!filename.empty())
        exception << TagFilename(filename);
    return exception;
}

// Returns `result` when it is not negative; otherwise throws MakeFFmpegException<E>(...) with the
// call stack.
template <class E = ProcException>
int CheckFFmpegResult(int result, const std::string& context, TranscodingErrors code,
                      const std::string& filename = std::string())
{
    if (result < 0)
        boost::throw_exception(Korvel::AddStack(MakeFFmpegException<E>(result, context, code, filename)),
                               BOOST_CURRENT_LOCATION);
    return result;
}
}
