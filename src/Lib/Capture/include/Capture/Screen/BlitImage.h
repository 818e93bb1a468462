#pragma once

// Drawing small images (cursor, highlight disc, key caption) into captured frames.
// Pixels are 4 bytes, blue, green, red, alpha; the destination's fourth byte is never written
// and source pixels with alpha 0 leave the destination untouched.

#include <QRect>
#include <QSize>

#include <algorithm>
#include <cstdint>

namespace Korvel::Util
{
// Straight (not premultiplied) source alpha. Full alpha gives the source value exactly.
struct BlendBGRA
{
    void operator()(std::uint8_t* d, const std::uint8_t* s) const
    {
        const unsigned a = s[3];
        if (a == 0)
            return;
        for (int i = 0; i < 3; ++i)
            d[i] = static_cast<std::uint8_t>((s[i] * a + d[i] * (255u - a)) / 255u);
    }
};

// Premultiplied source.
struct BlendBGRAPremult
{
    void operator()(std::uint8_t* d, const std::uint8_t* s) const
    {
        const unsigned a = s[3];
        if (a == 0)
            return;
        for (int i = 0; i < 3; ++i)
            d[i] = static_cast<std::uint8_t>(std::min(255u, s[i] + ((d[i] * (255u - a)) >> 8)));
    }
};

// Premultiplied source shown with an opacity of fade / 256 (fade is kept within 0 ... 256).
struct BlendBGRAPremultFade
{
    explicit BlendBGRAPremultFade(int fadeFactor) : fade(static_cast<unsigned>(std::clamp(fadeFactor, 0, 256))) {}

    void operator()(std::uint8_t* d, const std::uint8_t* s) const
    {
        const unsigned a = s[3];
        if (a == 0)
            return;
        const unsigned faded = (a * fade) >> 8;
        for (int i = 0; i < 3; ++i)
            d[i] = static_cast<std::uint8_t>(std::min(255u, (s[i] * fade + d[i] * (255u - faded)) >> 8));
    }

    unsigned fade;
};

// Blends srcRect of src onto dstRect of dst, pixel by pixel with `blend`. Both rectangles are
// clipped to their images (negative positions and rectangles reaching past an edge are fine);
// only the part inside both is touched. Strides are bytes per row.
template <int BytesPerPixel, class Blend>
void BlitImage(const Blend& blend, std::uint8_t* dst, const QSize& dstSize, int dstStride, const QRect& dstRect,
               const std::uint8_t* src, const QSize& srcSize, int srcStride, const QRect& srcRect)
{
    if (!dst || !src)
        return;
    // Windows in coordinates relative to each rectangle's top-left corner.
    const long long dstLeft = dstRect.left();
    const long long dstTop = dstRect.top();
    const long long srcLeft = srcRect.left();
    const long long srcTop = srcRect.top();
    const long long left = std::max({0LL, -dstLeft, -srcLeft});
    const long long top = std::max({0LL, -dstTop, -srcTop});
    const long long right = std::min({static_cast<long long>(dstRect.width()) - 1,
                                      static_cast<long long>(srcRect.width()) - 1,
                                      static_cast<long long>(dstSize.width()) - dstLeft - 1,
                                      static_cast<long long>(srcSize.width()) - srcLeft - 1});
    const long long bottom = std::min({static_cast<long long>(dstRect.height()) - 1,
                                       static_cast<long long>(srcRect.height()) - 1,
                                       static_cast<long long>(dstSize.height()) - dstTop - 1,
                                       static_cast<long long>(srcSize.height()) - srcTop - 1});
    if (right < left || bottom < top)
        return;

    std::uint8_t* dstRow = dst + (top + dstTop) * dstStride + (left + dstLeft) * BytesPerPixel;
    const std::uint8_t* srcRow = src + (top + srcTop) * srcStride + (left + srcLeft) * BytesPerPixel;
    const long long columns = right - left + 1;
    for (long long row = top; row <= bottom; ++row)
    {
        std::uint8_t* d = dstRow;
        const std::uint8_t* s = srcRow;
        for (long long column = 0; column < columns; ++column)
        {
            blend(d, s);
            d += BytesPerPixel;
            s += BytesPerPixel;
        }
        dstRow += dstStride;
        srcRow += srcStride;
    }
}
}
