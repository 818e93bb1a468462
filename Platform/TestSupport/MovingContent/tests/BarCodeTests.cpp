// The bar code read back from pictures as a recording leaves them: limited range, scaled, blurred
// at the cell edges; and pictures that show no single code are not read as a number.

#include "Lumetra/Testing/BarCode.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace Lumetra::Testing;

constexpr std::uint8_t LIMITED_BLACK = 16;
constexpr std::uint8_t LIMITED_WHITE = 235;

// The code of `frame` drawn at 640x360, scaled to `width` x `height` (nearest neighbour), in
// limited range, then blurred horizontally and vertically as chroma subsampling and the encoder do.
std::vector<std::uint8_t> Picture(long frame, int width, int height)
{
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(width * height));
    for (int row = 0; row < BarCode::ROWS; ++row)
        for (int column = 0; column < BarCode::BITS; ++column)
        {
            const BarCode::Cell cell = BarCode::CellOf(row, column, 640, 360);
            for (int y = cell.top * height / 360; y < cell.bottom * height / 360; ++y)
                for (int x = cell.left * width / 640; x < cell.right * width / 640; ++x)
                    picture[y * width + x] = BarCode::IsWhite(frame, row, column) ? LIMITED_WHITE : LIMITED_BLACK;
        }
    std::vector<std::uint8_t> blurred = picture;
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x)
            blurred[y * width + x] = static_cast<std::uint8_t>(
                (picture[y * width + x - 1] + picture[y * width + x + 1] + picture[(y - 1) * width + x]
                 + picture[(y + 1) * width + x])
                / 4);
    return blurred;
}

TEST(BarCode, ReadsTheFrameNumberBackAtAnySize)
{
    struct Case
    {
        long frame;
        int width, height;
    };
    for (const Case& c : {Case{0, 640, 360}, Case{1, 640, 360}, Case{BarCode::LIMIT - 1, 640, 360},
                          Case{0x5a5a5, 320, 180}, Case{123456, 1280, 720}, Case{777, 642, 362}})
    {
        const std::vector<std::uint8_t> picture = Picture(c.frame, c.width, c.height);
        EXPECT_EQ(BarCode::Read(picture.data(), c.width, c.height, c.width), c.frame)
            << c.frame << " at " << c.width << "x" << c.height;
    }
}

TEST(BarCode, ReadsThroughAPaddedStride)
{
    const std::vector<std::uint8_t> picture = Picture(4242, 640, 360);
    std::vector<std::uint8_t> padded(704 * 360, 128);
    for (int y = 0; y < 360; ++y)
        std::copy_n(picture.begin() + y * 640, 640, padded.begin() + y * 704);
    EXPECT_EQ(BarCode::Read(padded.data(), 640, 360, 704), 4242);
}

TEST(BarCode, PicturesWithoutOneCodeAreNoNumber)
{
    const std::vector<std::uint8_t> grey(640 * 360, 128);
    EXPECT_EQ(BarCode::Read(grey.data(), 640, 360, 640), std::nullopt) << "no code at all";

    // The top half of one frame over the bottom half of the next: the rows disagree.
    std::vector<std::uint8_t> torn = Picture(0x0f0f0, 640, 360);
    const std::vector<std::uint8_t> next = Picture(0x0f0f1 ^ 0xfffff, 640, 360);
    std::copy(next.begin() + 180 * 640, next.end(), torn.begin() + 180 * 640);
    EXPECT_EQ(BarCode::Read(torn.data(), 640, 360, 640), std::nullopt) << "a torn picture";

    // Two frames blended (a picture between two frames): cells half way between black and white.
    std::vector<std::uint8_t> blended = Picture(1, 640, 360);
    const std::vector<std::uint8_t> other = Picture(2, 640, 360);
    for (std::size_t i = 0; i < blended.size(); ++i)
        blended[i] = static_cast<std::uint8_t>((blended[i] + other[i]) / 2);
    EXPECT_EQ(BarCode::Read(blended.data(), 640, 360, 640), std::nullopt) << "a blend";

    EXPECT_EQ(BarCode::Read(nullptr, 640, 360, 640), std::nullopt);
    EXPECT_EQ(BarCode::Read(grey.data(), 40, 8, 40), std::nullopt) << "too small to hold a code";
}
}
