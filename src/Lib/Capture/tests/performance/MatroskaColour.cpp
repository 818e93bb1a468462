/*
 * Walks the EBML element tree of a Matroska file by hand, from Segment through Tracks, TrackEntry
 * and Video down to Colour, and collects the numbers found there. ReadNumber decodes one id or
 * size and moves the position on; FindChild uses it to hop from sibling to sibling within a
 * parent's bounds. Truncated or malformed input ends the search quietly, so the caller gets an
 * empty or partial map and no error.
 */
#include "MatroskaColour.h"

#include <QFile>

#include <algorithm>

#include <optional>

namespace Performance
{
namespace
{
// Ids are written with their length marker included, which is why they are read with keepMarker
// set.
constexpr std::uint32_t kSegment = 0x18538067;
constexpr std::uint32_t kTracks = 0x1654AE6B;
constexpr std::uint32_t kTrackEntry = 0xAE;
constexpr std::uint32_t kVideo = 0xE0;
constexpr std::uint32_t kColour = 0x55B0;

// Holds offsets into the byte buffer; a parent's range is the search range for its children.
struct Element
{
    std::uint32_t id = 0;
    std::size_t data = 0; // first byte of the payload
    std::size_t end = 0;  // one past the payload
};

// An EBML variable-length number at `pos`: ids keep their length marker, sizes lose it.
std::optional<std::uint64_t> ReadNumber(const QByteArray& bytes, std::size_t& pos, bool keepMarker, bool& unknown)
{
    if (pos >= static_cast<std::size_t>(bytes.size()))
        return std::nullopt;
    const auto first = static_cast<std::uint8_t>(bytes[static_cast<int>(pos)]);
    int length = 1;
    // The count of leading zero bits gives the length: 0x1A is 00011010, so the number takes 4
    // bytes. A zero first byte ends at 9 and is refused below.
    while (length <= 8 && !(first & (0x80 >> (length - 1))))
        ++length;
    if (length > 8 || pos + length > static_cast<std::size_t>(bytes.size()))
        return std::nullopt;
    // As a size, the bytes 40 02 lose the marker and give 2; as an id, 55 B0 stays 0x55B0.
    std::uint64_t value = keepMarker ? first : (first & (0xFFu >> length));
    bool allOnes = value == (0xFFu >> length);
    for (int i = 1; i < length; ++i)
    {
        const auto byte = static_cast<std::uint8_t>(bytes[static_cast<int>(pos) + i]);
        allOnes = allOnes && byte == 0xFF;
        value = (value << 8) | byte;
    }
    // A size whose value bits are all ones, such as the single byte FF, means that the length is
    // not known.
    unknown = !keepMarker && allOnes;
    pos += static_cast<std::size_t>(length);
    return value;
}

// The first child `id` between `begin` and `end`; an element of unknown size runs to `end`.
std::optional<Element> FindChild(const QByteArray& bytes, std::size_t begin, std::size_t end, std::uint32_t id)
{
    std::size_t pos = begin;
    while (pos < end)
    {
        bool unknown = false;
        const auto elementId = ReadNumber(bytes, pos, true, unknown);
        const auto size = elementId ? ReadNumber(bytes, pos, false, unknown) : std::nullopt;
        if (!size)
            return std::nullopt;
        // The end is clamped to the parent, since an element may reach past the part of the file
        // that was read.
        Element element{static_cast<std::uint32_t>(*elementId), pos, unknown ? end : std::min(end, pos + *size)};
        if (element.id == id)
            return element;
        // Without a size there is no telling where the next sibling starts.
        if (unknown)
            return std::nullopt;
        pos = element.end;
    }
    return std::nullopt;
}
}

std::map<std::uint32_t, std::uint64_t> MatroskaVideoColour(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The header with the tracks comes first; a few hundred kilobytes hold it.
    const QByteArray bytes = file.read(1 << 20);
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    std::optional<Element> colour;
    // Only the first track entry is examined, so a file that starts with an audio track yields an
    // empty map.
    if (const auto segment = FindChild(bytes, 0, size, kSegment))
        if (const auto tracks = FindChild(bytes, segment->data, segment->end, kTracks))
            if (const auto entry = FindChild(bytes, tracks->data, tracks->end, kTrackEntry))
                if (const auto video = FindChild(bytes, entry->data, entry->end, kVideo))
                    colour = FindChild(bytes, video->data, video->end, kColour);
    std::map<std::uint32_t, std::uint64_t> values;
    for (std::size_t pos = colour ? colour->data : size; colour && pos < colour->end;)
    {
        bool unknown = false;
        const auto id = ReadNumber(bytes, pos, true, unknown);
        const auto length = id ? ReadNumber(bytes, pos, false, unknown) : std::nullopt;
        // More than 8 bytes would not fit the value. Stopping here keeps the entries already read.
        if (!length || unknown || *length > 8 || pos + *length > colour->end)
            break;
        // Values are big-endian: 55 B1 81 06 is id 0x55B1, length 1, value 6. An empty payload
        // gives 0.
        std::uint64_t value = 0;
        for (std::uint64_t i = 0; i < *length; ++i)
            value = (value << 8) | static_cast<std::uint8_t>(bytes[static_cast<int>(pos + i)]);
        values[static_cast<std::uint32_t>(*id)] = value;
        pos += *length;
    }
    return values;
}
}
