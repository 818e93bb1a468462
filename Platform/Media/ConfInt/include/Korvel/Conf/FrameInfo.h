#pragma once

#include <cstdint>

namespace Korvel::Conf
{
// Size and pixel aspect of a video frame. Exactly 16 bytes without padding: raw frame files
// store it byte for byte. All zero means "no frame".
struct FrameInfo
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t aspectX = 0; // pixel aspect numerator
    std::uint32_t aspectY = 0; // pixel aspect denominator

    bool IsEmpty() const { return width == 0 && height == 0 && aspectX == 0 && aspectY == 0; }
};

static_assert(sizeof(FrameInfo) == 16, "FrameInfo is written as 16 raw bytes");

inline bool operator==(const FrameInfo& a, const FrameInfo& b)
{
    return a.width == b.width && a.height == b.height && a.aspectX == b.aspectX && a.aspectY == b.aspectY;
}

inline bool operator!=(const FrameInfo& a, const FrameInfo& b)
{
    return !(a == b);
}
}
