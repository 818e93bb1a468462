/*
 * Turns FFmpeg error codes into message text and into transcoding errors, where only a full disk
 * is told apart from the caller's fallback.
 */
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/FFmpeg.h>

#include <cerrno>

namespace Korvel::Proc
{
std::string GetErrorDescriptionFFMPEG(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(error, text, sizeof(text)) < 0 || text[0] == '\0')
        return "Unknown error " + std::to_string(error);
    return text;
}

TranscodingErrors TranscodingCodeForFFmpegError(int error, TranscodingErrors fallback)
{
    return error == AVERROR(ENOSPC) ? TRANSCODING_ERROR_NO_SPACE_LEFT : fallback;
}
}
