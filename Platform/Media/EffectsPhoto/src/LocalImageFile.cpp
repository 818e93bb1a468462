/*
 * Reads a whole local file into memory, with a bound on its size. The file is opened first and
 * then judged through the open descriptor, so the type and size checked belong to the very file
 * that is read. A refusal throws, and the descriptor's destructor closes the file.
 */
#include "LocalImageFile.h"

#include "ImageReadLimits.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>

#include <boost/throw_exception.hpp>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::Proc::Photo
{
namespace
{
[[noreturn]] void Refuse(const std::string& reason, const std::string& path)
{
    boost::throw_exception(Korvel::AddStack(EffectException(reason + ": \"" + path + "\"") << TagFilename(path)),
                           BOOST_CURRENT_LOCATION);
}

// Owns the descriptor, so it is closed on every way out, including the throws of Refuse. Copying
// is deleted because two owners would close the same number twice.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};
}

std::vector<std::uint8_t> ReadLocalImageFile(const std::string& path)
{
    if (path.empty())
        Refuse("No image file given", path);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is checked right after.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0)
        Refuse(std::string("Cannot open the image file (") + std::strerror(errno) + ")", path);
    struct stat status{};
    if (::fstat(file.get(), &status) != 0)
        Refuse("Cannot read the image file's status", path);
    if (!S_ISREG(status.st_mode))
        Refuse("Not a regular file", path);
    // The limit is tested before the buffer is allocated from the same size.
    if (std::uintmax_t(status.st_size) > MAX_IMAGE_FILE_BYTES)
        Refuse("The image file is too large", path);

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    // read may deliver fewer bytes than asked for, so it is repeated until the buffer is full.
    // Bytes appended after fstat are not read.
    while (done < bytes.size())
    {
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Refuse(std::string("Cannot read the image file (") + std::strerror(errno) + ")", path);
        if (got == 0)
            break; // the file shrank while being read
        done += static_cast<std::size_t>(got);
    }
    // Cuts off the unread tail if the file ended early.
    bytes.resize(done);
    return bytes;
}
}
