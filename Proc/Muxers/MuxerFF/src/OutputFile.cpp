#include "OutputFile.h"

#include "MuxerErrors.h"

#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/FFmpeg.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::Proc::MuxerDetails
{
namespace
{
[[noreturn]] void ThrowCannotCreate(int ffmpegError, const std::string& path)
{
    ThrowMuxerError(MakeMuxerError("Can't create output file (" + GetErrorDescriptionFFMPEG(ffmpegError) + ")",
                                   TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED, path, ffmpegError));
}

// Creates the file new, or accepts a file that holds nothing to lose. True when created here.
bool Reserve(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor >= 0)
    {
        ::close(descriptor);
        return true;
    }
    const int error = errno;
    struct stat status = {};
    if (error != EEXIST || ::stat(path.c_str(), &status) != 0)
        ThrowCannotCreate(AVERROR(error), path);
    if (S_ISREG(status.st_mode) && status.st_size > 0)
        ThrowCannotCreate(AVERROR(EEXIST), path);
    return false;
}
}

int OpenOutputFile(const std::string& path)
{
    if (path.empty())
        ThrowCannotCreate(AVERROR(ENOENT), path);
    const bool created = Reserve(path);
    // Without truncation: the file is new or empty anyway, and a device must not be truncated.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
    {
        const int error = errno;
        if (created)
            ::unlink(path.c_str());
        ThrowCannotCreate(AVERROR(error), path);
    }
    return descriptor;
}
}
