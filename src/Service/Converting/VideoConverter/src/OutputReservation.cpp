/*
 * Picks an output name and claims it on disk, so that two requests for one name get different
 * files. Reserve makes the folder, then repeats a choice by FreeName and an exclusive open until
 * an open succeeds, and keeps the device and inode of the new file. Release compares these with
 * what is at the path before it unlinks. Failures leave Reserve as exceptions, and a folder that
 * cannot be made has a type of its own.
 */
#include "Korvel/Rv/Converting/OutputReservation.h"

#include "Common/Helpers.h"
#include "FS/PathValidation.h"

#include <Korvel/Rv/Converting/FileSystemErrors.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::Rv::Converting
{
namespace
{
// How often a name taken by someone else between the choice and the creation is chosen again.
constexpr int kAttempts = 64;

[[noreturn]] void Throw(const std::string& text, const Korvel::ioPath& path)
{
    boost::throw_exception(Korvel::AddStack(FileSystem::Exception(path.utf8string())
                                            << Korvel::TagDescription(text + ": " + path.utf8string())),
                           BOOST_CURRENT_LOCATION);
}

Korvel::ioPath PrepareFolder(const Korvel::ioPath& requested)
{
    const Korvel::ioPath folder = requested.parent_path();
    if (!folder.is_directory() && !folder.create_directories())
        boost::throw_exception(Korvel::AddStack(FileSystem::DestinationDirNotExist(folder.utf8string())
                                                << Korvel::TagDescription("Can't create " + folder.utf8string())),
                               BOOST_CURRENT_LOCATION);
    return folder;
}

// The requested name, or the stem with the next free number when a file of that name exists.
Korvel::ioPath FreeName(const Korvel::ioPath& folder, const Korvel::ioPath& requested)
{
    if (!requested.exists())
        return requested;
    const std::string stem = requested.stem().utf8string();
    const std::string extension = requested.extension().utf8string();
    // The stem and extension are escaped because a name such as "clip (1)" holds regex signs. A
    // repeated group keeps its last match, so Video_3_5.mp4 counts as 5 and the next name is
    // Video_6.mp4.
    const std::regex pattern(EscapeString(stem) + "(?:_(\\d+))*" + EscapeString(extension),
                             std::regex::ECMAScript | std::regex::icase);
    std::string index;
    try
    {
        index = GetNextAvaliableIndex(folder, pattern);
    }
    catch (const std::exception& error)
    {
        // Rethrown as a FileSystem::Exception so that Convert reports a folder error and not a
        // general failure.
        Throw(std::string("Can't read the folder (") + error.what() + ")", folder);
    }
    return folder / Korvel::ioPath(stem + "_" + index + extension);
}
}

OutputReservation OutputReservation::Reserve(const Korvel::ioPath& requested)
{
    const Korvel::ioPath folder = PrepareFolder(requested);
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        const Korvel::ioPath path = FreeName(folder, requested);
        const int descriptor = ::open(path.native().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor < 0)
        {
            const int error = errno;
            // The name appeared after FreeName looked, so the next turn reads the folder again and
            // counts it.
            if (error == EEXIST)
                continue;
            Throw("Can't create the output file (" + std::string(std::strerror(error)) + ")", path);
        }
        struct stat status = {};
        // Without the device and inode Release could not recognise the file, so it then leaves it
        // in place.
        const bool known = ::fstat(descriptor, &status) == 0;
        ::close(descriptor);
        OutputReservation reservation;
        reservation.m_path = path;
        reservation.m_device = status.st_dev;
        reservation.m_inode = status.st_ino;
        reservation.m_held = known;
        return reservation;
    }
    Throw("No free output name", requested);
}

void OutputReservation::Release() noexcept
{
    if (!m_held)
        return;
    m_held = false;
    struct stat status = {};
    if (::stat(m_path.native().c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0
        && status.st_dev == m_device && status.st_ino == m_inode)
        ::unlink(m_path.native().c_str());
}
}
