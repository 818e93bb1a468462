#include "MasksTestSupport.h"

#include <Korvel/PhotoCore/CutOut.h>

#include <gtest/gtest.h>

#include <array>

using namespace MasksTest;
using Korvel::PhotoCore::CoreUtil::CutOut;

namespace
{
// Blue, green, red and alpha of a source pixel of the format.
std::array<int, 4> SourceBgra(const FramePtr& frame, std::uint32_t x, std::uint32_t y)
{
    switch (frame->GetPixelFormat())
    {
    case PIX_FMT_RGB24:
        return {ByteAt(frame, x, y, 2), ByteAt(frame, x, y, 1), ByteAt(frame, x, y, 0), 255};
    case PIX_FMT_BGRA:
        return {ByteAt(frame, x, y, 0), ByteAt(frame, x, y, 1), ByteAt(frame, x, y, 2), ByteAt(frame, x, y, 3)};
    default:
        return {ByteAt(frame, x, y, 0), ByteAt(frame, x, y, 1), ByteAt(frame, x, y, 2), 255};
    }
}
}

// The one-pass cut of each pixel format it takes gives BGRA with the picture's colours, alpha 0
// under the selection and the picture's alpha (or 255) elsewhere; a mask smaller than the picture
// selects nothing beyond its edge, and without a mask nothing is cut. A large picture is cut in
// bands with the same result. Other formats are left to the general road.
TEST(PicCoreMasksCutOut, OnePassCutOfTheEnginesFormats)
{
    InitializeMediaCore();
    for (const PixFmt format : {PIX_FMT_RGB24, PIX_FMT_BGR24, PIX_FMT_BGR0, PIX_FMT_BGRA})
        for (const std::uint32_t width : {37u, 1500u})
        {
            SCOPED_TRACE(std::to_string(int(format)) + " width " + std::to_string(width));
            const std::uint32_t height = width == 37 ? 21 : 800;
            const FramePtr picture = MakeFrame(format, width, height, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
                return static_cast<std::uint8_t>(x * 7 + y * 3 + b * 60);
            });
            const Proc::CropInfo rect{5, 30, 4, 19};
            const FramePtr narrow = RectangleMask(width - 3, height - 2, rect);
            for (const FramePtr& mask : {narrow, FramePtr()})
            {
                const FramePtr cut = CutOut(*picture, mask.get());
                ASSERT_TRUE(cut);
                ASSERT_EQ(cut->GetPixelFormat(), PIX_FMT_BGRA);
                for (std::uint32_t y = 0; y < height; ++y)
                    for (std::uint32_t x = 0; x < width; ++x)
                    {
                        auto expected = SourceBgra(picture, x, y);
                        if (mask && x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
                            expected[3] = 0;
                        const std::array<int, 4> got{ByteAt(cut, x, y, 0), ByteAt(cut, x, y, 1), ByteAt(cut, x, y, 2),
                                                     ByteAt(cut, x, y, 3)};
                        ASSERT_EQ(got, expected) << x << ", " << y;
                    }
            }
        }
    EXPECT_FALSE(CutOut(*MakeFrame(PIX_FMT_RGBA, 8, 6, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 9; }),
                        nullptr));
}
