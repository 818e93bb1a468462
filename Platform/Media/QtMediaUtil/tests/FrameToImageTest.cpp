#include "FrameTestHelpers.h"

#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Util/ImageUtils.h>

#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
using Korvel::PixFmt;
using Korvel::Proc::DataVideoFF;
using Korvel::Util::ImageUtils;
using namespace Korvel::Util::Testing;

constexpr std::uint32_t WIDTH = 5;
constexpr std::uint32_t HEIGHT = 3;

// A frame of a packed format whose byte i of pixel (x, y) is a value unique to x, y and i.
boost::intrusive_ptr<DataVideoFF> PackedFrame(PixFmt format, unsigned pixelBytes)
{
    auto frame = DataVideoFF::Create(format, Info(WIDTH, HEIGHT));
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
        for (std::uint32_t x = 0; x < WIDTH; ++x)
            for (unsigned i = 0; i < pixelBytes; ++i)
                frame->GetPlane(0).GetOffsetPtr(x, y)[i] = static_cast<std::uint8_t>(y * 60 + x * 11 + i * 3 + 1);
    return frame;
}

std::uint8_t PackedByte(std::uint32_t x, std::uint32_t y, unsigned i)
{
    return static_cast<std::uint8_t>(y * 60 + x * 11 + i * 3 + 1);
}

struct DirectCase
{
    const char* name;
    PixFmt format;
    QImage::Format imageFormat;
    unsigned pixelBytes;
};

TEST(FrameToImageTest, FormatsQtHoldsAreCopiedByteForByte)
{
    const DirectCase cases[] = {
        {"BGRA", Korvel::PIX_FMT_BGRA, QImage::Format_ARGB32, 4},
        {"RGBA", Korvel::PIX_FMT_RGBA, QImage::Format_RGBA8888, 4},
        {"RGB24", Korvel::PIX_FMT_RGB24, QImage::Format_RGB888, 3},
        {"GRAY8", Korvel::PIX_FMT_GRAY8, QImage::Format_Grayscale8, 1},
        {"BGR0", Korvel::PIX_FMT_BGR0, QImage::Format_RGB32, 4},
    };
    for (const DirectCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QImage image = ImageUtils().FrameToImage(PackedFrame(c.format, c.pixelBytes));

        ASSERT_EQ(image.format(), c.imageFormat);
        ASSERT_EQ(image.size(), QSize(WIDTH, HEIGHT));
        for (std::uint32_t y = 0; y < HEIGHT; ++y)
            for (std::uint32_t x = 0; x < WIDTH; ++x)
                for (unsigned i = 0; i < c.pixelBytes; ++i)
                {
                    // Format_RGB32 requires an opaque fourth byte.
                    const std::uint8_t expected = c.format == Korvel::PIX_FMT_BGR0 && i == 3 ? 0xff : PackedByte(x, y, i);
                    ASSERT_EQ(image.constScanLine(y)[x * c.pixelBytes + i], expected) << x << ", " << y << ", " << i;
                }
    }
}

struct ReorderCase
{
    const char* name;
    PixFmt format;
    unsigned pixelBytes;
    int blue, green, red, alpha; // byte positions; alpha -1: none
};

TEST(FrameToImageTest, OtherPackedFormatsBecomeArgb32WithTheirAlphaOrOpaque)
{
    const ReorderCase cases[] = {
        {"ARGB", Korvel::PIX_FMT_ARGB, 4, 3, 2, 1, 0}, {"ABGR", Korvel::PIX_FMT_ABGR, 4, 1, 2, 3, 0},
        {"RGB0", Korvel::PIX_FMT_RGB0, 4, 2, 1, 0, -1}, {"0RGB", Korvel::PIX_FMT_0RGB, 4, 3, 2, 1, -1},
        {"0BGR", Korvel::PIX_FMT_0BGR, 4, 1, 2, 3, -1}, {"BGR24", Korvel::PIX_FMT_BGR24, 3, 0, 1, 2, -1},
    };
    for (const ReorderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QImage image = ImageUtils().FrameToImage(PackedFrame(c.format, c.pixelBytes));

        ASSERT_EQ(image.format(), QImage::Format_ARGB32);
        for (std::uint32_t y = 0; y < HEIGHT; ++y)
            for (std::uint32_t x = 0; x < WIDTH; ++x)
            {
                const QRgb expected = qRgba(PackedByte(x, y, c.red), PackedByte(x, y, c.green), PackedByte(x, y, c.blue),
                                            c.alpha < 0 ? 255 : PackedByte(x, y, c.alpha));
                ASSERT_EQ(image.pixel(x, y), expected) << x << ", " << y;
            }
    }
}

// Fills every byte of each plane with the plane's value.
boost::intrusive_ptr<DataVideoFF> UniformFrame(PixFmt format, std::vector<std::uint8_t> planeValues)
{
    auto frame = DataVideoFF::Create(format, Info(WIDTH, HEIGHT));
    for (unsigned p = 0; p < planeValues.size(); ++p)
    {
        const auto plane = frame->GetPlane(p);
        for (std::uint32_t row = 0; row < plane.GetRowCount(); ++row)
            std::fill(plane.GetRow(row), plane.GetRow(row) + plane.GetRowWidth(), planeValues[p]);
    }
    return frame;
}

struct ScaledCase
{
    const char* name;
    boost::intrusive_ptr<DataVideoFF> frame;
    QRgb expected;
};

void ExpectUniform(const QImage& image, QRgb expected)
{
    ASSERT_EQ(image.format(), QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(WIDTH, HEIGHT));
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
        for (std::uint32_t x = 0; x < WIDTH; ++x)
        {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_EQ(qAlpha(pixel), 255);
            ASSERT_LE(std::abs(qRed(pixel) - qRed(expected)), 3) << x << ", " << y;
            ASSERT_LE(std::abs(qGreen(pixel) - qGreen(expected)), 3) << x << ", " << y;
            ASSERT_LE(std::abs(qBlue(pixel) - qBlue(expected)), 3) << x << ", " << y;
        }
}

TEST(FrameToImageTest, YuvAndPlanarFormatsAreConvertedAtOddSizes)
{
    // Y 81, U 90, V 240 is pure red in limited-range BT.601; Y 76, U 85, V 255 in full range.
    const ScaledCase cases[] = {
        {"YUV420P", UniformFrame(Korvel::PIX_FMT_YUV420P, {81, 90, 240}), qRgb(255, 0, 0)},
        {"YUVJ420P", UniformFrame(Korvel::PIX_FMT_YUVJ420P, {76, 85, 255}), qRgb(254, 0, 0)},
        {"NV12", [] {
             auto frame = UniformFrame(Korvel::PIX_FMT_NV12, {81, 0});
             const auto chroma = frame->GetPlane(1);
             for (std::uint32_t row = 0; row < chroma.GetRowCount(); ++row)
                 for (std::uint32_t i = 0; i + 1 < chroma.GetRowWidth(); i += 2)
                 {
                     chroma.GetRow(row)[i] = 90;
                     chroma.GetRow(row)[i + 1] = 240;
                 }
             return frame;
         }(),
         qRgb(255, 0, 0)},
        {"GBRP", UniformFrame(Korvel::PIX_FMT_GBRP, {20, 30, 10}), qRgb(10, 20, 30)},
    };
    for (const ScaledCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectUniform(ImageUtils().FrameToImage(c.frame), c.expected);
    }
}

TEST(FrameToImageTest, Yuv420PicturesGetTheColoursOfTheLimitedRangeBt601Matrix)
{
    // Brightness and both colour differences change across the picture; each pixel must get the
    // colour of its own brightness and of the colour differences of its 2x2 block.
    constexpr std::uint32_t width = 66;
    constexpr std::uint32_t height = 40;
    auto frame = DataVideoFF::Create(Korvel::PIX_FMT_YUV420P, Info(width, height));
    auto luma = [](std::uint32_t x, std::uint32_t y) { return static_cast<int>(20 + x * 2 + y); };
    auto blue = [](std::uint32_t cx, std::uint32_t cy) { return static_cast<int>(60 + cx * 4 + cy); };
    auto red = [](std::uint32_t cx, std::uint32_t cy) { return static_cast<int>(200 - cx * 2 - cy * 3); };
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            frame->GetPlane(0).GetRow(y)[x] = static_cast<std::uint8_t>(luma(x, y));
    for (std::uint32_t cy = 0; cy < (height + 1) / 2; ++cy)
        for (std::uint32_t cx = 0; cx < (width + 1) / 2; ++cx)
        {
            frame->GetPlane(1).GetRow(cy)[cx] = static_cast<std::uint8_t>(blue(cx, cy));
            frame->GetPlane(2).GetRow(cy)[cx] = static_cast<std::uint8_t>(red(cx, cy));
        }
    const QImage image = ImageUtils().FrameToImage(frame);
    ASSERT_EQ(image.size(), QSize(width, height));
    auto clamp = [](double value) { return std::min(255, std::max(0, static_cast<int>(value + 0.5))); };
    int worst = 0;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
        {
            const double l = 1.164 * (luma(x, y) - 16);
            const double u = blue(x / 2, y / 2) - 128;
            const double v = red(x / 2, y / 2) - 128;
            const QRgb pixel = image.pixel(static_cast<int>(x), static_cast<int>(y));
            ASSERT_EQ(qAlpha(pixel), 255);
            worst = std::max({worst, std::abs(qRed(pixel) - clamp(l + 1.596 * v)),
                              std::abs(qGreen(pixel) - clamp(l - 0.813 * v - 0.391 * u)),
                              std::abs(qBlue(pixel) - clamp(l + 2.018 * u))});
        }
    // The colour differences may be blended across neighbouring blocks, by a few steps here.
    EXPECT_LE(worst, 6);
}

TEST(FrameToImageTest, CroppedFrameGivesOnlyTheCroppedPixels)
{
    auto frame = DataVideoFF::Create(Korvel::PIX_FMT_BGRA, Info(8, 6));
    for (std::uint32_t y = 0; y < 6; ++y)
        for (std::uint32_t x = 0; x < 8; ++x)
        {
            const QRgb colour = PatternColour(x, y);
            std::uint8_t* p = frame->GetPlane(0).GetOffsetPtr(x, y);
            p[0] = qBlue(colour);
            p[1] = qGreen(colour);
            p[2] = qRed(colour);
            p[3] = qAlpha(colour);
        }
    frame->Crop(3, 2, 4, 3);

    const QImage image = ImageUtils().FrameToImage(frame);

    ASSERT_EQ(image.size(), QSize(4, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(image.pixel(x, y), PatternColour(x + 3, y + 2)) << x << ", " << y;
}

TEST(FrameToImageTest, ImageOwnsItsPixels)
{
    auto frame = PackedFrame(Korvel::PIX_FMT_BGRA, 4);
    const QImage image = ImageUtils().FrameToImage(frame);
    const QRgb before = image.pixel(0, 0);

    frame->GetPlane(0).GetOffsetPtr(0, 0)[0] ^= 0xff;
    frame.reset();

    EXPECT_EQ(image.pixel(0, 0), before);
}

TEST(FrameToImageTest, NullFrameGivesNullPictures)
{
    EXPECT_TRUE(ImageUtils().FrameToImage(nullptr).isNull());
    EXPECT_TRUE(ImageUtils().FrameToPixmap(nullptr).isNull());
}

TEST(FrameToPixmapTest, PixmapHasTheFrameSizeAndColours)
{
    const auto frame = PackedFrame(Korvel::PIX_FMT_BGR0, 4);

    const QPixmap pixmap = ImageUtils().FrameToPixmap(frame);

    ASSERT_EQ(pixmap.size(), QSize(WIDTH, HEIGHT));
    const QImage back = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back, ImageUtils().FrameToImage(frame));
}
}
