/*
 * Reserves an output path for a writer that opens it by name, and passes no data itself: Write and
 * Seek throw, Flush and Close do nothing. Create makes an empty file or accepts an existing empty
 * one, and remembers the identity of a file it made. DiscardReservation uses that identity to
 * remove the file again. Destroying the object leaves the file in place, so dropping a reservation
 * takes an explicit call.
 */
#include <Korvel/Core/DataOutputFF.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/TranscodingErrors.h>

#include <boost/throw_exception.hpp>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::Core
{
namespace
{
[[noreturn]] void ThrowCannotCreate(const std::string& text, const ioPath& path)
{
    boost::throw_exception(
        Korvel::AddStack(IOException(text) << Korvel::TagFilename(path.utf8string())
                                           << Proc::TagTranscodingErrorCode(
                                                  Proc::TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED)),
        BOOST_CURRENT_LOCATION);
}

[[noreturn]] void ThrowNotApplicable(const char* method)
{
    boost::throw_exception(
        Korvel::AddStack(MethodIsNotApplicable(std::string(method) + ": FFmpeg writes this output through its path")),
        BOOST_CURRENT_LOCATION);
}

// The file this output created, to tell it from whatever may take its path later.
struct CreatedFile
{
    dev_t device = 0;
    ino_t inode = 0;
};

// Creates the file new, or accepts an existing empty regular file; never truncates content.
// Returns the created file's identity, none when an existing file was accepted.
std::optional<CreatedFile> Reserve(const ioPath& path)
{
    if (path.empty())
        ThrowCannotCreate("Output path is empty", path);
    // O_EXCL joins the existence check and the creation into one step: an existing name fails with
    // EEXIST, so a file made by someone else is not taken for a new one.
    const int descriptor = ::open(path.native().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor >= 0)
    {
        struct stat status = {};
        // Asks the descriptor rather than the path, so the identity belongs to the file just
        // created even if the name changes hands.
        const bool known = ::fstat(descriptor, &status) == 0;
        ::close(descriptor);
        // Without an identity the file can't be recognised later, so it is treated like an
        // accepted one and DiscardReservation leaves it alone.
        if (!known)
            return std::nullopt;
        return CreatedFile{status.st_dev, status.st_ino};
    }
    // Saved first, since the stat below may overwrite errno.
    const int error = errno;
    struct stat status = {};
    // A dangling symbolic link also gives EEXIST but fails this stat, and so ends in the general
    // error below.
    if (error == EEXIST && ::stat(path.native().c_str(), &status) == 0)
    {
        if (S_ISREG(status.st_mode) && status.st_size == 0)
            return std::nullopt;
        ThrowCannotCreate("Output file exists already", path);
    }
    ThrowCannotCreate("Can't create output file: " + std::string(std::strerror(error)), path);
}
}

struct DataOutputFF::Impl
{
    mutable RefCountImpl refCount;
    ioPath path;
    std::optional<CreatedFile> created;
};

DataOutputFF::DataOutputFF(Impl* impl) : m_impl(impl) {}

DataOutputFF::~DataOutputFF() = default;

boost::intrusive_ptr<DataOutputFF> DataOutputFF::Create(const ioPath& path)
{
    const std::optional<CreatedFile> created = Reserve(path);
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->created = created;
    return boost::intrusive_ptr<DataOutputFF>(new DataOutputFF(impl.release()));
}

ioPath DataOutputFF::GetPath() const
{
    return m_impl->path;
}

std::size_t DataOutputFF::Write(const void* data, std::size_t size)
{
    ThrowNotApplicable(__PRETTY_FUNCTION__);
}

std::int64_t DataOutputFF::Seek(std::int64_t offset, int whence)
{
    ThrowNotApplicable(__PRETTY_FUNCTION__);
}

std::int64_t DataOutputFF::GetPosition() const
{
    return 0;
}

void DataOutputFF::Flush() {}

void DataOutputFF::Close() {}

void DataOutputFF::DiscardReservation() noexcept
{
    // Taking the identity out first makes the discard a one-time act: a second call finds nothing
    // and returns.
    const std::optional<CreatedFile> created = std::exchange(m_impl->created, std::nullopt);
    if (!created)
        return;
    struct stat status = {};
    if (::stat(m_impl->path.native().c_str(), &status) != 0)
        return;
    // The file goes only if it is still empty and still the same inode on the same device; one
    // that has received data or replaced ours is kept.
    if (S_ISREG(status.st_mode) && status.st_size == 0 && status.st_dev == created->device
        && status.st_ino == created->inode)
        ::unlink(m_impl->path.native().c_str());
}

long DataOutputFF::AddRef() const
{
    return m_impl->refCount.AddRef();
}

long DataOutputFF::GetRefCount() const
{
    return m_impl->refCount.GetRefCount();
}

long DataOutputFF::Release() const
{
    const long count = m_impl->refCount.Release();
    if (count == 0)
        delete this;
    return count;
}
}
