#include "EbmlHead.h"

namespace Korvel::Proc::MuxerDetails
{
namespace
{
constexpr std::size_t MAX_ID_LENGTH = 4;
constexpr std::size_t MAX_SIZE_LENGTH = 8;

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
}

std::optional<EbmlHead> ParseEbmlHead(const std::uint8_t* bytes, std::size_t available)
{
    std::size_t pos = 0;
    const auto id = ReadNumber(bytes, available, pos, MAX_ID_LENGTH, true);
    const auto size = id ? ReadNumber(bytes, available, pos, MAX_SIZE_LENGTH, false) : std::nullopt;
    if (!size)
        return std::nullopt;
    EbmlHead head{id->value, pos, std::nullopt};
    if (!size->unknown)
        head.size = size->value;
    return head;
}
}
