#pragma once

#include <algorithm>
#include <cstdint>

namespace Korvel::Proc
{
// A rectangle by its edges: left and top inclusive, right and bottom exclusive.
// left >= right or top >= bottom is empty; Empty() is the start value for growing a bounding box.
struct CropInfo
{
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    std::uint32_t top = 0;
    std::uint32_t bottom = 0;

    // left = top = 0xFFFFFFFF, right = bottom = 0.
    static constexpr CropInfo Empty() { return CropInfo{0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0}; }

    std::uint32_t GetWidth() const { return right > left ? right - left : 0; }
    std::uint32_t GetHeight() const { return bottom > top ? bottom - top : 0; }
    bool IsEmpty() const { return left >= right || top >= bottom; }

    // Grows to contain the pixel (x, y).
    void Apart(std::uint32_t x, std::uint32_t y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    }
    // Grows to contain another rectangle; an empty one changes nothing.
    void Align(const CropInfo& other)
    {
        if (other.IsEmpty())
            return;
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

inline bool operator==(const CropInfo& a, const CropInfo& b)
{
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

inline bool operator!=(const CropInfo& a, const CropInfo& b)
{
    return !(a == b);
}
}
