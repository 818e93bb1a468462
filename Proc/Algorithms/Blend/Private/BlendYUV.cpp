// Planar YUV compositing over a destination with its own alpha plane (portable only), built from
// the chroma and luma block pieces.

#include "OverOperator.h"

#include <Blend/Blend.h>

#include <cstddef>

using PicBlendDetail::OverWeights;

namespace
{
// Blends a source picture into the destination planes in place, colour and alpha together. Each
// BlendPlaneAlpha entry point gives Composite a rule type and the subsampling factors; Composite
// walks the chroma grid and picks a block shape N per sample. The rule runs a chroma and a luma
// piece, and both reduce to a weights object whose Mix and Alpha yield the new samples. The
// destination alpha plane is the shared state: chroma reads it, luma overwrites it, so direct
// callers of the pieces must keep that order. Opacity must lie in 0..255, since unsigned
// subtractions in the weights would otherwise wrap.
unsigned char& At(unsigned char* plane, unsigned int stride, unsigned int row, unsigned int column)
{
    // Widening before the multiplication keeps the offset of a large plane from wrapping at 32
    // bits where size_t is 64 bits wide.
    return plane[static_cast<size_t>(row) * stride + column];
}

// The weights of an opaque source whose alpha is the opacity.
struct OpaqueWeights
{
    // Weights on a scale of 255 x 255: sum is 255 times the resulting alpha, at most 65025, and is
    // 0 only when opacity and destination alpha are both 0. Opacity 128 over alpha 128 gives 128 x
    // 127 = 16256, 128 x 255 = 32640 and a sum of 48896.
    int32_t destination, source, sum;

    OpaqueWeights(unsigned int opacity, unsigned int destinationAlpha)
        : destination(static_cast<int32_t>(destinationAlpha * (255u - opacity))),
          source(static_cast<int32_t>(opacity * 255u)),
          sum(destination + source)
    {
    }

    // Weighted mean of destination sample t and source sample s. The caller must rule out a zero
    // sum first, as this divides by it.
    unsigned char Mix(unsigned int t, unsigned int s) const
    {
        // Half the sum is added so that the truncation below rounds to nearest. With the weights
        // 16256 and 32640, t = 100 and s = 200 give 8178048 / 48896 = 167.25, hence 167. The
        // numerator peaks at 255 x 65025 + 32512 = 16613887, below 2^24, so its conversion to
        // float is exact.
        const int32_t numerator = static_cast<int32_t>(t) * destination + (sum >> 1) + static_cast<int32_t>(s) * source;
        return static_cast<unsigned char>(static_cast<int32_t>(static_cast<float>(numerator) / static_cast<float>(sum)));
    }

    unsigned char Alpha() const
    {
        // Undoes the factor of 255 and rounds: 48896 / 255 + 0.5 = 192.25 becomes 192.
        return static_cast<unsigned char>(static_cast<int32_t>(static_cast<float>(sum) / 255.0f + 0.5f));
    }
};

// Works with either weights type. The weights hold copies of the old alpha's contribution, so
// writing through the alpha reference cannot disturb them.
template <class Weights>
void MixLuma(Weights const& weights, unsigned char& luma, unsigned char& alpha, unsigned char source)
{
    // With both alphas 0 there is no colour to average and Mix would divide by zero. The pixel is
    // cleared instead, so a fully transparent destination pixel loses its old luma even at opacity
    // 0.
    if (weights.sum == 0)
    {
        luma = alpha = 0;
        return;
    }
    luma = weights.Mix(luma, source);
    alpha = weights.Alpha();
}

// Row and column are chroma coordinates here. Source may be YUV or YUVA, because only its U and V
// planes are read; any source alpha is already in the weights.
template <class Weights, class Source>
void MixChroma(Weights const& weights, unsigned int row, unsigned int column, YUVA const& dst, Source const& src)
{
    unsigned char& u = At(dst.u, dst.uStride, row, column);
    unsigned char& v = At(dst.v, dst.vStride, row, column);
    if (weights.sum == 0)
    {
        u = v = 0;
        return;
    }
    u = weights.Mix(u, At(src.u, src.uStride, row, column));
    v = weights.Mix(v, At(src.v, src.vStride, row, column));
}

// Calls `pixel(lumaRow, lumaColumn)` for each luma pixel of the block, row by row.
template <int N, class Pixel>
void ForEachLumaPixel(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf, Pixel pixel)
{
    const unsigned int top = row * vf;
    const unsigned int left = column * hf;
    pixel(top, left);
    if (N & 1)
        pixel(top, left + 1);
    if (N & 2)
    {
        pixel(top + 1, left);
        if (N & 1)
            pixel(top + 1, left + 1);
    }
}

// The plain routines: the source's alpha plane times the opacity.
struct WithSourceAlpha
{
    using Source = YUVA;

    template <int N>
    static void Block(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf, YUVA const& dst,
                      YUVA const& src, unsigned int opacity)
    {
        ProcessUVPixel<N>(row, column, vf, hf, dst, src, opacity);
        ProcessYABlock<N>(row, column, vf, hf, dst, src, opacity);
    }
};

// The DstAlpha routines: an opaque source whose alpha is the opacity.
struct OpaqueSource
{
    using Source = YUV;

    template <int N>
    static void Block(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf, YUVA const& dst,
                      YUV const& src, unsigned int opacity)
    {
        ProcessUVPixelDstAlpha<N>(row, column, vf, hf, dst, src, opacity);
        ProcessYABlockDstAlpha<N>(row, column, vf, hf, dst, src, opacity);
    }
};

// Chroma sample by chroma sample, row by row; each block is the chroma first, weighted by the
// alphas as they were before its luma is updated, then its luma pixels. A block at an odd right
// or bottom edge shrinks to the pixels inside the image.
template <class Rule>
void Composite(YUVA const& dst, typename Rule::Source const& src, unsigned int width, unsigned int height,
               unsigned char vf, unsigned char hf, unsigned int opacity)
{
    // Rounds up so that an odd last row or column still gets its chroma sample: height 5 with vf 2
    // gives 3 rows, and height 0 gives none.
    const unsigned int chromaRows = (height + vf - 1) / vf;
    const unsigned int chromaColumns = (width + hf - 1) / hf;
    for (unsigned int r = 0; r < chromaRows; ++r)
    {
        // At height 5 the last chroma row, r = 2, would need luma row 5, which is outside, so the
        // block keeps row 4 alone. With vf 1 each luma row has its own chroma row and nothing lies
        // below.
        const bool below = vf == 2 && 2 * r + 1 < height;
        for (unsigned int c = 0; c < chromaColumns; ++c)
        {
            const bool right = hf == 2 && 2 * c + 1 < width;
            // Turns the run-time edge test into the compile-time N. A 4:2:2 layout reaches only
            // shapes 0 and 1, a 4:4:4 layout only shape 0.
            switch ((right ? 1 : 0) | (below ? 2 : 0))
            {
            case 0:
                Rule::template Block<0>(r, c, vf, hf, dst, src, opacity);
                break;
            case 1:
                Rule::template Block<1>(r, c, vf, hf, dst, src, opacity);
                break;
            case 2:
                Rule::template Block<2>(r, c, vf, hf, dst, src, opacity);
                break;
            default:
                Rule::template Block<3>(r, c, vf, hf, dst, src, opacity);
                break;
            }
        }
    }
}
}

template <int N>
unsigned int GetAlpha(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf, YUVA const& image)
{
    unsigned int total = 0;
    ForEachLumaPixel<N>(row, column, vf, hf,
                        [&](unsigned int y, unsigned int x) { total += At(image.a, image.aStride, y, x); });
    // The divisor follows the number of pixels visited. Alphas 0, 0, 0 and 255 give 257 >> 2 = 64;
    // a pair 10 and 11 gives 22 >> 1 = 11.
    if (N == 3)
        return (total + 2) >> 2;
    if (N != 0)
        return (total + 1) >> 1;
    return total;
}

void ProcessSingleYAPixel(unsigned int row, unsigned int column, YUVA const& dst, YUVA const& src,
                          unsigned int opacity)
{
    unsigned char& alpha = At(dst.a, dst.aStride, row, column);
    // The product of opacity and source alpha stays within the 65025 that OverWeights subtracts it
    // from. The old alpha is read while the weights are built, before MixLuma overwrites it.
    MixLuma(OverWeights(opacity * At(src.a, src.aStride, row, column), alpha), At(dst.y, dst.yStride, row, column),
            alpha, At(src.y, src.yStride, row, column));
}

void ProcessSingleYAPixelDstAlpha(unsigned int row, unsigned int column, YUVA const& dst, YUV const& src,
                                  unsigned int opacity)
{
    unsigned char& alpha = At(dst.a, dst.aStride, row, column);
    MixLuma(OpaqueWeights(opacity, alpha), At(dst.y, dst.yStride, row, column), alpha,
            At(src.y, src.yStride, row, column));
}

template <int N>
void ProcessYABlock(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf, YUVA const& dst,
                    YUVA const& src, unsigned int opacity)
{
    ForEachLumaPixel<N>(row, column, vf, hf,
                        [&](unsigned int y, unsigned int x) { ProcessSingleYAPixel(y, x, dst, src, opacity); });
}

template <int N>
void ProcessYABlockDstAlpha(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf,
                            YUVA const& dst, YUV const& src, unsigned int opacity)
{
    ForEachLumaPixel<N>(row, column, vf, hf, [&](unsigned int y, unsigned int x) {
        ProcessSingleYAPixelDstAlpha(y, x, dst, src, opacity);
    });
}

template <int N>
void ProcessUVPixel(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf, YUVA const& dst,
                    YUVA const& src, unsigned int opacity)
{
    // One pair of mean alphas weighs both U and V. At opacity 255, a source mean of 64 over an
    // opaque destination makes the source's share 64 / 255, about a quarter.
    const OverWeights weights(opacity * GetAlpha<N>(row, column, vf, hf, src), GetAlpha<N>(row, column, vf, hf, dst));
    MixChroma(weights, row, column, dst, src);
}

template <int N>
void ProcessUVPixelDstAlpha(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf,
                            YUVA const& dst, YUV const& src, unsigned int opacity)
{
    MixChroma(OpaqueWeights(opacity, GetAlpha<N>(row, column, vf, hf, dst)), row, column, dst, src);
}

// The header only declares these templates, so other translation units link against the instances
// emitted here. A block shape beyond 0..3 would need its own line below.
#define PIC_BLEND_YUV_BLOCKS(N)                                                                                    \
    template unsigned int GetAlpha<N>(unsigned int, unsigned int, unsigned char, unsigned char, YUVA const&);      \
    template void ProcessYABlock<N>(unsigned int, unsigned int, unsigned char, unsigned char, YUVA const&,         \
                                    YUVA const&, unsigned int);                                                    \
    template void ProcessYABlockDstAlpha<N>(unsigned int, unsigned int, unsigned char, unsigned char, YUVA const&, \
                                            YUV const&, unsigned int);                                             \
    template void ProcessUVPixel<N>(unsigned int, unsigned int, unsigned char, unsigned char, YUVA const&,         \
                                    YUVA const&, unsigned int);                                                    \
    template void ProcessUVPixelDstAlpha<N>(unsigned int, unsigned int, unsigned char, unsigned char, YUVA const&, \
                                            YUV const&, unsigned int);
PIC_BLEND_YUV_BLOCKS(0)
PIC_BLEND_YUV_BLOCKS(1)
PIC_BLEND_YUV_BLOCKS(2)
PIC_BLEND_YUV_BLOCKS(3)
#undef PIC_BLEND_YUV_BLOCKS

void BlendPlaneAlpha420_CPP(YUVA const& dst, YUVA const& src, unsigned int width, unsigned int height,
                            unsigned int opacity)
{
    Composite<WithSourceAlpha>(dst, src, width, height, 2, 2, opacity);
}

void BlendPlaneAlpha422_CPP(YUVA const& dst, YUVA const& src, unsigned int width, unsigned int height,
                            unsigned int opacity)
{
    // The vertical factor comes before the horizontal one: chroma is halved across the row but
    // kept for each row.
    Composite<WithSourceAlpha>(dst, src, width, height, 1, 2, opacity);
}

void BlendPlaneAlpha444_CPP(YUVA const& dst, YUVA const& src, unsigned int width, unsigned int height,
                            unsigned int opacity)
{
    // Every block is one pixel, so the mean alpha is that pixel's own and chroma gets the same
    // weights as luma.
    Composite<WithSourceAlpha>(dst, src, width, height, 1, 1, opacity);
}

void BlendPlaneAlpha420DstAlpha_CPP(YUVA const& dst, YUV const& src, unsigned int width, unsigned int height,
                                    unsigned int opacity)
{
    Composite<OpaqueSource>(dst, src, width, height, 2, 2, opacity);
}

void BlendPlaneAlpha422DstAlpha_CPP(YUVA const& dst, YUV const& src, unsigned int width, unsigned int height,
                                    unsigned int opacity)
{
    Composite<OpaqueSource>(dst, src, width, height, 1, 2, opacity);
}

void BlendPlaneAlpha444DstAlpha_CPP(YUVA const& dst, YUV const& src, unsigned int width, unsigned int height,
                                    unsigned int opacity)
{
    Composite<OpaqueSource>(dst, src, width, height, 1, 1, opacity);
}
