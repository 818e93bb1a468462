#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Korvel::Proc::MuxerDetails
{
constexpr std::uint64_t EBML_HEADER_ID = 0x1A45DFA3;
constexpr std::uint64_t SEGMENT_ID = 0x18538067;
// The longest head: an id of four bytes and a size of eight.
constexpr std::size_t MAX_HEAD_LENGTH = 12;

// The start of a Matroska (EBML) element: its id (with its length marker), the length of id and
// size together, and the body's size (none: unknown).
struct EbmlHead
{
    std::uint64_t id = 0;
    std::size_t length = 0;
    std::optional<std::uint64_t> size;
};

// The element head at the start of `bytes`; none when `available` bytes do not hold all of it or
// it is no valid head.
std::optional<EbmlHead> ParseEbmlHead(const std::uint8_t* bytes, std::size_t available);
}
