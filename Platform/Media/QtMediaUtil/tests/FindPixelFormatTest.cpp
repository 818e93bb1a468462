#include <Korvel/Util/FindPixelFormat.h>

#include <gtest/gtest.h>

namespace
{
TEST(FindPixelFormatTest, FormatsWithTheSameBytesAndNoneForTheRest)
{
    const std::pair<QImage::Format, int> table[] = {
        {QImage::Format_RGB888, 2},
        {QImage::Format_BGR888, 3},
        {QImage::Format_Grayscale8, 8},
        {QImage::Format_ARGB32, 28},
        {QImage::Format_RGB32, 123},
        {QImage::Format_RGBA8888, 26},
        {QImage::Format_RGBX8888, 121},
        {QImage::Format_ARGB32_Premultiplied, -1},
        {QImage::Format_RGBA8888_Premultiplied, -1},
        {QImage::Format_Indexed8, -1},
        {QImage::Format_RGB16, -1},
        {QImage::Format_Invalid, -1},
    };
    for (const auto& [format, expected] : table)
        EXPECT_EQ(static_cast<int>(Korvel::Util::FindPixelFormat(format)), expected) << "QImage format " << format;
}
}
