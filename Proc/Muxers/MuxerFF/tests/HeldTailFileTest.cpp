// What the output file holds back and what it hands over, as FFmpeg writes through it.

#include "HeldTailFile.h"
#include "MuxerTestSupport.h"

#include <Korvel/Proc/FFmpeg.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

namespace
{
// While set, every allocation of a megabyte or more fails, as it does on a machine out of memory.
std::atomic<bool> g_refuseLargeAllocations{false};

class LargeAllocationsRefused
{
public:
    LargeAllocationsRefused() { g_refuseLargeAllocations = true; }
    ~LargeAllocationsRefused() { g_refuseLargeAllocations = false; }
};
}

void* operator new(std::size_t size)
{
    if (g_refuseLargeAllocations && size >= (1u << 20))
        throw std::bad_alloc();
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace
{
using Korvel::Proc::MuxerDetails::HeldTailFile;

// The start of a recording: an empty EBML header, a segment of unknown size and the head of a
// cluster of 96 MB; the first two are whole (WHOLE_HEADS bytes).
const std::uint8_t MATROSKA_HEADS[] = {
    0x1A, 0x45, 0xDF, 0xA3, 0x80,                                           // EBML header, empty
    0x18, 0x53, 0x80, 0x67, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // segment, size unknown
    0x1F, 0x43, 0xB6, 0x75, 0x16, 0x00, 0x00, 0x00,                         // a cluster of 96 MB
};
constexpr std::uintmax_t WHOLE_HEADS = 17;

void WriteZeros(AVIOContext* context, std::size_t bytes)
{
    const std::vector<std::uint8_t> zeros(64 * 1024, 0);
    for (std::size_t done = 0; done < bytes; done += zeros.size())
        avio_write(context, zeros.data(), static_cast<int>(zeros.size()));
}

// An MP4 export is not held until the next commit: its bytes reach the file as FFmpeg hands
// them over, so a fast copy export does not gather hundreds of megabytes in memory.
TEST(HeldTailFile, OutputThatIsNotMatroskaIsWrittenThrough)
{
    const std::string path = MuxerTesting::TestFolder("HeldTailMp4") + "/export.mp4";
    HeldTailFile file(path);
    const std::uint8_t box[] = {0, 0, 0, 0x20, 'f', 't', 'y', 'p'};
    avio_write(file.Context(), box, sizeof(box));
    WriteZeros(file.Context(), 2 * 1024 * 1024);
    avio_flush(file.Context());

    EXPECT_EQ(std::filesystem::file_size(path), sizeof(box) + 2 * 1024 * 1024) << "all of it is on disk";
    EXPECT_EQ(file.Close(), 0);
}

// FFmpeg may hand over a Matroska file's first bytes before the size of its header: the file is
// still told by the header's id, and the cluster being written is held.
TEST(HeldTailFile, MatroskaWhoseFirstBytesComeAloneIsHeld)
{
    const std::string path = MuxerTesting::TestFolder("HeldTailFirstBytes") + "/recording.mkv";
    HeldTailFile file(path);
    avio_write(file.Context(), MATROSKA_HEADS, 4);
    avio_flush(file.Context());
    avio_write(file.Context(), MATROSKA_HEADS + 4, sizeof(MATROSKA_HEADS) - 4);
    WriteZeros(file.Context(), 64 * 1024);
    avio_flush(file.Context());

    EXPECT_EQ(std::filesystem::file_size(path), WHOLE_HEADS) << "the header and the segment's start, no cluster";
    EXPECT_EQ(file.Close(), 0);
}

// A cluster held while it grows cannot be held when memory runs out: the write fails with
// FFmpeg's out-of-memory error, as a file that takes nothing more, and nothing is thrown
// through FFmpeg.
TEST(HeldTailFile, MemoryRunningOutIsAWriteError)
{
    const std::string path = MuxerTesting::TestFolder("HeldTailOutOfMemory") + "/recording.mkv";
    HeldTailFile file(path);
    avio_write(file.Context(), MATROSKA_HEADS, sizeof(MATROSKA_HEADS));
    {
        const LargeAllocationsRefused refused;
        WriteZeros(file.Context(), 4 * 1024 * 1024);
        avio_flush(file.Context());
    }

    EXPECT_EQ(file.Context()->error, AVERROR(ENOMEM));
    EXPECT_EQ(file.Commit(), AVERROR(ENOMEM));
    EXPECT_EQ(file.Close(), AVERROR(ENOMEM));
}
}
