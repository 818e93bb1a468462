#include "Lumetra/Testing/BarCode.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Lumetra::Testing::BarCode
{
bool IsWhite(long frame, int row, int column)
{
    const bool bit = (frame >> (BITS - 1 - column)) & 1;
    return row == 1 ? !bit : bit;
}

Cell CellOf(int row, int column, int width, int height)
{
    return {column * width / BITS, row * height / ROWS, (column + 1) * width / BITS, (row + 1) * height / ROWS};
}

namespace
{
// The mean luma of the middle half of a cell: its edges blur with the encoder and the scaler.
double MiddleMean(const std::uint8_t* luma, int stride, const Cell& cell)
{
    const int insetX = (cell.right - cell.left) / 4;
    const int insetY = (cell.bottom - cell.top) / 4;
    long sum = 0;
    long count = 0;
    for (int y = cell.top + insetY; y < cell.bottom - insetY; ++y)
        for (int x = cell.left + insetX; x < cell.right - insetX; ++x, ++count)
            sum += luma[static_cast<long>(y) * stride + x];
    return count ? static_cast<double>(sum) / count : 0.0;
}
}

std::optional<long> Read(const std::uint8_t* luma, int width, int height, int stride)
{
    if (!luma || width < BITS * 4 || height < ROWS * 4)
        return std::nullopt;
    std::array<std::array<double, BITS>, ROWS> means{};
    double darkest = 255.0;
    double brightest = 0.0;
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < BITS; ++column)
        {
            means[row][column] = MiddleMean(luma, stride, CellOf(row, column, width, height));
            darkest = std::min(darkest, means[row][column]);
            brightest = std::max(brightest, means[row][column]);
        }
    // Black and white of a code lie far apart in either range; anything closer is no code.
    if (brightest - darkest < 96.0)
        return std::nullopt;
    const double threshold = (darkest + brightest) / 2.0;
    const double margin = (brightest - darkest) / 4.0;
    long frame = 0;
    for (int column = 0; column < BITS; ++column)
    {
        const bool bit = means[0][column] > threshold;
        for (int row = 0; row < ROWS; ++row)
        {
            const double mean = means[row][column];
            // A cell between black and white is a blend of two pictures, not a cell of one.
            if (std::abs(mean - threshold) < margin || (mean > threshold) != IsWhite(bit ? 1 : 0, row, BITS - 1))
                return std::nullopt;
        }
        frame = frame << 1 | (bit ? 1 : 0);
    }
    return frame;
}
}
