// Screen pictures converted to the encoders' YUV a row pair at a time, in bands side by side for
// large pictures, come out byte for byte as from one libyuv call over the whole picture: sizes
// of libyuv's vector width and not, odd widths and heights, padded rows, every colour.

#include "video/FastRgbToYuv.h"

#include <gtest/gtest.h>
#include <libyuv/convert.h>

#include <cstdint>
#include <string>
#include <vector>

using Korvel::Core::Details::ConvertRgbToYuv420Fast;
using Korvel::Core::Details::ConvertRgbToYuv420ThroughLibyuv;
using Korvel::Core::Details::ImageRef;

namespace
{
// Owns the three planes of one YUV 4:2:0 picture. The vectors start as zeros and their rows are
// longer than the picture, so comparing whole vectors also covers the bytes beyond each row's end.
struct Planes
{
    std::vector<std::uint8_t> y, u, v;
    int yStride = 0;
    int chromaStride = 0;

    // Odd sizes need a chroma sample for the last column and row. The extra 24 bytes cover the
    // column: width 5121 gives a stride of 2584 for 2561 samples. The rows come from multiplying
    // by height + 1 before halving: at height 361 that is 343 * 362 / 2, exactly 181 rows of 343
    // bytes.
    Planes(int width, int height)
        : y(static_cast<std::size_t>(width + 16) * height)
        , u(static_cast<std::size_t>(width / 2 + 24) * (height + 1) / 2)
        , v(u.size())
        , yStride(width + 16)
        , chromaStride(width / 2 + 24)
    {
    }

    // The returned image only points into the vectors, so this object must outlive it and the
    // vectors must not be resized meanwhile.
    ImageRef Image(int width, int height)
    {
        ImageRef image;
        image.data[0] = y.data();
        image.data[1] = u.data();
        image.data[2] = v.data();
        image.linesize[0] = yStride;
        image.linesize[1] = chromaStride;
        image.linesize[2] = chromaStride;
        image.width = width;
        image.height = height;
        image.format = AV_PIX_FMT_YUV420P;
        return image;
    }
};

TEST(FastRgbToYuvTest, PictureIsTheSameAsFromOneCallOverTheWholePicture)
{
    struct Size
    {
        int width, height, padding;
    };
    // 1080p and 4K on one band; 5K in bands of an odd number of rows; a width off libyuv's 32 pixels and an odd height;
    // padded rows.
    for (const Size size :
         {Size{1920, 1080, 0}, Size{3840, 2160, 0}, Size{5121, 2882, 8}, Size{638, 361, 0}, Size{1000, 7, 96}})
    {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // The stride is in bytes, four per pixel plus the padding: width 1000 with padding 96
        // gives 4096.
        const int stride = size.width * 4 + size.padding;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * size.height);
        // A fixed seed makes the same picture in every run, so a failure can be repeated. The
        // unsigned arithmetic wraps by definition, and the top byte is taken because the low bits
        // of such a generator repeat after short periods.
        std::uint32_t state = 12345;
        for (std::uint8_t& byte : pixels)
        {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(state >> 24);
        }
        ImageRef source;
        source.data[0] = pixels.data();
        source.linesize[0] = stride;
        source.width = size.width;
        source.height = size.height;
        source.format = AV_PIX_FMT_BGR0;

        Planes expected(size.width, size.height);
        // libyuv names ARGB after the little-endian word, so in memory the bytes are B, G, R, A,
        // which matches BGR0 and BGRA. Zero means success; without that the reference planes would
        // be no measure for the conversion.
        ASSERT_EQ(libyuv::ARGBToI420(pixels.data(), stride, expected.y.data(), expected.yStride, expected.u.data(),
                                     expected.chromaStride, expected.v.data(), expected.chromaStride, size.width,
                                     size.height),
                  0);
        Planes converted(size.width, size.height);
        ASSERT_TRUE(ConvertRgbToYuv420Fast(source, converted.Image(size.width, size.height)));
        // The strides of both objects are equal, so equal vectors mean equal pictures; a byte that
        // only one of the conversions writes past a row's end fails too.
        EXPECT_TRUE(converted.y == expected.y);
        EXPECT_TRUE(converted.u == expected.u);
        EXPECT_TRUE(converted.v == expected.v);
    }
}

// Pictures whose every byte is random (alpha too), or whose pixels are every colour once.
std::vector<std::uint8_t> Pixels(int stride, int height, bool everyColour)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * height);
    // The seed depends on the stride and height, so the cases differ from one another but stay the
    // same from run to run.
    std::uint32_t state = static_cast<std::uint32_t>(stride * 7919 + height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
    {
        state = state * 1664525u + 1013904223u;
        pixels[i] = static_cast<std::uint8_t>(state >> 24);
        // The pixel's index is its colour. Padding bytes are counted as pixels as well, so every
        // colour falls inside the picture only when the rows have no padding.
        const std::uint32_t colour = static_cast<std::uint32_t>(i / 4);
        // The lowest byte of the index goes to blue: pixel 66051, or 0x010203, gets blue 3, green
        // 2 and red 1. The fourth byte stays random, so a result that depended on it would differ
        // from libyuv's.
        if (everyColour && i % 4 < 3)
            pixels[i] = static_cast<std::uint8_t>(colour >> (8 * (i % 4)));
    }
    return pixels;
}

TEST(FastRgbToYuvTest, EverySizeAndColourComesOutAsFromLibyuv)
{
    struct Case
    {
        int width, height, padding;
        AVPixelFormat format;
        bool everyColour;
    };
    // Widths 31, 32, 33, 63, 65 and 97 lie on and around multiples of 32, where whole vectors give
    // way to leftover pixels. The last case has 4096 * 4096 = 2^24 pixels, exactly one for each
    // 24-bit colour, and must keep a padding of 0.
    const Case cases[] = {
        {1, 1, 0, AV_PIX_FMT_BGRA, false},       {2, 2, 0, AV_PIX_FMT_BGR0, false},
        {1, 2, 0, AV_PIX_FMT_BGRA, false},       {2, 1, 12, AV_PIX_FMT_BGR0, false},
        {3, 3, 4, AV_PIX_FMT_BGRA, false},       {31, 5, 0, AV_PIX_FMT_BGR0, false},
        {32, 2, 0, AV_PIX_FMT_BGRA, false},      {33, 9, 60, AV_PIX_FMT_BGR0, false},
        {63, 4, 0, AV_PIX_FMT_BGRA, false},      {65, 7, 4, AV_PIX_FMT_BGRA, false},
        {97, 1, 0, AV_PIX_FMT_BGR0, false},      {1281, 721, 256, AV_PIX_FMT_BGRA, false},
        {1920, 1080, 0, AV_PIX_FMT_BGRA, false}, {4096, 4096, 0, AV_PIX_FMT_BGR0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " padding " + std::to_string(c.padding)
                     + (c.format == AV_PIX_FMT_BGRA ? " BGRA" : " BGR0"));
        const int stride = c.width * 4 + c.padding;
        const std::vector<std::uint8_t> pixels = Pixels(stride, c.height, c.everyColour);
        ImageRef source;
        // ImageRef holds plain pointers, so the const is cast away. The vector itself is const,
        // and both conversions may only read from it.
        source.data[0] = const_cast<std::uint8_t*>(pixels.data());
        source.linesize[0] = stride;
        source.width = c.width;
        source.height = c.height;
        source.format = c.format;

        Planes expected(c.width, c.height);
        ASSERT_EQ(libyuv::ARGBToI420(pixels.data(), stride, expected.y.data(), expected.yStride, expected.u.data(),
                                     expected.chromaStride, expected.v.data(), expected.chromaStride, c.width,
                                     c.height),
                  0);
        // The processor's own path, and the one for processors without AVX2.
        for (const auto convert : {ConvertRgbToYuv420Fast, ConvertRgbToYuv420ThroughLibyuv})
        {
            // Each path gets new, zeroed planes, so the second cannot pass on bytes the first one
            // left behind.
            Planes converted(c.width, c.height);
            ASSERT_TRUE(convert(source, converted.Image(c.width, c.height)));
            EXPECT_TRUE(converted.y == expected.y);
            EXPECT_TRUE(converted.u == expected.u);
            EXPECT_TRUE(converted.v == expected.v);
        }
    }
}
}
