/*
 * Parses versions from text, formats them and cuts them to fewer parts. A version has a fixed
 * number of parts, and ABSENT marks those not given. Parsing fills parts from the left and stops
 * at the first one that is not a number.
 */
#include <Korvel/Core/Version.h>

#include <algorithm>
#include <climits>
#include <ostream>

namespace Korvel::Core
{
namespace
{

std::string Trim(const std::string& text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    // For blank text the two searches cross, so first is not below last and the result is empty.
    return first < last ? std::string(first, last) : std::string();
}

// A plain non-negative decimal number that fits an int, or -1.
int ReadPart(const std::string& text)
{
    if (text.empty())
    {
        return Version::ABSENT;
    }
    long long value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
        {
            return Version::ABSENT;
        }
        value = value * 10 + (c - '0');
        // Checked after each digit, so a long run of digits ends here before long long can
        // overflow.
        if (value > INT_MAX)
        {
            return Version::ABSENT;
        }
    }
    return static_cast<int>(value);
}

} // namespace

// Counts only up to the first gap: parts 1, ABSENT, 3 give 1.
std::size_t Version::GetPresentPartCount() const
{
    std::size_t count = 0;
    while (count < PARTS && m_parts[count] != ABSENT)
    {
        ++count;
    }
    return count;
}

std::ostream& operator<<(std::ostream& stream, const Version& version)
{
    // Passing PARTS prints the parts in full, with absent ones as 0.
    return stream << Util::VersionToString(version, Version::PARTS, ".");
}

Version GetSystemVersion()
{
    return Version(10, 15, 0, 0);
}

namespace Util
{

// Does not report errors: "1.2b.3" with separator "." sets only the first part to 1, because "2b"
// ends the loop. Blanks around parts are ignored, as is text beyond the last part.
Version VersionFromString(const std::string& text, const std::string& separator)
{
    Version version;
    const std::string trimmed = Trim(text);
    std::size_t start = 0;
    for (std::size_t part = 0; part < Version::PARTS; ++part)
    {
        // An empty separator would match at every position, so the whole text is then read as one
        // number.
        const std::size_t stop = separator.empty() ? std::string::npos : trimmed.find(separator, start);
        const int value = ReadPart(Trim(trimmed.substr(start, stop == std::string::npos ? std::string::npos : stop - start)));
        if (value == Version::ABSENT)
        {
            break;
        }
        version[part] = value;
        if (stop == std::string::npos)
        {
            break;
        }
        start = stop + separator.size();
    }
    return version;
}

// A detail of 0 or less prints only the leading present parts; larger values are capped at PARTS.
// With detail 3, a version holding just 1 and 2 gives "1.2.0" for separator ".".
std::string VersionToString(const Version& version, int detail, const std::string& separator)
{
    const std::size_t count = detail <= 0 ? version.GetPresentPartCount()
                                          : std::min<std::size_t>(static_cast<std::size_t>(detail), Version::PARTS);
    std::string text;
    for (std::size_t part = 0; part < count; ++part)
    {
        if (part > 0)
        {
            text += separator;
        }
        text += std::to_string(version[part] == Version::ABSENT ? 0 : version[part]);
    }
    return text;
}

std::string VersionToString(const Version& version, const std::string& separator)
{
    return VersionToString(version, 0, separator);
}

Version ShrinkVersion(const Version& version, int parts)
{
    Version shrunk = version;
    // A negative count is treated as 0 and clears all parts; PARTS or more leaves the copy
    // unchanged.
    for (std::size_t part = static_cast<std::size_t>(std::max(parts, 0)); part < Version::PARTS; ++part)
    {
        shrunk[part] = Version::ABSENT;
    }
    return shrunk;
}

} // namespace Util

} // namespace Korvel::Core
