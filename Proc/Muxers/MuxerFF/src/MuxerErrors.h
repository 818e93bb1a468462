#pragma once

#include <Korvel/Proc/MuxerException.h>
#include <Korvel/Proc/TranscodingErrors.h>

#include <string>

namespace Korvel::Proc::MuxerDetails
{
// MuxerException with the description and, when given, the FFmpeg error, the transcoding code and
// the output path (TagFilename).
MuxerException MakeMuxerError(const std::string& description);
MuxerException MakeMuxerError(const std::string& description, TranscodingErrors code, const std::string& path,
                              int ffmpegError = 0);

// Throws the error with the call stack.
[[noreturn]] void ThrowMuxerError(const MuxerException& error);
[[noreturn]] void ThrowMuxerError(const std::string& description);

// "No space left on device", code 22.
MuxerException MakeNoSpaceError(const std::string& path);

// True for FFmpeg results that report the output device or descriptor failing (EIO, ENOSPC, EBADF
// and their kin), as opposed to a container refusing one packet.
bool IsOutputFailure(int ffmpegError);

// True for FFmpeg results that say the output can take no more bytes (a full device, the user's
// quota, the file size limit): what was written before is sound, only its end is missing.
bool IsOutOfRoom(int ffmpegError);

// A failed packet write, trailer or file close: code 22 for ENOSPC, else 11 (muxer failure),
// described as "<context> (<FFmpeg text>)".
MuxerException MakeWriteError(const std::string& context, int ffmpegError, const std::string& path);
}
