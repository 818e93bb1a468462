#include "WholeClusterEnd.h"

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
constexpr std::uint64_t EBML_HEADER_ID = 0x1A45DFA3;
constexpr std::uint64_t SEGMENT_ID = 0x18538067;
constexpr std::size_t MAX_ID_LENGTH = 4;
constexpr std::size_t MAX_SIZE_LENGTH = 8;

// The start of an element: its id, where its body begins and the body's size (none: unknown).
struct ElementHead
{
    std::uint64_t id = 0;
    std::int64_t body = 0;
    std::optional<std::uint64_t> size;
};

// An EBML variable-length number of at most `maxLength` bytes at `bytes[pos]`, moving `pos` past
// it. An id keeps its length marker; a size loses it, and one of all value bits set is unknown.
struct Number
{
    std::uint64_t value = 0;
    bool unknown = false;
};

std::optional<Number> ReadNumber(const std::uint8_t* bytes, std::size_t available, std::size_t& pos,
                                 std::size_t maxLength, bool keepMarker)
{
    if (pos >= available)
        return std::nullopt;
    const std::uint8_t first = bytes[pos];
    std::size_t length = 1;
    while (length <= maxLength && !(first & (0x80u >> (length - 1))))
        ++length;
    if (length > maxLength || pos + length > available)
        return std::nullopt;
    const std::uint8_t valueBits = static_cast<std::uint8_t>(first & (0xFFu >> length));
    Number number{keepMarker ? first : valueBits, valueBits == (0xFFu >> length)};
    for (std::size_t i = 1; i < length; ++i)
    {
        number.value = (number.value << 8) | bytes[pos + i];
        number.unknown = number.unknown && bytes[pos + i] == 0xFF;
    }
    number.unknown = number.unknown && !keepMarker;
    pos += length;
    return number;
}

// The element head at `offset`; none when the file ends before it is complete.
std::optional<ElementHead> ReadHead(int descriptor, std::int64_t offset, std::int64_t fileSize)
{
    std::array<std::uint8_t, MAX_ID_LENGTH + MAX_SIZE_LENGTH> bytes{};
    if (offset >= fileSize)
        return std::nullopt;
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(bytes.size(), fileSize - offset));
    const ssize_t got = ::pread(descriptor, bytes.data(), wanted, offset);
    if (got <= 0)
        return std::nullopt;
    const auto available = static_cast<std::size_t>(got);
    std::size_t pos = 0;
    const auto id = ReadNumber(bytes.data(), available, pos, MAX_ID_LENGTH, true);
    const auto size = id ? ReadNumber(bytes.data(), available, pos, MAX_SIZE_LENGTH, false) : std::nullopt;
    if (!size)
        return std::nullopt;
    ElementHead head{id->value, offset + static_cast<std::int64_t>(pos), std::nullopt};
    if (!size->unknown)
        head.size = size->value;
    return head;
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
    std::int64_t end = segment->body;
    while (const auto element = ReadHead(descriptor, end, fileSize))
    {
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
