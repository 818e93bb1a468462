#pragma once

// Four-part version number. A part of -1 is absent ("unspecified"): 10.9 is (10, 9, -1, -1).
// Versions order part by part, an absent part before any present one, so
// (10, 15, 0, 0) >= (10, 9, -1, -1) and (10, 9, 0, 0) > (10, 9, -1, -1).

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace Korvel::Core
{

class Version
{
public:
    static constexpr std::size_t PARTS = 4;
    static constexpr int ABSENT = -1;

    constexpr Version() = default;
    constexpr Version(int major, int minor = ABSENT, int build = ABSENT, int revision = ABSENT)
        : m_parts{major, minor, build, revision}
    {
    }

    constexpr int GetMajor() const { return m_parts[0]; }
    constexpr int GetMinor() const { return m_parts[1]; }
    constexpr int GetBuild() const { return m_parts[2]; }
    constexpr int GetRevision() const { return m_parts[3]; }

    // Part by position 0..3.
    constexpr int operator[](std::size_t index) const { return m_parts[index]; }
    constexpr int& operator[](std::size_t index) { return m_parts[index]; }

    // Number of leading parts that are present (stops at the first absent part).
    std::size_t GetPresentPartCount() const;

    friend bool operator==(const Version& left, const Version& right) { return left.m_parts == right.m_parts; }
    friend bool operator!=(const Version& left, const Version& right) { return left.m_parts != right.m_parts; }
    friend bool operator<(const Version& left, const Version& right) { return left.m_parts < right.m_parts; }
    friend bool operator<=(const Version& left, const Version& right) { return left.m_parts <= right.m_parts; }
    friend bool operator>(const Version& left, const Version& right) { return left.m_parts > right.m_parts; }
    friend bool operator>=(const Version& left, const Version& right) { return left.m_parts >= right.m_parts; }

private:
    std::array<int, PARTS> m_parts{ABSENT, ABSENT, ABSENT, ABSENT};
};

std::ostream& operator<<(std::ostream& stream, const Version& version);

// The version that system-version gates compare with. Linux answers the fixed compatibility
// version 10.15.0.0, so every gate takes its newest branch. Never show it to users.
Version GetSystemVersion();

namespace Util
{

// Reads up to four decimal parts separated by `separator` ("1.2.3" -> (1, 2, 3, -1)).
// Reading stops at the first part that is not a plain non-negative decimal number (or does not
// fit an int); that part and all later ones are absent. Surrounding blanks are ignored.
// An empty separator reads one part.
Version VersionFromString(const std::string& text, const std::string& separator = ".");

// Writes the version with `separator` between parts.
// detail 0: the leading present parts ((1, 0, -1, -1) -> "1.0"; no present part -> "").
// detail 1..4: exactly that many parts, absent ones written as 0 ((1, 2, -1, -1), 4 -> "1.2.0.0").
std::string VersionToString(const Version& version, int detail = 0, const std::string& separator = ".");
std::string VersionToString(const Version& version, const std::string& separator);

// Keeps the first `parts` parts and makes the rest absent: ((1, 2, 3, 4), 1) -> (1, -1, -1, -1).
Version ShrinkVersion(const Version& version, int parts);

} // namespace Util

} // namespace Korvel::Core
