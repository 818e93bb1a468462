#pragma once

// Empties the outside of an outline drawn on a work plane: every byte 255 that reaches the plane's
// outer ring through 4-neighbours of value 255 becomes 0 (what flood fills from each white run of
// the ring leave), the rest stays.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Korvel::PhotoCore::CoreUtil
{
struct WorkPlane
{
    std::uint8_t* data = nullptr;
    std::size_t stride = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    std::uint8_t* Row(std::uint32_t y) const { return data + stride * y; }
};

// The columns of a row's first and last outline byte; first > last for a row the outline misses.
struct RowSpan
{
    std::uint32_t first = 1;
    std::uint32_t last = 0;
};

// Writes the starting plane: 255 from each row's first to its last outline column and 0 beside
// them (those bytes reach the ring along their row, so they end as 0 anyway). The caller then
// draws the outline's bytes in.
void PrepareWorkPlane(const WorkPlane& plane, const std::vector<RowSpan>& rows);

// Turns to 0 the bytes 255 that reach the ring, given a plane made by PrepareWorkPlane with the
// outline drawn in and the same rows.
void EmptyOutside(const WorkPlane& plane, const std::vector<RowSpan>& rows);
}
