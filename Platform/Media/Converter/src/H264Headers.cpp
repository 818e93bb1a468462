/*
 * Reads and converts the two layouts of H.264 data: the avcC record with length fields, and units
 * separated by start codes. Header functions first decide which layout they have and then work on
 * a plain list of units. The start-code splitter also serves the packet conversion, and a separate
 * text search recovers the encoder settings x264 embeds.
 */
#include "H264Headers.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace Korvel::Rv::Converting
{
namespace
{
constexpr std::uint8_t NAL_SPS = 7;
constexpr std::uint8_t NAL_PPS = 8;

bool IsAvcRecord(const Bytes& header)
{
    // Start-code data begins with a zero byte, so a leading 1 tells the record apart. The size
    // check also lets callers read bytes 4 and 5 unchecked.
    return header.size() >= 7 && header[0] == 1;
}

// The units between start codes (00 00 01 or 00 00 00 01), without the codes.
std::vector<Bytes> SplitStartCodes(const std::uint8_t* data, std::size_t size)
{
    std::vector<Bytes> units;
    // npos means no start code was seen yet; bytes before the first code belong to no unit.
    std::size_t begin = std::string::npos;
    std::size_t i = 0;
    while (i + 3 <= size)
    {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1)
        {
            if (begin != std::string::npos)
            {
                std::size_t end = i;
                // Zeros before a code are not part of the unit; one may be the first byte of a
                // four-byte code. In 00 00 00 01 67 AA 00 00 00 01 68 the second match is at index
                // 7, and stepping back over index 6 leaves 67 AA.
                while (end > begin && data[end - 1] == 0)
                    --end;
                units.emplace_back(data + begin, data + end);
            }
            i += 3;
            begin = i;
            continue;
        }
        ++i;
    }
    if (begin != std::string::npos && begin < size)
        units.emplace_back(data + begin, data + size);
    return units;
}

std::vector<Bytes> AvcRecordUnits(const Bytes& header)
{
    std::vector<Bytes> units;
    std::size_t at = 5;
    // Reads up to `count` units, each behind a two-byte big-endian length: 00 19 announces 25
    // bytes. False when a unit would run past the header; units read before it are kept.
    auto take = [&](std::size_t count) {
        for (std::size_t n = 0; n < count && at + 2 <= header.size(); ++n)
        {
            const std::size_t length = (header[at] << 8) | header[at + 1];
            at += 2;
            if (at + length > header.size())
                return false;
            units.emplace_back(header.begin() + static_cast<std::ptrdiff_t>(at),
                               header.begin() + static_cast<std::ptrdiff_t>(at + length));
            at += length;
        }
        return true;
    };
    // The low five bits count the sequence sets, so E1 means one. The picture sets follow, counted
    // by a whole byte.
    const std::size_t spsCount = header[at++] & 0x1f;
    if (!take(spsCount) || at >= header.size())
        return units;
    take(header[at++]);
    return units;
}
}

std::vector<Bytes> ParameterSets(const Bytes& header)
{
    std::vector<Bytes> all = IsAvcRecord(header) ? AvcRecordUnits(header) : SplitStartCodes(header.data(), header.size());
    std::vector<Bytes> sets;
    // The low five bits of a unit's first byte are its type: 67 gives 7 and 68 gives 8. Other
    // units are left out.
    for (Bytes& unit : all)
        if (!unit.empty() && ((unit[0] & 0x1f) == NAL_SPS || (unit[0] & 0x1f) == NAL_PPS))
            sets.push_back(std::move(unit));
    return sets;
}

int UnitLengthSize(const Bytes& header)
{
    // The record stores the length size minus one in two bits: FF gives 3 + 1 = 4.
    return IsAvcRecord(header) ? (header[4] & 3) + 1 : 0;
}

Bytes StartCodesToLengthPrefixed(const std::uint8_t* data, std::size_t size, int lengthSize)
{
    Bytes out;
    out.reserve(size + 16);
    for (const Bytes& unit : SplitStartCodes(data, size))
    {
        // Most significant byte first: a 25-byte unit with lengthSize 4 gets 00 00 00 19.
        for (int shift = 8 * (lengthSize - 1); shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(unit.size() >> shift));
        out.insert(out.end(), unit.begin(), unit.end());
    }
    return out;
}

std::map<std::string, std::string> X264Settings(const std::uint8_t* data, std::size_t size)
{
    static const char MARK[] = "options: ";
    std::map<std::string, std::string> settings;
    const auto* end = data + size;
    const auto* found = std::search(data, end, MARK, MARK + sizeof(MARK) - 1);
    if (found == end)
        return settings;
    const auto* begin = found + sizeof(MARK) - 1;
    // The text ends at the first byte that is not printable ASCII, or at the end of the packet.
    const auto* stop = std::find_if(begin, end, [](std::uint8_t c) { return c < 0x20 || c >= 0x7f; });
    std::istringstream words(std::string(begin, stop));
    std::string word;
    while (words >> word)
    {
        // Split at the first equals sign, so a value may contain more of them; words without one
        // are skipped, and a repeated key keeps its last value.
        const auto equals = word.find('=');
        if (equals != std::string::npos)
            settings[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return settings;
}
}
