/*
 * Maps a block of anonymous memory and has background threads write to its pages, so that the
 * system backs them with physical memory ahead of need. The block is then given back from the
 * front in parts, or whole on destruction. The writers use the mapping directly, so they are
 * joined before any of it is unmapped.
 */
#include "WarmMemoryReserve.h"

#include <glog/logging.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace Korvel::Core::Details
{
namespace
{
// Huge pages are 2 MB; the writers' shares start on their boundaries.
constexpr std::size_t kShareAlignment = std::size_t{2} << 20;

std::size_t PageSize()
{
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : 4096;
}
}

WarmMemoryReserve::WarmMemoryReserve(std::size_t bytes, unsigned threads)
{
    if (bytes == 0)
        return;
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no reserve of " << bytes
                     << " bytes: " << std::error_code(errno, std::generic_category()).message();
        return;
    }
    // Pointer and size must be set before the first thread starts, because Write uses the pointer.
    m_memory = static_cast<unsigned char*>(memory);
    m_bytes = bytes;
    // Without huge pages the reserve still serves; the advice only fails where there are none.
    static_cast<void>(madvise(m_memory, m_bytes, MADV_HUGEPAGE));

    const std::size_t wanted = std::max(1u, threads);
    // Rounds up to whole huge pages, so two writers do not share one by offset: 100 MB for 3
    // threads gives shares of 34, 34 and 32 MB. The lower bound keeps the step from being 0.
    const std::size_t share =
        std::max(kShareAlignment, (m_bytes / wanted + kShareAlignment - 1) / kShareAlignment * kShareAlignment);
    std::size_t begin = 0;
    try
    {
        for (; begin < m_bytes; begin += share)
        {
            const std::size_t end = std::min(m_bytes, begin + share);
            m_writers.emplace_back([this, begin, end] { Write(begin, end); });
        }
    }
    catch (const std::system_error&)
    {
        // No further thread: this one writes the rest.
        Write(begin, m_bytes);
    }
}

WarmMemoryReserve::~WarmMemoryReserve()
{
    Release();
}

void WarmMemoryReserve::WaitUntilWritten()
{
    JoinWriters();
}

// Waits for the writing to finish, then rounds the cut up to a 2 MB address boundary. With a start
// 1 MB past a boundary, asking for 4 MB frees 5 MB.
void WarmMemoryReserve::ReleasePart(std::size_t bytes)
{
    JoinWriters();
    if (!m_memory)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(m_memory);
    const std::uintptr_t cut =
        (start + std::min(bytes, m_bytes) + kShareAlignment - 1) / kShareAlignment * kShareAlignment;
    const std::size_t part = std::min<std::size_t>(m_bytes, cut - start);
    if (part >= m_bytes)
    {
        Release();
        return;
    }
    if (part == 0)
        return;
    munmap(m_memory, part);
    m_memory += part;
    m_bytes -= part;
}

void WarmMemoryReserve::Release()
{
    // Set before joining so that writers stop at their next page instead of finishing their share.
    m_stopping = true;
    JoinWriters();
    if (m_memory)
        munmap(m_memory, m_bytes);
    m_memory = nullptr;
    m_bytes = 0;
}

std::size_t WarmMemoryReserve::ResidentBytes() const
{
    if (!m_memory)
        return 0;
    const std::size_t page = PageSize();
    std::vector<unsigned char> pages((m_bytes + page - 1) / page);
    if (mincore(m_memory, m_bytes, pages.data()) != 0)
        return 0;
    const auto resident = static_cast<std::size_t>(
        std::count_if(pages.begin(), pages.end(), [](unsigned char state) { return (state & 1) != 0; }));
    // The last page may be partly used: 10,000 bytes occupy three 4096-byte pages, 12,288 bytes,
    // and are reported as 10,000.
    return std::min(m_bytes, resident * page);
}

// One byte written is enough to make the system back a page.
void WarmMemoryReserve::Write(std::size_t begin, std::size_t end)
{
    const std::size_t page = PageSize();
    for (std::size_t offset = begin; offset < end && !m_stopping.load(std::memory_order_relaxed); offset += page)
        m_memory[offset] = 1;
}

void WarmMemoryReserve::JoinWriters()
{
    for (std::thread& writer : m_writers)
        if (writer.joinable())
            writer.join();
    m_writers.clear();
}

std::size_t EncoderWarmUpBytes(std::size_t pictureBytes, int threads)
{
    // Raising the count to 1 before the cast keeps a negative one from becoming a huge unsigned
    // number.
    return pictureBytes
           * (kEncoderWarmUpPicturesPerThread * static_cast<std::size_t>(std::max(1, threads))
              + kEncoderWarmUpPicturesBesides);
}
}
