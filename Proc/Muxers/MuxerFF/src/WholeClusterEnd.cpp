/*
 * Steps through the top-level elements of an unfinished Matroska file and truncates the file after
 * the last one that is there in full. CutBackToLastWholeElement opens and cuts the file,
 * EndOfLastWholeElement finds the place, and ReadHead reads one element head at a time, so that
 * bodies are skipped by their size and not loaded.
 */
#include "WholeClusterEnd.h"

#include "EbmlHead.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::Proc::MuxerDetails
{
namespace
{
// The start of an element: its id, where its body begins and the body's size (none: unknown).
struct ElementHead
{
    std::uint64_t id = 0;
    std::int64_t body = 0;
    std::optional<std::uint64_t> size;
};

// The element head at `offset`; none when the file ends before it is complete.
std::optional<ElementHead> ReadHead(int descriptor, std::int64_t offset, std::int64_t fileSize)
{
    std::array<std::uint8_t, MAX_HEAD_LENGTH> bytes{};
    if (offset >= fileSize)
        return std::nullopt;
    // Near the end of the file fewer bytes are left than the longest head takes; ParseEbmlHead
    // then decides whether they are enough.
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(bytes.size(), fileSize - offset));
    const ssize_t got = ::pread(descriptor, bytes.data(), wanted, offset);
    if (got <= 0)
        return std::nullopt;
    const auto head = ParseEbmlHead(bytes.data(), static_cast<std::size_t>(got));
    if (!head)
        return std::nullopt;
    return ElementHead{head->id, offset + static_cast<std::int64_t>(head->length), head->size};
}

// Where the file's last complete top-level element ends; none when the file is not an
// unfinished Matroska segment.
std::optional<std::int64_t> EndOfLastWholeElement(int descriptor, std::int64_t fileSize)
{
    const auto header = ReadHead(descriptor, 0, fileSize);
    if (!header || header->id != EBML_HEADER_ID || !header->size
        || *header->size > static_cast<std::uint64_t>(fileSize - header->body))
        return std::nullopt;
    const auto segment = ReadHead(descriptor, header->body + static_cast<std::int64_t>(*header->size), fileSize);
    if (!segment || segment->id != SEGMENT_ID || segment->size)
        return std::nullopt;
    // When not even one element is complete, the end stays right behind the segment's head.
    std::int64_t end = segment->body;
    while (const auto element = ReadHead(descriptor, end, fileSize))
    {
        // In a file of 1000 bytes, an element with its body at 60 and size 340 moves the end to
        // 400. If the next has its body at 412 and size 2000, it exceeds the 588 bytes left, and
        // 400 stands. An element of unknown size also stops the walk, because its end can't be
        // told.
        if (!element->size || *element->size > static_cast<std::uint64_t>(fileSize - element->body))
            break;
        end = element->body + static_cast<std::int64_t>(*element->size);
    }
    return end;
}
}

std::int64_t CutBackToLastWholeElement(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return 0;
    std::int64_t cut = 0;
    struct stat status = {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
    {
        const std::int64_t fileSize = status.st_size;
        // A file that ends exactly with a whole element needs no cut and gives 0.
        if (const auto end = EndOfLastWholeElement(descriptor, fileSize); end && *end < fileSize)
        {
            if (::ftruncate(descriptor, *end) == 0)
                cut = fileSize - *end;
            else
                LOG(ERROR) << "Can't cut the unfinished end of " << path << ": " << std::strerror(errno);
        }
    }
    ::close(descriptor);
    return cut;
}
}
