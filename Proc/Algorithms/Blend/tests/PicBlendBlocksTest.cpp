// The pieces the blend routines are made of, each against its meaning on edge values.

#include <Blend/Blend.h>
#include <Blend/SSEInclude.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

template <class T, size_t n>
std::array<T, n> Lanes(__m128i v)
{
    std::array<T, n> lanes;
    std::memcpy(lanes.data(), &v, 16);
    return lanes;
}

using Bytes = std::vector<unsigned char>;
using Dwords = std::array<uint32_t, 4>;
using Pixels = std::array<unsigned char, 16>;

__m128i Vector(Pixels const& bytes)
{
    return PicBlendDetail::Load(bytes.data());
}

// Sixteen 16-bit weights of a pair as sixteen bytes.
Pixels WeightBytes(XMMPair const& pair)
{
    Pixels bytes;
    const auto low = Lanes<uint16_t, 8>(pair.first);
    const auto high = Lanes<uint16_t, 8>(pair.second);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_LE(low[i], 255);
        EXPECT_LE(high[i], 255);
        bytes[i] = static_cast<unsigned char>(low[i]);
        bytes[8 + i] = static_cast<unsigned char>(high[i]);
    }
    return bytes;
}

const unsigned char kEdgeAlphas[16] = {0, 1, 2, 127, 128, 129, 200, 253, 254, 255, 255, 0, 64, 191, 3, 250};
const unsigned int kBlockOpacities[] = {0, 1, 128, 254, 255};

__m128i OpacityLanes(unsigned int opacity)
{
    return _mm_set1_epi16(static_cast<short>(opacity));
}
}

TEST(PicBlendBlocksTest, ConstantsHoldZeroAndTheQuartersOf65025)
{
    EXPECT_EQ((Lanes<uint32_t, 4>(g_blendZero)), (Dwords{0, 0, 0, 0}));
    float quarter[4], eighth[4];
    std::memcpy(quarter, &g_blendFullSumOver255, 16);
    std::memcpy(eighth, &g_blendHalfFullSumOver255, 16);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quarter[i], 16256.25f);
        EXPECT_EQ(eighth[i], 8128.125f);
    }
}

// Plane alphas weigh one sample each, interleaved ones both samples of their pair; the pointer
// moves past what was read.
TEST(PicBlendBlocksTest, PrepareAlphaScalesByTheOpacityPerSampleOrPair)
{
    for (unsigned int opacity : kBlockOpacities)
    {
        unsigned char const* plane = kEdgeAlphas;
        const Pixels planeWeights = WeightBytes(PrepareAlpha<format_Plane>(plane, OpacityLanes(opacity)));
        EXPECT_EQ(plane, kEdgeAlphas + 16);
        unsigned char const* pairs = kEdgeAlphas;
        const Pixels pairWeights = WeightBytes(PrepareAlpha<format_Pairs>(pairs, OpacityLanes(opacity)));
        EXPECT_EQ(pairs, kEdgeAlphas + 8);
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_EQ(planeWeights[i], opacity * kEdgeAlphas[i] / 255) << opacity << " " << i;
            EXPECT_EQ(pairWeights[i], opacity * kEdgeAlphas[i / 2] / 255) << opacity << " " << i;
        }
    }
}

// Weights of padded pixels: the colour bytes get (opacity x alpha) / 255 or the opacity, the pad
// byte 0, on the side each format puts it.
TEST(PicBlendBlocksTest, AlphaMakersWeighTheColourBytesAndNeverThePad)
{
    // Source pixels carrying alphas 0, 128, 254, 255 in byte 3 (and, shifted, in byte 0).
    const unsigned char alphas[4] = {0, 128, 254, 255};
    Pixels alphaLast{}, alphaFirst{};
    for (int p = 0; p < 4; ++p)
    {
        alphaLast[4 * p + 3] = alphas[p];
        alphaFirst[4 * p] = alphas[p];
        alphaLast[4 * p] = alphaFirst[4 * p + 1] = 77; // colour bytes must not count
    }
    for (unsigned int opacity : kBlockOpacities)
    {
        struct Case
        {
            const char* name;
            Pixels weights;
            int pad;
            bool fromAlpha;
            long advanced;
        };
        unsigned char const* reads[4] = {alphas, alphas, alphas, alphas};
        const __m128i o = OpacityLanes(opacity);
        const Case cases[] = {
            {"plane, pad last", WeightBytes(AlphaMaker<rgb0_PadLastAlphaPlane>(reads[0], o)), 3, true, reads[0] - alphas},
            {"plane, pad first", WeightBytes(AlphaMaker<rgb0_PadFirstAlphaPlane>(reads[1], o)), 0, true, reads[1] - alphas},
            {"opacity, pad last", WeightBytes(AlphaMaker<rgb0_PadLastOpacity>(reads[2], o)), 3, false, reads[2] - alphas},
            {"opacity, pad first", WeightBytes(AlphaMaker<rgb0_PadFirstOpacity>(reads[3], o)), 0, false, reads[3] - alphas},
            {"own alpha last", WeightBytes(AlphaMaker_OA<rgb0A_AlphaLast>(Vector(alphaLast), o)), 3, true, 4},
            {"own alpha first", WeightBytes(AlphaMaker_OA<rgb0A_AlphaFirst>(Vector(alphaFirst), o)), 0, true, 4},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.advanced, c.fromAlpha ? 4 : 0) << c.name;
            for (int i = 0; i < 16; ++i)
            {
                const unsigned int expected = i % 4 == c.pad ? 0 : c.fromAlpha ? opacity * alphas[i / 4] / 255 : opacity;
                EXPECT_EQ(c.weights[i], expected) << c.name << " opacity " << opacity << " byte " << i;
            }
        }
    }
}

// The "over" pieces: weights from both alphas, one colour's quotient, and the pixels put back
// together with the alpha on its side.
TEST(PicBlendBlocksTest, OverPiecesFollowTheirFormulas)
{
    // Destination alphas 0, 128, 255, 255 under source alphas 128, 0, 255, 128.
    const unsigned int da[4] = {0, 128, 255, 255}, sa[4] = {128, 0, 255, 128};
    for (unsigned int opacity : kBlockOpacities)
    {
        for (bool alphaFirst : {false, true})
        {
            Pixels d{}, s{};
            for (int p = 0; p < 4; ++p)
            {
                const int alphaAt = alphaFirst ? 0 : 3, colourAt = alphaFirst ? 1 : 0;
                d[4 * p + alphaAt] = static_cast<unsigned char>(da[p]);
                s[4 * p + alphaAt] = static_cast<unsigned char>(sa[p]);
                for (int k = 0; k < 3; ++k)
                {
                    d[4 * p + colourAt + k] = static_cast<unsigned char>(10 * (k + 1) + p);
                    s[4 * p + colourAt + k] = static_cast<unsigned char>(200 - 50 * k + p);
                }
            }
            __m128i destination = Vector(d), source = Vector(s);
            const XMMPair w = alphaFirst ? PrepareDstSrc<rgbA_AlphaFirst>(destination, source, OpacityLanes(opacity))
                                         : PrepareDstSrc<rgbA_AlphaLast>(destination, source, OpacityLanes(opacity));
            const auto dw = Lanes<uint32_t, 4>(w.first), sw = Lanes<uint32_t, 4>(w.second);
            const auto movedD = Lanes<unsigned char, 16>(destination), movedS = Lanes<unsigned char, 16>(source);
            for (int p = 0; p < 4; ++p)
            {
                const unsigned int v = opacity * sa[p];
                EXPECT_EQ(dw[p], (da[p] * (65025 - v)) >> 2) << opacity << " " << p;
                EXPECT_EQ(sw[p], (v * 255) >> 2) << opacity << " " << p;
                for (int k = 0; k < 3; ++k)
                {
                    EXPECT_EQ(movedD[4 * p + k], 10 * (k + 1) + p) << alphaFirst;
                    EXPECT_EQ(movedS[4 * p + k], 200 - 50 * k + p) << alphaFirst;
                }
            }
            const __m128i sum = _mm_add_epi32(w.first, w.second);
            const __m128i colour0 = _mm_and_si128(destination, _mm_set1_epi32(0xFF));
            const __m128i source0 = _mm_and_si128(source, _mm_set1_epi32(0xFF));
            const auto mixed = Lanes<int32_t, 4>(ColorComponentProcessing(colour0, w.first, source0, w.second,
                                                                          _mm_srli_epi32(sum, 1), _mm_cvtepi32_ps(sum)));
            for (int p = 0; p < 4; ++p)
            {
                const auto total = static_cast<int32_t>(dw[p] + sw[p]);
                if (total == 0)
                    continue;
                const int32_t numerator = static_cast<int32_t>(dw[p]) * (10 + p) +
                                          static_cast<int32_t>(sw[p]) * (200 + p) + (total >> 1);
                EXPECT_EQ(mixed[p], static_cast<int32_t>(static_cast<float>(numerator) / static_cast<float>(total)));
            }
        }
    }
    // Byte 3 of the colours is dropped when the alpha goes there.
    const __m128i alpha = _mm_setr_epi32(0x11, 0x22, 0x33, 0xFF);
    const __m128i colours = _mm_setr_epi32(0x7F030201, 0x00060504, 0x00090807, 0x000C0B0A);
    EXPECT_EQ((Lanes<uint32_t, 4>(RegroupComponens<rgbA_AlphaLast>(alpha, colours))),
              (Dwords{0x11030201, 0x22060504, 0x33090807, 0xFF0C0B0A}));
    EXPECT_EQ((Lanes<uint32_t, 4>(RegroupComponens<rgbA_AlphaFirst>(alpha, _mm_and_si128(colours, _mm_set1_epi32(0xFFFFFF))))),
              (Dwords{0x03020111, 0x06050422, 0x09080733, 0x0C0B0AFF}));
}

namespace
{
// A 4 x 4 planar image with 2 x 2 chroma, every plane filled with one value.
struct Planar
{
    Bytes y, u, v, a;

    Planar(unsigned char luma, unsigned char cb, unsigned char cr, unsigned char alpha)
        : y(16, luma), u(4, cb), v(4, cr), a(16, alpha)
    {
    }
    YUVA Planes() { return YUVA{y.data(), u.data(), v.data(), a.data(), 4, 2, 2, 4}; }
    YUV Colours() { return YUV{y.data(), u.data(), v.data(), 4, 2, 2}; }
};
}

// Chroma sample (1, 1) of 4:2:0 covers luma rows and columns 2..3, of 4:2:2 row 1 columns 2..3;
// each shape takes its own pixels, no others.
TEST(PicBlendBlocksTest, PlanarBlocksTakeTheirShapesPixels)
{
    Planar image(0, 0, 0, 0);
    for (int i = 0; i < 16; ++i)
        image.a[i] = static_cast<unsigned char>(7 * i + 3);
    const auto a = [&](int r, int c) { return static_cast<unsigned int>(image.a[4 * r + c]); };
    struct Case
    {
        int n;
        unsigned char vf, hf;
        unsigned int mean;
        std::vector<int> pixels; // luma indices the block covers
    };
    const Case cases[] = {
        {0, 2, 2, a(2, 2), {10}},
        {1, 2, 2, (a(2, 2) + a(2, 3) + 1) >> 1, {10, 11}},
        {2, 2, 2, (a(2, 2) + a(3, 2) + 1) >> 1, {10, 14}},
        {3, 2, 2, (a(2, 2) + a(2, 3) + a(3, 2) + a(3, 3) + 2) >> 2, {10, 11, 14, 15}},
        {1, 1, 2, (a(1, 2) + a(1, 3) + 1) >> 1, {6, 7}},
    };
    using GetFn = unsigned int (*)(unsigned int, unsigned int, unsigned char, unsigned char, YUVA const&);
    using BlockFn = void (*)(unsigned int, unsigned int, unsigned char, unsigned char, YUVA const&, YUVA const&,
                             unsigned int);
    using OpaqueBlockFn = void (*)(unsigned int, unsigned int, unsigned char, unsigned char, YUVA const&, YUV const&,
                                   unsigned int);
    const GetFn get[] = {GetAlpha<0>, GetAlpha<1>, GetAlpha<2>, GetAlpha<3>};
    const BlockFn block[] = {ProcessYABlock<0>, ProcessYABlock<1>, ProcessYABlock<2>, ProcessYABlock<3>};
    const OpaqueBlockFn opaque[] = {ProcessYABlockDstAlpha<0>, ProcessYABlockDstAlpha<1>, ProcessYABlockDstAlpha<2>,
                                    ProcessYABlockDstAlpha<3>};
    for (const Case& c : cases)
    {
        EXPECT_EQ(get[c.n](1, 1, c.vf, c.hf, image.Planes()), c.mean) << c.n << " vf " << int(c.vf);
        // An opaque source at full opacity replaces exactly the block's pixels.
        for (bool dstAlpha : {false, true})
        {
            Planar dst(10, 20, 30, 0), src(200, 100, 50, 255);
            if (dstAlpha)
                opaque[c.n](1, 1, c.vf, c.hf, dst.Planes(), src.Colours(), 255);
            else
                block[c.n](1, 1, c.vf, c.hf, dst.Planes(), src.Planes(), 255);
            for (int i = 0; i < 16; ++i)
            {
                const bool covered = std::find(c.pixels.begin(), c.pixels.end(), i) != c.pixels.end();
                EXPECT_EQ(dst.y[i], covered ? 200 : 10) << c.n << " pixel " << i << " " << dstAlpha;
                EXPECT_EQ(dst.a[i], covered ? 255 : 0) << c.n << " pixel " << i << " " << dstAlpha;
            }
            EXPECT_EQ(dst.u, Bytes(4, 20));
        }
    }
}

// Chroma weighs by the block's mean alphas: destination alphas 0, 0, 255, 255 average 128, which
// gives the half-over-half result; the origin's alpha alone (0) would show the source unchanged.
TEST(PicBlendBlocksTest, ChromaWeighsByTheBlocksMeanAlphas)
{
    for (bool dstAlpha : {false, true})
    {
        Planar dst(10, 20, 30, 0), src(200, 100, 50, 128);
        dst.a[10] = dst.a[11] = 0;
        dst.a[14] = dst.a[15] = 255;
        if (dstAlpha)
            ProcessUVPixelDstAlpha<3>(1, 1, 2, 2, dst.Planes(), src.Colours(), 128);
        else
            ProcessUVPixel<3>(1, 1, 2, 2, dst.Planes(), src.Planes(), 255);
        EXPECT_EQ(dst.u, (Bytes{20, 20, 20, 73})) << dstAlpha;
        EXPECT_EQ(dst.v, (Bytes{30, 30, 30, 43})) << dstAlpha;
        EXPECT_EQ(dst.y, Bytes(16, 10)) << dstAlpha;
    }
    Planar dst(10, 20, 30, 128), src(200, 100, 50, 128);
    ProcessSingleYAPixel(3, 1, dst.Planes(), src.Planes(), 255);
    EXPECT_EQ(dst.y[13], 137);
    EXPECT_EQ(dst.a[13], 192);
    ProcessSingleYAPixelDstAlpha(0, 2, dst.Planes(), Planar(200, 100, 50, 0).Colours(), 128);
    EXPECT_EQ(dst.y[2], 137);
    EXPECT_EQ(dst.a[2], 192);
}
