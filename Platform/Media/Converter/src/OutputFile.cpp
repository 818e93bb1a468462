/*
 * Reserves the output path on disk by creating an empty file or accepting an empty regular one,
 * and records its device and inode numbers. Destruction calls Remove unless Keep ran, and Remove
 * unlinks only if the path still leads to that same device and inode.
 */
#include "OutputFile.h"

#include <Korvel/Core/Exceptions.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/TranscodingErrors.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::Rv::Converting
{
namespace
{
[[noreturn]] void ThrowCannotCreate(const std::string& text, const Korvel::ioPath& path, int error)
{
    const Proc::TranscodingErrors code =
        error == ENOSPC ? Proc::TRANSCODING_ERROR_NO_SPACE_LEFT : Proc::TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED;
    boost::throw_exception(Korvel::AddStack(Core::IOException(text) << Korvel::TagFilename(path.utf8string())
                                                                    << Proc::TagTranscodingErrorCode(code)),
                           BOOST_CURRENT_LOCATION);
}
}

OutputFile::OutputFile(const Korvel::ioPath& path) : m_path(path)
{
    if (path.empty())
        ThrowCannotCreate("Output path is empty", path, 0);
    struct stat status = {};
    const int descriptor = ::open(path.native().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor >= 0)
    {
        m_known = ::fstat(descriptor, &status) == 0;
        ::close(descriptor);
    }
    else
    {
        // Saved at once, because the stat call below can overwrite errno.
        const int error = errno;
        if (error != EEXIST || ::stat(path.native().c_str(), &status) != 0)
            ThrowCannotCreate("Can't create output file: " + std::string(std::strerror(error)), path, error);
        // A reserved file of 0 bytes passes; one with a single byte, or a directory, is refused.
        // Throwing from the constructor means the destructor never runs, so the refused file
        // stays.
        if (!S_ISREG(status.st_mode) || status.st_size != 0)
            ThrowCannotCreate("Output file exists already", path, error);
        m_known = true;
    }
    m_device = status.st_dev;
    m_inode = status.st_ino;
}

void OutputFile::Remove() noexcept
{
    if (!m_known)
        return;
    // Cleared first, so a second call, such as the destructor's after an explicit Remove, does
    // nothing.
    m_known = false;
    struct stat status = {};
    if (::stat(m_path.native().c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_dev == m_device
        && status.st_ino == m_inode)
        ::unlink(m_path.native().c_str());
}

OutputFile::~OutputFile()
{
    if (!m_kept)
        Remove();
}
}
