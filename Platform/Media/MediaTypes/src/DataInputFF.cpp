/*
 * Reads a file by path through a C stdio stream that is opened on first use, not at creation. Read
 * and Seek go through Impl::File, which opens the stream, while GetPosition and GetSize work
 * without opening it. Failures to open, read, seek or stat become an IOException tagged with the
 * path. The object is reference counted and deletes itself when the count drops to zero.
 */
#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Core/Exceptions.h>

#include <boost/throw_exception.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace Korvel::Core
{
namespace
{
[[noreturn]] void ThrowIO(const std::string& text, const ioPath& path)
{
    boost::throw_exception(Korvel::AddStack(IOException(text) << Korvel::TagFilename(path.utf8string())),
                           BOOST_CURRENT_LOCATION);
}
}

struct DataInputFF::Impl
{
    mutable RefCountImpl refCount;
    ioPath path;
    std::FILE* file = nullptr;

    std::FILE* File()
    {
        if (!file)
        {
            // The "e" flag is a C library extension that marks the descriptor close-on-exec, so
            // programs started by this process don't inherit it.
            file = std::fopen(path.native().c_str(), "rbe");
            if (!file)
                ThrowIO("Can't open input file: " + std::string(std::strerror(errno)), path);
        }
        return file;
    }

    ~Impl()
    {
        if (file)
            std::fclose(file);
    }
};

DataInputFF::DataInputFF(Impl* impl) : m_impl(impl) {}

DataInputFF::~DataInputFF() = default;

boost::intrusive_ptr<DataInputFF> DataInputFF::Create(const ioPath& path)
{
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    return boost::intrusive_ptr<DataInputFF>(new DataInputFF(impl.release()));
}

ioPath DataInputFF::GetPath() const
{
    return m_impl->path;
}

std::size_t DataInputFF::Read(void* buffer, std::size_t size)
{
    std::FILE* file = m_impl->File();
    const std::size_t read = std::fread(buffer, 1, size, file);
    // A short count alone is no error: with 100 bytes left, a request for 4096 returns 100 and the
    // next one 0.
    if (read < size && std::ferror(file))
        ThrowIO("Can't read input file: " + std::string(std::strerror(errno)), m_impl->path);
    return read;
}

std::int64_t DataInputFF::Seek(std::int64_t offset, int whence)
{
    // Checked before File() so that a bad origin doesn't open the file.
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
        ThrowIO("Unknown seek origin " + std::to_string(whence), m_impl->path);
    std::FILE* file = m_impl->File();
    if (fseeko(file, offset, whence) != 0)
        ThrowIO("Can't seek input file: " + std::string(std::strerror(errno)), m_impl->path);
    return ftello(file);
}

std::int64_t DataInputFF::GetPosition() const
{
    // An unopened file reports 0, which is where its first Read starts.
    return m_impl->file ? ftello(m_impl->file) : 0;
}

std::int64_t DataInputFF::GetSize() const
{
    struct stat status = {};
    if (::stat(m_impl->path.native().c_str(), &status) != 0)
        ThrowIO("Can't read input file size: " + std::string(std::strerror(errno)), m_impl->path);
    return status.st_size;
}

long DataInputFF::AddRef() const
{
    return m_impl->refCount.AddRef();
}

long DataInputFF::GetRefCount() const
{
    return m_impl->refCount.GetRefCount();
}

long DataInputFF::Release() const
{
    const long count = m_impl->refCount.Release();
    // The count sits in a local because m_impl is gone after the delete.
    if (count == 0)
        delete this;
    return count;
}
}
