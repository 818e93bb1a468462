/*
 * Checks the disc at pixels whose distance from the centre is easy to work out by hand, first in
 * plain buffers and then through a QImage. Buffers are prefilled where a test must tell written
 * bytes from untouched ones.
 */
#include "UtilImage/ImageGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
using namespace Korvel::Util::ImageGenerator;

std::array<unsigned char, 4> PixelAt(const std::vector<unsigned char>& buffer, int width, int x, int y)
{
    // Repeats the layout of the fill routine: rows of width * 4 bytes without padding.
    const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 4;
    return {buffer[offset], buffer[offset + 1], buffer[offset + 2], buffer[offset + 3]};
}

TEST(ImageGeneratorTest, CentreHasTheFullColourAndCornersAreTransparent)
{
    const unsigned char color[4] = {10, 20, 30, 255};
    std::vector<unsigned char> buffer(4 * 4 * 4, 0x77);
    FillCircleWithAlphaGradientCubic(buffer.data(), 4, 4, color);

    // The centre of a width of 4 is 2.0, so pixel (2, 2) has r = 0 and keeps the full colour.
    // Pixel (0, 0) lies beyond the radius, and its zeros replace the 0x77 filling.
    EXPECT_EQ((std::array<unsigned char, 4>{10, 20, 30, 255}), PixelAt(buffer, 4, 2, 2));
    EXPECT_EQ((std::array<unsigned char, 4>{0, 0, 0, 0}), PixelAt(buffer, 4, 0, 0));
}

TEST(ImageGeneratorTest, HalfRadiusKeepsSevenEighthsTruncated)
{
    const unsigned char white[4] = {255, 255, 255, 255};
    std::vector<unsigned char> buffer(8 * 8 * 4, 0);
    FillCircleWithAlphaGradientCubic(buffer.data(), 8, 8, white);

    // (6, 4) lies half a radius right of the centre (4, 4): 255 * (1 - 0.125) = 223.125.
    EXPECT_EQ((std::array<unsigned char, 4>{223, 223, 223, 223}), PixelAt(buffer, 8, 6, 4));
}

TEST(ImageGeneratorTest, ColourAlphaScalesEveryChannel)
{
    const unsigned char halfRed[4] = {0, 0, 200, 128};
    std::vector<unsigned char> buffer(4 * 4 * 4, 0);
    FillCircleWithAlphaGradientCubic(buffer.data(), 4, 4, halfRed);

    // Red is 200 * 128 / 255 = 100.39, truncated to 100, while alpha stays 128.
    EXPECT_EQ((std::array<unsigned char, 4>{0, 0, 100, 128}), PixelAt(buffer, 4, 2, 2));
}

TEST(ImageGeneratorTest, EmptySizeLeavesTheBufferAlone)
{
    const unsigned char color[4] = {1, 2, 3, 4};
    std::vector<unsigned char> buffer(16, 0x55);
    // Either dimension being zero must return before a byte is touched.
    FillCircleWithAlphaGradientCubic(buffer.data(), 0, 4, color);
    FillCircleWithAlphaGradientCubic(buffer.data(), 4, 0, color);
    EXPECT_EQ(std::vector<unsigned char>(16, 0x55), buffer);
}

TEST(ImageGeneratorTest, CreatesAPremultipliedImageInQtPixelOrder)
{
    const QImage image = CreateCircleWithAlphaGradientCubic(QSize(4, 4), QColor(30, 20, 10, 255));

    ASSERT_EQ(QImage::Format_ARGB32_Premultiplied, image.format());
    EXPECT_EQ(QSize(4, 4), image.size());
    // QColor takes red first but the buffer stores blue first, so a mix-up would swap 30 and 10.
    // At alpha 255 premultiplying changes nothing, so the values compare directly.
    EXPECT_EQ(qRgba(30, 20, 10, 255), image.pixel(2, 2));
    EXPECT_EQ(0u, image.pixel(0, 0));
}
}
