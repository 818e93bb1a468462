#include "Capture/Screen/BlitImage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using Korvel::Util::BlendBGRA;
using Korvel::Util::BlendBGRAPremult;
using Korvel::Util::BlendBGRAPremultFade;

namespace
{
template <class Rule>
std::array<std::uint8_t, 4> Blend(const Rule& rule, std::array<std::uint8_t, 4> d, std::array<std::uint8_t, 4> s)
{
    rule(d.data(), s.data());
    return d;
}
}

TEST(BlendRules, FullAlphaGivesTheSourceExactlyAndZeroAlphaNothing)
{
    for (int s = 0; s < 256; ++s)
        for (int d : {0, 77, 255})
        {
            const auto source = std::array<std::uint8_t, 4>{std::uint8_t(s), std::uint8_t(255 - s), std::uint8_t(s / 2), 255};
            const auto target = std::array<std::uint8_t, 4>{std::uint8_t(d), std::uint8_t(d), std::uint8_t(d), 42};
            const auto straight = Blend(BlendBGRA(), target, source);
            EXPECT_EQ(straight, (std::array<std::uint8_t, 4>{source[0], source[1], source[2], 42})) << s << " " << d;
            EXPECT_EQ(Blend(BlendBGRAPremult(), target, source), straight);
            EXPECT_EQ(Blend(BlendBGRAPremultFade(256), target, source), straight);

            auto transparent = source;
            transparent[3] = 0;
            for (const auto& result : {Blend(BlendBGRA(), target, transparent), Blend(BlendBGRAPremult(), target, transparent),
                                       Blend(BlendBGRAPremultFade(256), target, transparent)})
                EXPECT_EQ(result, target);
        }
    // Half alpha mixes evenly; the fourth byte stays.
    EXPECT_EQ(Blend(BlendBGRA(), {0, 100, 255, 9}, {255, 100, 0, 128}), (std::array<std::uint8_t, 4>{128, 100, 127, 9}));
}

TEST(BlendRules, FadeFactorOutsideItsRangeIsClamped)
{
    const std::array<std::uint8_t, 4> target{200, 200, 200, 0};
    const std::array<std::uint8_t, 4> caption{100, 100, 100, 150};
    EXPECT_EQ(Blend(BlendBGRAPremultFade(-40), target, caption), Blend(BlendBGRAPremultFade(0), target, caption));
    EXPECT_EQ(Blend(BlendBGRAPremultFade(1000), target, caption), Blend(BlendBGRAPremultFade(256), target, caption));
    const auto half = Blend(BlendBGRAPremultFade(128), target, caption);
    EXPECT_GT(half[0], Blend(BlendBGRAPremultFade(256), target, caption)[0]);
    EXPECT_LE(half[0], 200);
}

namespace
{
// A 6 x 5 frame (rows padded by 2 guard pixels) and a 3 x 3 opaque white source.
struct Canvas
{
    static constexpr int kWidth = 6;
    static constexpr int kHeight = 5;
    static constexpr int kStride = (kWidth + 2) * 4;
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kStride * kHeight + 64, 0);
    std::vector<std::uint8_t> source = std::vector<std::uint8_t>(3 * 3 * 4, 255);

    void Blit(const QRect& dstRect, const QRect& srcRect = QRect(0, 0, 3, 3))
    {
        Korvel::Util::BlitImage<4>(BlendBGRA(), bytes.data(), QSize(kWidth, kHeight), kStride, dstRect, source.data(),
                                   QSize(3, 3), 12, srcRect);
    }

    // The rectangle of frame pixels that were painted, and whether anything outside the frame
    // (guard pixels, the bytes after the last row) changed.
    QRect Painted(bool& outside) const
    {
        QRect painted;
        outside = false;
        for (std::size_t i = 0; i < bytes.size(); ++i)
        {
            if (bytes[i] == 0)
                continue;
            const int row = int(i) / kStride;
            const int column = int(i % kStride) / 4;
            if (row >= kHeight || column >= kWidth)
                outside = true;
            else
                painted |= QRect(column, row, 1, 1);
        }
        return painted;
    }
};
}

TEST(BlitImage, ClipsToTheFrameAndTheSource)
{
    struct Case
    {
        QRect dst;
        QRect src;
        QRect painted;
    };
    const Case cases[] = {
        {QRect(1, 1, 3, 3), QRect(0, 0, 3, 3), QRect(1, 1, 3, 3)},   // inside
        {QRect(-2, -1, 3, 3), QRect(0, 0, 3, 3), QRect(0, 0, 1, 2)}, // negative position
        {QRect(4, 3, 3, 3), QRect(0, 0, 3, 3), QRect(4, 3, 2, 2)},   // past the right and bottom edges
        {QRect(6, 0, 3, 3), QRect(0, 0, 3, 3), QRect()},             // one pixel past the right edge
        {QRect(0, 5, 3, 3), QRect(0, 0, 3, 3), QRect()},             // one pixel past the bottom edge
        {QRect(-3, 0, 3, 3), QRect(0, 0, 3, 3), QRect()},            // just left of the frame
        {QRect(2, 0, 3, 3), QRect(1, 1, 3, 3), QRect(2, 0, 2, 2)},   // source rectangle past its image
        {QRect(0, 0, 3, 3), QRect(-1, 0, 3, 3), QRect(1, 0, 2, 3)},  // source rectangle left of its image
    };
    for (const Case& c : cases)
    {
        Canvas canvas;
        canvas.Blit(c.dst, c.src);
        bool outside = true;
        EXPECT_EQ(canvas.Painted(outside), c.painted) << c.dst.x() << "," << c.dst.y();
        EXPECT_FALSE(outside) << c.dst.x() << "," << c.dst.y();
    }
}
