/*
 * Checks byte strings for well-formed UTF-8 and converts bytes to and from base64. Both base64
 * directions work on 24-bit blocks, three bytes against four digits, and the functions keep no
 * state between calls.
 */
#include "TextEncoding.h"

#include <array>
#include <cstdint>

namespace Korvel::Core::TextEncoding
{
namespace
{

const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeDigit(char c)
{
    // Returns the digit's position in ALPHABET, or -1 for other characters, including '='.
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

bool IsValidUtf8(const std::string& bytes)
{
    std::size_t i = 0;
    const std::size_t size = bytes.size();
    while (i < size)
    {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only begin overlong forms, 0x80 to 0xBF are continuation bytes, and
        // from 0xF5 on the result would exceed U+10FFFF; these all end in the final branch.
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            length = 2;
            codePoint = lead & 0x1Fu;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            codePoint = lead & 0x0Fu;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            codePoint = lead & 0x07u;
        }
        else
        {
            return false;
        }
        // A sequence cut off at the end is refused before its missing bytes are read.
        if (size - i < length)
        {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0u) != 0x80u)
            {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 over 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Two-byte forms need no test, since a lead from 0xC2 up already gives at least 0x80. E0
        // 80 80 gives 0 and is refused here.
        const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (overlong || surrogate || codePoint > 0x10FFFF)
        {
            return false;
        }
        i += length;
    }
    return true;
}

std::string EncodeBase64(const std::string& bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        // The casts to unsigned char keep bytes from 0x80 up from being sign-extended into the
        // other bits of the block.
        const std::uint32_t block = (static_cast<unsigned char>(bytes[i]) << 16)
                                    | (static_cast<unsigned char>(bytes[i + 1]) << 8)
                                    | static_cast<unsigned char>(bytes[i + 2]);
        text += ALPHABET[(block >> 18) & 63];
        text += ALPHABET[(block >> 12) & 63];
        text += ALPHABET[(block >> 6) & 63];
        text += ALPHABET[block & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One or two bytes left over are padded with zero bits, and '=' fills the group: "Hi" is
    // 0x4869, gives digits 18, 6 and 36, and becomes "SGk=".
    if (rest > 0)
    {
        std::uint32_t block = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
        {
            block |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        text += ALPHABET[(block >> 18) & 63];
        text += ALPHABET[(block >> 12) & 63];
        text += rest == 2 ? ALPHABET[(block >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

// Empty text decodes to an empty string, which differs from the empty optional returned for
// malformed text.
std::optional<std::string> DecodeBase64(const std::string& text)
{
    if (text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4)
    {
        const bool last = i + 4 == text.size();
        std::array<int, 4> digits{};
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k)
        {
            const char c = text[i + k];
            // Padding counts only in the last two places of the last group. Elsewhere '=' reaches
            // DecodeDigit and fails.
            if (c == '=' && last && k >= 2)
            {
                ++padding;
                digits[k] = 0;
                continue;
            }
            // A digit after padding, as in "ab=c", is malformed.
            if (padding > 0)
            {
                return std::nullopt;
            }
            digits[k] = DecodeDigit(c);
            if (digits[k] < 0)
            {
                return std::nullopt;
            }
        }
        const std::uint32_t block = (static_cast<std::uint32_t>(digits[0]) << 18) | (static_cast<std::uint32_t>(digits[1]) << 12)
                                    | (static_cast<std::uint32_t>(digits[2]) << 6) | static_cast<std::uint32_t>(digits[3]);
        bytes += static_cast<char>((block >> 16) & 0xFF);
        // Two padding signs leave one byte in the block, one leaves two.
        if (padding < 2)
        {
            bytes += static_cast<char>((block >> 8) & 0xFF);
        }
        if (padding < 1)
        {
            bytes += static_cast<char>(block & 0xFF);
        }
    }
    return bytes;
}

} // namespace Korvel::Core::TextEncoding
