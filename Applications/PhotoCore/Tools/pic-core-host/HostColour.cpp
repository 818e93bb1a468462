/*
 * Turns colour text into a Color, checking length, leading # and digits before converting
 * anything, and returns nothing when a check fails.
 */
#include "HostColour.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace PicCoreHost
{
namespace
{
// Relies on the caller's digit check, because std::stoi throws on text without a leading number.
std::uint8_t HexByte(const std::string& text, std::size_t at)
{
    return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
}
}

std::optional<Korvel::Proc::Color> ParseHexColour(const std::string& text, bool withOpacity)
{
    const bool sized = text.size() == 7 || (withOpacity && text.size() == 9);
    if (!sized || text[0] != '#'
        || !std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return std::nullopt;
    return Korvel::Proc::Color(HexByte(text, 1), HexByte(text, 3), HexByte(text, 5),
                               text.size() == 9 ? HexByte(text, 7) : 255);
}
}
