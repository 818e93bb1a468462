// File implementations of IDataInput and IDataOutput over POSIX descriptors.

#include <Korvel/Core/DataInputFile.h>
#include <Korvel/Core/DataOutputFile.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glog/logging.h>

#include <Korvel/Core/Exceptions.h>

namespace Korvel::Core
{
namespace
{

[[noreturn]] void ThrowIO(const std::string& what, const ioPath& path, int error)
{
    BOOST_THROW_EXCEPTION(AddStack(IOException(what + " \"" + path.utf8string() + "\": " + std::strerror(error))
                                   << TagFilename(path.utf8string())));
}

int OpenNew(const ioPath& path, bool ownerOnly = false)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | (ownerOnly ? O_NOFOLLOW : 0);
    int fd = -1;
    do
    {
        fd = ::open(path.native().c_str(), flags, ownerOnly ? 0600 : 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A new hidden file beside target, so that the final rename stays on one file system.
int OpenSibling(const ioPath& target, ioPath& created)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const ioPath folder = target.has_parent_path() ? target.parent_path() : ioPath(".");
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        char suffix[32];
        std::snprintf(suffix, sizeof(suffix), ".tmp-%016llx", static_cast<unsigned long long>(random()));
        created = folder / ("." + target.filename().utf8string() + suffix);
        const int fd = OpenNew(created);
        if (fd >= 0 || errno != EEXIST)
        {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

class DataOutputFileImpl final : public Korvel::RefCounted<DataOutputFile>
{
public:
    DataOutputFileImpl(const ioPath& path, Mode mode) : m_path(path), m_mode(mode)
    {
        if (mode == Mode::Replace)
        {
            m_fd = OpenSibling(path, m_writePath);
        }
        else
        {
            m_writePath = path;
            m_fd = OpenNew(path, mode == Mode::CreatePrivate);
        }
        if (m_fd < 0)
        {
            ThrowIO(errno == EEXIST && mode != Mode::Replace ? "File already exists" : "Cannot create file", path,
                    errno);
        }
        m_buffer.reserve(BUFFER_SIZE);
    }

    ~DataOutputFileImpl() override
    {
        if (m_fd < 0)
        {
            return;
        }
        try
        {
            Close();
        }
        catch (const std::exception& e)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << e.what();
        }
    }

    ioPath GetPath() const override { return m_path; }

    std::size_t Write(const void* data, std::size_t size) override
    {
        RequireOpen();
        if (m_buffer.size() + size > BUFFER_SIZE)
        {
            FlushBuffer();
        }
        if (size >= BUFFER_SIZE)
        {
            WriteAll(static_cast<const char*>(data), size);
        }
        else
        {
            const auto* bytes = static_cast<const char*>(data);
            m_buffer.insert(m_buffer.end(), bytes, bytes + size);
        }
        return size;
    }

    std::int64_t Seek(std::int64_t offset, int whence) override
    {
        RequireOpen();
        FlushBuffer();
        const off_t position = ::lseek(m_fd, static_cast<off_t>(offset), whence);
        if (position < 0)
        {
            ThrowIO("Cannot seek in file", m_path, errno);
        }
        return position;
    }

    std::int64_t GetPosition() const override
    {
        RequireOpen();
        const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
        if (position < 0)
        {
            ThrowIO("Cannot read the position in file", m_path, errno);
        }
        return position + static_cast<std::int64_t>(m_buffer.size());
    }

    void Flush() override
    {
        RequireOpen();
        FlushBuffer();
    }

    void Close() override
    {
        if (m_fd < 0)
        {
            return;
        }
        int error = 0;
        std::string failure;
        try
        {
            FlushBuffer();
        }
        catch (const IOException&)
        {
            error = m_failure;
            failure = "Cannot write file";
        }
        if (error == 0 && m_failure != 0)
        {
            error = m_failure;
            failure = "Cannot write file";
        }
        if (error == 0 && m_mode == Mode::Replace && ::fsync(m_fd) != 0)
        {
            error = errno;
            failure = "Cannot store file";
        }
        if (::close(m_fd) != 0 && error == 0)
        {
            error = errno;
            failure = "Cannot close file";
        }
        m_fd = -1;
        if (m_mode == Mode::Replace)
        {
            if (error == 0 && ::rename(m_writePath.native().c_str(), m_path.native().c_str()) != 0)
            {
                error = errno;
                failure = "Cannot replace file";
            }
            if (error != 0)
            {
                ::unlink(m_writePath.native().c_str());
            }
        }
        if (error != 0)
        {
            ThrowIO(failure, m_path, error);
        }
    }

private:
    static constexpr std::size_t BUFFER_SIZE = 64 * 1024;

    void RequireOpen() const
    {
        if (m_fd < 0)
        {
            BOOST_THROW_EXCEPTION(AddStack(IOException("File output is closed") << TagFilename(m_path.utf8string())));
        }
    }

    void FlushBuffer()
    {
        if (!m_buffer.empty())
        {
            std::vector<char> pending;
            pending.swap(m_buffer);
            m_buffer.reserve(BUFFER_SIZE);
            WriteAll(pending.data(), pending.size());
        }
    }

    void WriteAll(const char* data, std::size_t size)
    {
        while (size > 0)
        {
            const ssize_t written = ::write(m_fd, data, size);
            if (written < 0)
            {
                if (errno == EINTR)
                {
                    continue;
                }
                m_failure = errno;
                ThrowIO("Cannot write file", m_path, errno);
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    }

    ioPath m_path;
    Mode m_mode;
    ioPath m_writePath;
    int m_fd = -1;
    // errno of the first failed write; a Replace output with a failed write is never committed.
    int m_failure = 0;
    std::vector<char> m_buffer;
};

class DataInputFileImpl final : public Korvel::RefCounted<DataInputFile>
{
public:
    explicit DataInputFileImpl(const ioPath& path) : m_path(path)
    {
        do
        {
            m_fd = ::open(path.native().c_str(), O_RDONLY | O_CLOEXEC);
        } while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0)
        {
            ThrowIO("Cannot open file", path, errno);
        }
    }

    ~DataInputFileImpl() override { ::close(m_fd); }

    ioPath GetPath() const override { return m_path; }

    std::size_t Read(void* buffer, std::size_t size) override
    {
        auto* bytes = static_cast<char*>(buffer);
        std::size_t total = 0;
        while (total < size)
        {
            const ssize_t count = ::read(m_fd, bytes + total, size - total);
            if (count < 0)
            {
                if (errno == EINTR)
                {
                    continue;
                }
                ThrowIO("Cannot read file", m_path, errno);
            }
            if (count == 0)
            {
                break;
            }
            total += static_cast<std::size_t>(count);
        }
        return total;
    }

    std::int64_t Seek(std::int64_t offset, int whence) override
    {
        const off_t position = ::lseek(m_fd, static_cast<off_t>(offset), whence);
        if (position < 0)
        {
            ThrowIO("Cannot seek in file", m_path, errno);
        }
        return position;
    }

    std::int64_t GetPosition() const override
    {
        const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
        if (position < 0)
        {
            ThrowIO("Cannot read the position in file", m_path, errno);
        }
        return position;
    }

    std::int64_t GetSize() const override
    {
        struct stat status
        {
        };
        if (::fstat(m_fd, &status) != 0)
        {
            ThrowIO("Cannot read the size of file", m_path, errno);
        }
        return status.st_size;
    }

private:
    ioPath m_path;
    int m_fd = -1;
};

} // namespace

DataOutputFile::Ptr DataOutputFile::Create(const ioPath& path, Mode mode)
{
    return Ptr(new DataOutputFileImpl(path, mode));
}

DataInputFile::Ptr DataInputFile::Create(const ioPath& path)
{
    return Ptr(new DataInputFileImpl(path));
}

} // namespace Korvel::Core
