// Planar YUV compositing over a destination with its own alpha plane (portable only).

#include "OverOperator.h"

#include <Blend/Blend.h>

#include <algorithm>

using PicBlendDetail::OverWeights;

namespace
{
unsigned char& At(unsigned char* plane, unsigned int stride, unsigned int row, unsigned int column)
{
    return plane[static_cast<size_t>(row) * stride + column];
}

// Luma pixels covered by one chroma sample, clipped at an odd right or bottom edge.
struct Block
{
    unsigned int top, bottom, left, right;

    unsigned int Count() const { return (bottom - top) * (right - left); }

    // Rounded mean of the plane's samples over the block.
    unsigned int Mean(unsigned char* plane, unsigned int stride) const
    {
        unsigned int total = 0;
        for (unsigned int r = top; r < bottom; ++r)
            for (unsigned int c = left; c < right; ++c)
                total += At(plane, stride, r, c);
        const unsigned int count = Count();
        return count == 4 ? (total + 2) >> 2 : count == 2 ? (total + 1) >> 1 : total;
    }
};

// The source has an alpha plane, scaled by the opacity.
struct WithSourceAlpha
{
    YUVA const& src;
    unsigned int opacity;

    OverWeights Weights(unsigned int sourceAlpha, unsigned int destinationAlpha) const
    {
        return OverWeights(opacity * sourceAlpha, destinationAlpha);
    }
    unsigned int SourceAlpha(Block const& block) const { return block.Mean(src.a, src.aStride); }
    unsigned int SourceAlphaAt(unsigned int row, unsigned int column) const
    {
        return At(src.a, src.aStride, row, column);
    }
};

// The source is opaque: the opacity is its alpha.
struct OpaqueSource
{
    YUV const& src;
    unsigned int opacity;

    struct OpaqueWeights
    {
        int32_t destination, source, sum;
        unsigned char Mix(unsigned int t, unsigned int s) const
        {
            const int32_t numerator = static_cast<int32_t>(t) * destination + (sum >> 1) + static_cast<int32_t>(s) * source;
            return static_cast<unsigned char>(static_cast<int32_t>(static_cast<float>(numerator) / static_cast<float>(sum)));
        }
        unsigned char Alpha() const
        {
            return static_cast<unsigned char>(static_cast<int32_t>(static_cast<float>(sum) / 255.0f + 0.5f));
        }
    };

    OpaqueWeights Weights(unsigned int, unsigned int destinationAlpha) const
    {
        const auto dw = static_cast<int32_t>(destinationAlpha * (255u - opacity));
        const auto sw = static_cast<int32_t>(opacity * 255u);
        return {dw, sw, dw + sw};
    }
    unsigned int SourceAlpha(Block const&) const { return 0; }
    unsigned int SourceAlphaAt(unsigned int, unsigned int) const { return 0; }
};

template <class Source>
void Composite(YUVA const& dst, Source const& source, unsigned int width, unsigned int height,
               unsigned int verticalFactor, unsigned int horizontalFactor)
{
    const auto& src = source.src;
    const unsigned int chromaRows = (height + verticalFactor - 1) / verticalFactor;
    const unsigned int chromaColumns = (width + horizontalFactor - 1) / horizontalFactor;
    for (unsigned int r = 0; r < chromaRows; ++r)
    {
        for (unsigned int c = 0; c < chromaColumns; ++c)
        {
            const Block block{r * verticalFactor, std::min(height, (r + 1) * verticalFactor), c * horizontalFactor,
                              std::min(width, (c + 1) * horizontalFactor)};
            // Chroma first, weighted by the alphas as they were before the block's luma is updated.
            const auto chroma = source.Weights(source.SourceAlpha(block), block.Mean(dst.a, dst.aStride));
            unsigned char& u = At(dst.u, dst.uStride, r, c);
            unsigned char& v = At(dst.v, dst.vStride, r, c);
            if (chroma.sum == 0)
                u = v = 0;
            else
            {
                u = chroma.Mix(u, At(src.u, src.uStride, r, c));
                v = chroma.Mix(v, At(src.v, src.vStride, r, c));
            }
            for (unsigned int y = block.top; y < block.bottom; ++y)
            {
                for (unsigned int x = block.left; x < block.right; ++x)
                {
                    unsigned char& alpha = At(dst.a, dst.aStride, y, x);
                    unsigned char& luma = At(dst.y, dst.yStride, y, x);
                    const auto weights = source.Weights(source.SourceAlphaAt(y, x), alpha);
                    if (weights.sum == 0)
                    {
                        luma = alpha = 0;
                        continue;
                    }
                    luma = weights.Mix(luma, At(src.y, src.yStride, y, x));
                    alpha = weights.Alpha();
                }
            }
        }
    }
}
}

void BlendPlaneAlpha420_CPP(YUVA const& dst, YUVA const& src, unsigned int width, unsigned int height,
                            unsigned int opacity)
{
    Composite(dst, WithSourceAlpha{src, opacity}, width, height, 2, 2);
}

void BlendPlaneAlpha422_CPP(YUVA const& dst, YUVA const& src, unsigned int width, unsigned int height,
                            unsigned int opacity)
{
    Composite(dst, WithSourceAlpha{src, opacity}, width, height, 1, 2);
}

void BlendPlaneAlpha444_CPP(YUVA const& dst, YUVA const& src, unsigned int width, unsigned int height,
                            unsigned int opacity)
{
    Composite(dst, WithSourceAlpha{src, opacity}, width, height, 1, 1);
}

void BlendPlaneAlpha420DstAlpha_CPP(YUVA const& dst, YUV const& src, unsigned int width, unsigned int height,
                                    unsigned int opacity)
{
    Composite(dst, OpaqueSource{src, opacity}, width, height, 2, 2);
}

void BlendPlaneAlpha422DstAlpha_CPP(YUVA const& dst, YUV const& src, unsigned int width, unsigned int height,
                                    unsigned int opacity)
{
    Composite(dst, OpaqueSource{src, opacity}, width, height, 1, 2);
}

void BlendPlaneAlpha444DstAlpha_CPP(YUVA const& dst, YUV const& src, unsigned int width, unsigned int height,
                                    unsigned int opacity)
{
    Composite(dst, OpaqueSource{src, opacity}, width, height, 1, 1);
}
