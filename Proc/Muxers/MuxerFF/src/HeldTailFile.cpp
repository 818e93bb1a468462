#include "HeldTailFile.h"

#include "EbmlHead.h"
#include "OutputFile.h"

#include <Korvel/Proc/FFmpeg.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::Proc::MuxerDetails
{
namespace
{
constexpr int BUFFER_SIZE = 256 * 1024;
// The id of the EBML header, the first four bytes of every Matroska file.
constexpr std::array<std::uint8_t, 4> EBML_MAGIC = {0x1A, 0x45, 0xDF, 0xA3};
}

HeldTailFile::HeldTailFile(const std::string& path) : m_descriptor(OpenOutputFile(path))
{
    m_unfinished.emplace(path);
    auto* buffer = static_cast<unsigned char*>(av_malloc(BUFFER_SIZE));
    m_context = buffer ? avio_alloc_context(buffer, BUFFER_SIZE, 1, this, nullptr, &WriteCallback, &SeekCallback)
                       : nullptr;
    if (!m_context)
    {
        av_free(buffer);
        ::close(m_descriptor);
        throw std::bad_alloc();
    }
}

HeldTailFile::~HeldTailFile()
{
    Close();
}

// FFmpeg calls the callbacks from C: nothing may be thrown through it. What fails is kept as
// the file's error.
template <class Call>
auto HeldTailFile::Guarded(void* opaque, Call call) -> decltype(call(*static_cast<HeldTailFile*>(opaque)))
{
    auto& file = *static_cast<HeldTailFile*>(opaque);
    try
    {
        return call(file);
    }
    catch (const std::bad_alloc&)
    {
        file.m_error = AVERROR(ENOMEM);
    }
    catch (...)
    {
        file.m_error = AVERROR(EIO);
    }
    return file.m_error;
}

int HeldTailFile::WriteCallback(void* opaque, std::uint8_t* data, int size)
{
    return Guarded(opaque, [&](HeldTailFile& file) { return file.Write(data, size); });
}

std::int64_t HeldTailFile::SeekCallback(void* opaque, std::int64_t offset, int whence)
{
    return Guarded(opaque, [&](HeldTailFile& file) { return file.Seek(offset, whence); });
}

int HeldTailFile::Write(const std::uint8_t* data, int size)
{
    if (m_error < 0)
        return m_error;
    if (m_writeThrough)
    {
        const int error = WriteOut(data, static_cast<std::size_t>(size));
        return error < 0 ? error : size;
    }
    m_held.insert(m_held.end(), data, data + size);
    if (!m_started && m_held.size() >= EBML_MAGIC.size())
    {
        m_started = true;
        // Told by the header's id alone: FFmpeg may hand over its first bytes before the size
        // that follows the id.
        m_onElement = std::equal(EBML_MAGIC.begin(), EBML_MAGIC.end(), m_held.begin());
        // Other containers (an MP4 or MOV export) are not held at all: they may grow by hundreds
        // of megabytes between two commits, and a killed export is no file to play anyway.
        m_writeThrough = !m_onElement;
        if (m_writeThrough)
            if (const int error = WriteHeld(); error < 0)
                return error;
    }
    if (m_onElement)
        if (const int error = WriteWholeElements(); error < 0)
            return error;
    return size;
}

std::int64_t HeldTailFile::Seek(std::int64_t offset, int whence)
{
    // What is held lies before the place sought; what comes after a move may fall anywhere.
    if (const int error = WriteHeld(); error < 0)
        return error;
    m_onElement = false;
    if (whence & AVSEEK_SIZE)
    {
        struct stat status = {};
        return ::fstat(m_descriptor, &status) == 0 ? status.st_size : AVERROR(errno);
    }
    const off_t position = ::lseek(m_descriptor, offset, whence & ~AVSEEK_FORCE);
    return position < 0 ? AVERROR(errno) : position;
}

int HeldTailFile::WriteWholeElements()
{
    std::size_t whole = 0;
    while (const auto head = ParseEbmlHead(m_held.data() + whole, m_held.size() - whole))
    {
        if (head->id == SEGMENT_ID)
        {
            whole += head->length; // its elements follow
            continue;
        }
        if (!head->size || *head->size > m_held.size() - whole - head->length)
            break;
        whole += head->length + static_cast<std::size_t>(*head->size);
    }
    return whole > 0 ? WriteOut(whole) : m_error;
}

int HeldTailFile::WriteHeld()
{
    return WriteOut(m_held.size());
}

// The first `bytes` held, in one write as far as the system takes them.
int HeldTailFile::WriteOut(std::size_t bytes)
{
    WriteOut(m_held.data(), bytes);
    m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(bytes));
    return m_error;
}

int HeldTailFile::WriteOut(const std::uint8_t* data, std::size_t bytes)
{
    if (m_error < 0)
        return m_error;
    std::size_t done = 0;
    while (done < bytes)
    {
        const ssize_t written = ::write(m_descriptor, data + done, bytes - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            m_error = written < 0 ? AVERROR(errno) : AVERROR(EIO);
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    return m_error;
}

int HeldTailFile::Commit()
{
    if (!m_context)
        return m_error;
    avio_flush(m_context);
    const int error = WriteHeld();
    if (error < 0)
        m_context->error = error;
    return error;
}

int HeldTailFile::Close()
{
    if (!m_context)
        return m_error;
    Commit();
    av_freep(&m_context->buffer);
    avio_context_free(&m_context);
    if (::close(m_descriptor) != 0 && m_error == 0)
        m_error = AVERROR(errno);
    m_descriptor = -1;
    m_unfinished.reset();
    return m_error;
}
}
