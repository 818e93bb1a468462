/*
 * Builds, throws and classifies the muxer's exceptions. The Make functions return an error without
 * throwing, so that a caller can store it for later or pass it to ThrowMuxerError, which adds the
 * stack. The two predicates work on negative FFmpeg codes, and MuxerFF uses them to choose between
 * ending the recording, dropping a packet and trimming the file.
 */
#include "MuxerErrors.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/FFmpeg.h>

#include <boost/throw_exception.hpp>

#include <cerrno>

namespace Korvel::Proc::MuxerDetails
{
MuxerException MakeMuxerError(const std::string& description)
{
    return MuxerException(description);
}

MuxerException MakeMuxerError(const std::string& description, TranscodingErrors code, const std::string& path,
                              int ffmpegError)
{
    MuxerException error(description);
    error << TagTranscodingErrorCode(code);
    if (!path.empty())
        error << TagFilename(path);
    // Zero stands for no FFmpeg error, so the tag is left off rather than attached as a success
    // code.
    if (ffmpegError != 0)
        error << TagFFmpegError(ffmpegError);
    return error;
}

void ThrowMuxerError(const MuxerException& error)
{
    boost::throw_exception(Korvel::AddStack(error), BOOST_CURRENT_LOCATION);
}

void ThrowMuxerError(const std::string& description)
{
    ThrowMuxerError(MakeMuxerError(description));
}

MuxerException MakeNoSpaceError(const std::string& path)
{
    return MakeMuxerError("No space left on device", TRANSCODING_ERROR_NO_SPACE_LEFT, path, AVERROR(ENOSPC));
}

bool IsOutputFailure(int ffmpegError)
{
    for (const int code : {EIO, ENOSPC, EBADF, EPIPE, EFBIG, EROFS, EDQUOT, ENXIO, ENODEV, ESTALE})
        if (ffmpegError == AVERROR(code))
            return true;
    return false;
}

bool IsOutOfRoom(int ffmpegError)
{
    return ffmpegError == AVERROR(ENOSPC) || ffmpegError == AVERROR(EDQUOT) || ffmpegError == AVERROR(EFBIG);
}

MuxerException MakeWriteError(const std::string& context, int ffmpegError, const std::string& path)
{
    // A full quota (EDQUOT) is out of room for IsOutOfRoom, yet here it takes the general muxer
    // failure code.
    if (ffmpegError == AVERROR(ENOSPC))
        return MakeNoSpaceError(path);
    return MakeMuxerError(context + " (" + GetErrorDescriptionFFMPEG(ffmpegError) + ")", TRANSCODING_ERROR_MUXER_FAILURE,
                          path, ffmpegError);
}
}
