/*
 * A width and height pair, zero by default, equal only when both sides match.
 */
#pragma once

#include <cstdint>

namespace Korvel::Proc
{
struct Size
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

inline bool operator==(const Size& a, const Size& b)
{
    return a.width == b.width && a.height == b.height;
}

inline bool operator!=(const Size& a, const Size& b)
{
    return !(a == b);
}
}
