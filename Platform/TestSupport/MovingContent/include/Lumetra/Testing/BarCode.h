#pragma once

#include <cstdint>
#include <optional>

namespace Lumetra::Testing::BarCode
{
// A frame number drawn as wide black and white cells that survive H.264 in limited range, 4:2:0
// chroma and scaling: BITS columns (the most significant bit on the left) in ROWS rows, the
// middle row the inverse of the outer two, so that both colours are always present and a
// picture torn between two frames or not showing a code is told apart from a number.
constexpr int BITS = 20;
constexpr int ROWS = 3;
constexpr long LIMIT = 1L << BITS;

// Whether the cell at `row`, `column` of the code of `frame` is white.
bool IsWhite(long frame, int row, int column);

// One cell of a code drawn `width` x `height` pixels: [left, right) x [top, bottom).
struct Cell
{
    int left, top, right, bottom;
};
Cell CellOf(int row, int column, int width, int height);

// The frame number a code filling a luma picture shows (8 bit, full or limited range), or
// nothing when the picture shows no valid code.
std::optional<long> Read(const std::uint8_t* luma, int width, int height, int stride);
}
