#include <Blend/Blend.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

const unsigned int kOpacities[] = {0, 1, 128, 254, 255};

using PlaneAlphaFn = void (*)(unsigned char*, int, unsigned char const*, int, unsigned char const*, int, unsigned int,
                              unsigned int, unsigned int);
using PackedFn = void (*)(unsigned char*, int, unsigned char const*, int, unsigned int, unsigned int, unsigned int);
using AccurateFn = void (*)(unsigned char*, int, unsigned char const*, int, unsigned char const*, int,
                            unsigned short const*, int, unsigned int, unsigned int);

// One pixel of a packed 32-bit image over another: the resulting destination bytes.
Bytes Over(PackedFn blend, Bytes dst, Bytes const& src, unsigned int opacity)
{
    blend(dst.data(), 0, src.data(), 0, 1, 1, opacity);
    return dst;
}

YUVA Planes444(std::array<unsigned char, 4>& p)
{
    return YUVA{&p[0], &p[1], &p[2], &p[3], 1, 1, 1, 1};
}

// One pixel of 4:4:4 through the plain routine: destination (Y, U, V, A) after the blend.
std::array<unsigned char, 4> Yuv444(std::array<unsigned char, 4> dst, std::array<unsigned char, 4> src,
                                    unsigned int opacity)
{
    BlendPlaneAlpha444(Planes444(dst), Planes444(src), 1, 1, opacity);
    return dst;
}

std::array<unsigned char, 4> Yuv444DstAlpha(std::array<unsigned char, 4> dst, std::array<unsigned char, 3> src,
                                            unsigned int opacity)
{
    BlendPlaneAlpha444DstAlpha(Planes444(dst), YUV{&src[0], &src[1], &src[2], 1, 1, 1}, 1, 1, opacity);
    return dst;
}

struct Example
{
    std::string name;
    std::function<Bytes()> run;
    Bytes expected;
};

Bytes Of(std::array<unsigned char, 4> const& a)
{
    return Bytes(a.begin(), a.end());
}
}

TEST(PicBlendTest, ExamplesOfTheBlendFamily)
{
    const std::vector<Example> examples{
        {"BlendPlane 200/100 alpha 128", [] { Bytes d{200}; Bytes s{100}; BlendPlane(d.data(), 0, s.data(), 0, 1, 1, 128); return d; }, {149}},
        {"BlendPlane_CPP 200/100 alpha 128", [] { Bytes d{200}; Bytes s{100}; BlendPlane_CPP(d.data(), 0, s.data(), 0, 1, 1, 128); return d; }, {149}},
        {"BlendPlaneAlpha opacity 0 keeps", [] { Bytes d{7, 250}; Bytes s{200, 3}; Bytes a{255, 255}; BlendPlaneAlpha(d.data(), 0, s.data(), 0, a.data(), 0, 2, 1, 0); return d; }, {7, 250}},
        {"BlendPlaneAlpha 255/255 copies", [] { Bytes d{7, 250}; Bytes s{200, 3}; Bytes a{255, 255}; BlendPlaneAlpha(d.data(), 0, s.data(), 0, a.data(), 0, 2, 1, 255); return d; }, {200, 3}},
        {"BlendRGBA32 over opaque", [] { return Over(BlendRGBA32, {10, 20, 30, 255}, {200, 100, 50, 128}, 255); }, {105, 60, 40, 255}},
        {"BlendRGBA32 over transparent", [] { return Over(BlendRGBA32, {10, 20, 30, 0}, {200, 100, 50, 128}, 255); }, {200, 100, 50, 128}},
        {"BlendRGBA32 over half", [] { return Over(BlendRGBA32, {10, 20, 30, 128}, {200, 100, 50, 128}, 255); }, {137, 73, 43, 192}},
        {"BlendRGBA32_CPP over half", [] { return Over(BlendRGBA32_CPP, {10, 20, 30, 128}, {200, 100, 50, 128}, 255); }, {137, 73, 43, 192}},
        {"BlendRGBA32 nothing over nothing", [] { return Over(BlendRGBA32, {10, 20, 30, 0}, {200, 100, 50, 0}, 255); }, {0, 0, 0, 0}},
        {"BlendARGB32 over half", [] { return Over(BlendARGB32, {128, 10, 20, 30}, {128, 200, 100, 50}, 255); }, {192, 137, 73, 43}},
        {"BlendRGB032 no alpha plane copies colours", [] { Bytes d{1, 2, 3, 99}; Bytes s{200, 100, 50, 7}; BlendRGB032(d.data(), 0, s.data(), 0, nullptr, 0, 1, 1, 255); return d; }, {200, 100, 50, 99}},
        {"BlendRGB032_CPP no alpha plane copies colours", [] { Bytes d{1, 2, 3, 99}; Bytes s{200, 100, 50, 7}; BlendRGB032_CPP(d.data(), 0, s.data(), 0, nullptr, 0, 1, 1, 255); return d; }, {200, 100, 50, 99}},
        {"Blend0RGB32 no alpha plane copies colours", [] { Bytes d{99, 1, 2, 3}; Bytes s{7, 200, 100, 50}; Blend0RGB32(d.data(), 0, s.data(), 0, nullptr, 0, 1, 1, 255); return d; }, {99, 200, 100, 50}},
        {"BlendRGB0_A_32 leaves the pad byte", [] { Bytes d{200, 0, 100, 42}; Bytes s{100, 255, 0, 128}; BlendRGB0_A_32(d.data(), 0, s.data(), 0, 1, 1, 255); return d; }, {149, 128, 49, 42}},
        {"Accurate portable 100/0 word 100", [] { Bytes d{0}; Bytes f{100}; Bytes s{0}; unsigned short w = 100; BlendPlaneAlphaAccurate_CPP(d.data(), 0, f.data(), 0, s.data(), 0, &w, 0, 1, 1); return d; }, {61}},
        {"Accurate vector 100/0 word 100", [] { Bytes d{0}; Bytes f{100}; Bytes s{0}; unsigned short w = 100; BlendPlaneAlphaAccurate(d.data(), 0, f.data(), 0, s.data(), 0, &w, 0, 1, 1); return d; }, {60}},
        {"NV width 3 writes 6 bytes", [] { Bytes d{0, 0, 0, 0, 0, 0, 9}; Bytes s{10, 20, 30, 40, 50, 60, 70}; Bytes a{255, 0, 255}; BlendPlaneAlphaNV(d.data(), 0, s.data(), 0, a.data(), 0, 3, 1, 255); return d; }, {10, 20, 0, 0, 50, 60, 9}},
        {"Extract then insert RGBA", [] { Bytes img{1, 2, 3, 4, 5, 6, 7, 8}; Bytes a(2); ExtractAlpha_RGBA(a.data(), 0, img.data(), 0, 2, 1); InsertAlpha_RGBA(img.data(), 0, a.data(), 0, 2, 1); return img; }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"RepackAlpha_RGB greys", [] { Bytes d(6); Bytes a{9, 200}; RepackAlpha_RGB(d.data(), 0, a.data(), 0, 2, 1); return d; }, {9, 9, 9, 200, 200, 200}},
        {"444 over half alpha", [] { return Of(Yuv444({10, 20, 30, 128}, {200, 100, 50, 128}, 255)); }, {137, 73, 43, 192}},
        {"444 over opaque", [] { return Of(Yuv444({10, 20, 30, 255}, {200, 100, 50, 128}, 255)); }, {105, 60, 40, 255}},
        {"444 DstAlpha opacity 128", [] { return Of(Yuv444DstAlpha({10, 20, 30, 128}, {200, 100, 50}, 128)); }, {137, 73, 43, 192}},
        {"444 opacity 0 over alpha 0", [] { return Of(Yuv444({10, 20, 30, 0}, {200, 100, 50, 200}, 0)); }, {0, 0, 0, 0}},
        {"444 opaque source copies", [] { return Of(Yuv444({10, 20, 30, 77}, {200, 100, 50, 255}, 255)); }, {200, 100, 50, 255}},
    };
    for (const Example& example : examples)
        EXPECT_EQ(example.run(), example.expected) << example.name;
}

// A 3 x 3 image in 4:2:0 has four chroma samples (a 2 x 2 block, a vertical pair, a horizontal
// pair, the corner pixel); each is weighted by the destination alphas from before the call.
TEST(PicBlendTest, Yuv420OddSizeWeighsChromaByTheAlphasBeforeTheCall)
{
    for (bool dstAlpha : {false, true})
    {
        Bytes y(9, 10), a(9, 0), u(4, 20), v(4, 30);
        Bytes sy(9, 200), sa(9, 128), su{100, 101, 102, 103}, sv{50, 51, 52, 53};
        const YUVA dst{y.data(), u.data(), v.data(), a.data(), 3, 2, 2, 3};
        if (dstAlpha)
            BlendPlaneAlpha420DstAlpha(dst, YUV{sy.data(), su.data(), sv.data(), 3, 2, 2}, 3, 3, 128);
        else
            BlendPlaneAlpha420(dst, YUVA{sy.data(), su.data(), sv.data(), sa.data(), 3, 2, 2, 3}, 3, 3, 255);
        // Over a transparent destination the source shows as it is; had the block's alphas been
        // updated first, the destination's chroma would show through.
        EXPECT_EQ(u, su) << dstAlpha;
        EXPECT_EQ(v, sv) << dstAlpha;
        EXPECT_EQ(y, Bytes(9, 200)) << dstAlpha;
        EXPECT_EQ(a, Bytes(9, 128)) << dstAlpha;
    }
}

// The vector routines give the portable routines' bytes for every (destination, source, alpha).
TEST(PicBlendTest, VectorEqualsPortableOverAllInputs)
{
    Bytes dst(65536), src(65536), alpha(65536);
    for (unsigned int i = 0; i < 65536; ++i)
    {
        dst[i] = static_cast<unsigned char>(i);
        src[i] = static_cast<unsigned char>(i >> 8);
    }
    struct PlaneCase
    {
        const char* name;
        PlaneAlphaFn portable, vector;
        unsigned int samplesPerAlpha;
    };
    const PlaneCase planes[] = {{"BlendPlaneAlpha", BlendPlaneAlpha_CPP, BlendPlaneAlpha_SSE2, 1},
                                {"BlendPlaneAlphaNV", BlendPlaneAlphaNV_CPP, BlendPlaneAlphaNV_SSE2, 2}};
    for (unsigned int opacity : kOpacities)
    {
        for (unsigned int a = 0; a < 256; ++a)
        {
            std::fill(alpha.begin(), alpha.end(), static_cast<unsigned char>(a));
            for (const PlaneCase& c : planes)
            {
                Bytes viaPortable = dst, viaVector = dst;
                const unsigned int width = 65536 / c.samplesPerAlpha;
                c.portable(viaPortable.data(), 0, src.data(), 0, alpha.data(), 0, width, 1, opacity);
                c.vector(viaVector.data(), 0, src.data(), 0, alpha.data(), 0, width, 1, opacity);
                ASSERT_EQ(viaPortable, viaVector) << c.name << " opacity " << opacity << " alpha " << a;
            }
            Bytes viaPortable = dst, viaVector = dst;
            BlendPlane_CPP(viaPortable.data(), 0, src.data(), 0, 65536, 1, a);
            BlendPlane_SSE2(viaVector.data(), 0, src.data(), 0, 65536, 1, a);
            ASSERT_EQ(viaPortable, viaVector) << "BlendPlane alpha " << a;
        }
    }
}

TEST(PicBlendTest, PackedVectorEqualsPortableOverAllInputs)
{
    if (!BlendHasSSSE3())
        GTEST_SKIP() << "the processor has no SSSE3";
    // Pixel i holds every (destination, source) pair in its colour bytes 0 and 1 (and 1 and 2).
    Bytes dst(4 * 65536), src(4 * 65536), alpha(65536);
    for (unsigned int i = 0; i < 65536; ++i)
    {
        const unsigned char low = static_cast<unsigned char>(i), high = static_cast<unsigned char>(i >> 8);
        const unsigned char d[4] = {low, high, low, static_cast<unsigned char>(i * 7)};
        const unsigned char s[4] = {high, low, high, static_cast<unsigned char>(i * 13)};
        std::copy(d, d + 4, dst.begin() + 4 * i);
        std::copy(s, s + 4, src.begin() + 4 * i);
    }
    struct PaddedCase
    {
        const char* name;
        PlaneAlphaFn portable, vector;
    };
    const PaddedCase padded[] = {{"BlendRGB032", BlendRGB032_CPP, BlendRGB032_SSE2},
                                 {"Blend0RGB32", Blend0RGB32_CPP, Blend0RGB32_SSE2}};
    struct PackedCase
    {
        const char* name;
        PackedFn portable, vector;
        int alphaByte;
    };
    std::vector<PackedCase> bySourceAlpha = {{"BlendRGB0_A_32", BlendRGB0_A_32_CPP, BlendRGB0_A_32_SSE2, 3},
                                             {"Blend0RGB_A_32", Blend0RGB_A_32_CPP, Blend0RGB_A_32_SSE2, 0},
                                             {"BlendRGBA32", BlendRGBA32_CPP, BlendRGBA32_SSE2, 3},
                                             {"BlendARGB32", BlendARGB32_CPP, BlendARGB32_SSE2, 0}};
    if (BlendHasAVX2())
    {
        bySourceAlpha.push_back({"BlendRGB0_A_32_AVX2", BlendRGB0_A_32_CPP, BlendRGB0_A_32_AVX2, 3});
        bySourceAlpha.push_back({"Blend0RGB_A_32_AVX2", Blend0RGB_A_32_CPP, Blend0RGB_A_32_AVX2, 0});
    }
    if (BlendHasSSE41())
    {
        bySourceAlpha.push_back({"BlendRGBA32_SSE41", BlendRGBA32_CPP, BlendRGBA32_SSE41, 3});
        bySourceAlpha.push_back({"BlendARGB32_SSE41", BlendARGB32_CPP, BlendARGB32_SSE41, 0});
    }
    Bytes viaPortable(dst.size()), viaVector(dst.size()), source = src;
    for (unsigned int opacity : kOpacities)
    {
        for (const PaddedCase& c : padded)
        {
            viaPortable = dst;
            viaVector = dst;
            c.portable(viaPortable.data(), 0, src.data(), 0, nullptr, 0, 65536, 1, opacity);
            c.vector(viaVector.data(), 0, src.data(), 0, nullptr, 0, 65536, 1, opacity);
            ASSERT_EQ(viaPortable, viaVector) << c.name << " without alpha plane, opacity " << opacity;
        }
        for (unsigned int a = 0; a < 256; ++a)
        {
            std::fill(alpha.begin(), alpha.end(), static_cast<unsigned char>(a));
            for (const PaddedCase& c : padded)
            {
                viaPortable = dst;
                viaVector = dst;
                c.portable(viaPortable.data(), 0, src.data(), 0, alpha.data(), 1, 65536, 1, opacity);
                c.vector(viaVector.data(), 0, src.data(), 0, alpha.data(), 1, 65536, 1, opacity);
                ASSERT_EQ(viaPortable, viaVector) << c.name << " opacity " << opacity << " alpha " << a;
            }
            // The source's own alpha byte is `a`; for the over operator the destination's alpha
            // byte takes every value across the image.
            for (const PackedCase& c : bySourceAlpha)
            {
                for (unsigned int i = 0; i < 65536; ++i)
                    source[4 * i + c.alphaByte] = static_cast<unsigned char>(a);
                viaPortable = dst;
                viaVector = dst;
                c.portable(viaPortable.data(), 0, source.data(), 0, 65536, 1, opacity);
                c.vector(viaVector.data(), 0, source.data(), 0, 65536, 1, opacity);
                ASSERT_EQ(viaPortable, viaVector) << c.name << " opacity " << opacity << " source alpha " << a;
            }
        }
    }
}

// The vector accurate blend is the floor of the mix; the portable one truncates the signed
// difference, one higher when the second is below the first and the product is not a multiple
// of 255. Both step their alpha rows by alphaStride bytes.
TEST(PicBlendTest, AccurateBlendsAgreeAndStepAlphaRowsInBytes)
{
    Bytes first(65536), second(65536);
    for (unsigned int i = 0; i < 65536; ++i)
    {
        first[i] = static_cast<unsigned char>(i);
        second[i] = static_cast<unsigned char>(i >> 8);
    }
    std::vector<unsigned short> words(65536);
    for (unsigned int w = 0; w < 256; ++w)
    {
        std::fill(words.begin(), words.end(), static_cast<unsigned short>(w));
        Bytes viaPortable(65536), viaVector(65536);
        BlendPlaneAlphaAccurate_CPP(viaPortable.data(), 0, first.data(), 0, second.data(), 0, words.data(), 0, 65536, 1);
        BlendPlaneAlphaAccurate_SSE2(viaVector.data(), 0, first.data(), 0, second.data(), 0, words.data(), 0, 65536, 1);
        for (unsigned int i = 0; i < 65536; ++i)
        {
            const int f = first[i], s = second[i];
            const bool higher = s < f && ((f - s) * static_cast<int>(w)) % 255 != 0;
            ASSERT_EQ(viaPortable[i], viaVector[i] + (higher ? 1 : 0)) << f << " " << s << " " << w;
        }
    }
    // Three rows of 5 pixels; alpha rows 12 bytes apart (6 words), destination in place.
    const unsigned int width = 5, rows = 3;
    const int alphaStride = 12;
    std::vector<unsigned short> alpha(rows * 6 + 64, 0);
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned int x = 0; x < width; ++x)
            alpha[r * 6 + x] = static_cast<unsigned short>(40 * r + 10 * x + 5);
    Bytes background(rows * width, 10), foreground(rows * width, 250);
    Bytes viaPortable = background, viaVector = background;
    BlendPlaneAlphaAccurate_CPP(viaPortable.data(), width, viaPortable.data(), width, foreground.data(), width,
                                alpha.data(), alphaStride, width, rows);
    BlendPlaneAlphaAccurate_SSE2(viaVector.data(), width, viaVector.data(), width, foreground.data(), width,
                                 alpha.data(), alphaStride, width, rows);
    EXPECT_EQ(viaPortable, viaVector);
    EXPECT_EQ(viaPortable[2 * width + 4], 10 + (240 * (80 + 40 + 5)) / 255);
}

// Widths that are no multiple of the vector step: the tail is blended like the rest and nothing
// before or after a row is written.
TEST(PicBlendTest, OddWidthsBlendTheTailAndLeaveGuardBytes)
{
    const unsigned int rows = 3;
    const int guard = 16;
    const unsigned char kGuard = 0x5A;
    struct Case
    {
        const char* name;
        unsigned int width;      // in units of the routine
        unsigned int unitBytes;  // destination bytes per unit
        unsigned int alphaBytes; // alpha bytes per unit
        std::function<void(unsigned char*, int, unsigned char const*, int, unsigned char const*, int, unsigned int)> run;
    };
    using namespace std::placeholders;
    auto plane = [](PlaneAlphaFn f) {
        return [f](unsigned char* d, int ds, unsigned char const* s, int ss, unsigned char const* a, int as,
                   unsigned int w) { f(d, ds, s, ss, a, as, w, rows, 200); };
    };
    auto packed = [](PackedFn f) {
        return [f](unsigned char* d, int ds, unsigned char const* s, int ss, unsigned char const*, int,
                   unsigned int w) { f(d, ds, s, ss, w, rows, 200); };
    };
    std::vector<Case> cases{
        {"BlendPlaneAlpha_SSE2", 17, 1, 1, plane(BlendPlaneAlpha_SSE2)},
        {"BlendPlaneAlpha_CPP", 17, 1, 1, plane(BlendPlaneAlpha_CPP)},
        {"BlendPlaneAlphaNV_SSE2", 9, 2, 1, plane(BlendPlaneAlphaNV_SSE2)},
        {"BlendPlaneAlphaNV_CPP", 9, 2, 1, plane(BlendPlaneAlphaNV_CPP)},
        {"BlendPlane_SSE2", 17, 1, 0,
         [](unsigned char* d, int ds, unsigned char const* s, int ss, unsigned char const*, int, unsigned int w) {
             BlendPlane_SSE2(d, ds, s, ss, w, rows, 77);
         }},
        {"BlendRGB0_A_32_SSE2", 5, 4, 0, packed(BlendRGB0_A_32_SSE2)},
        {"Blend0RGB_A_32_SSE2", 5, 4, 0, packed(Blend0RGB_A_32_SSE2)},
        {"BlendPlaneAlphaAccurate_SSE2", 17, 1, 2,
         [](unsigned char* d, int ds, unsigned char const* s, int ss, unsigned char const* a, int as,
            unsigned int w) {
             BlendPlaneAlphaAccurate_SSE2(d, ds, d, ds, s, ss, reinterpret_cast<unsigned short const*>(a), as, w, rows);
         }},
    };
    if (BlendHasSSSE3())
    {
        cases.push_back({"BlendRGBA32_SSE2", 5, 4, 0, packed(BlendRGBA32_SSE2)});
        cases.push_back({"BlendARGB32_SSE2", 5, 4, 0, packed(BlendARGB32_SSE2)});
        cases.push_back({"BlendRGB032_SSE2", 5, 4, 1, plane(BlendRGB032_SSE2)});
        cases.push_back({"Blend0RGB32_SSE2", 5, 4, 1, plane(Blend0RGB32_SSE2)});
    }
    if (BlendHasAVX2())
    {
        // Two full steps of eight pixels and five pixels more.
        cases.push_back({"BlendRGB0_A_32_AVX2", 21, 4, 0, packed(BlendRGB0_A_32_AVX2)});
        cases.push_back({"Blend0RGB_A_32_AVX2", 21, 4, 0, packed(Blend0RGB_A_32_AVX2)});
    }
    if (BlendHasSSE41())
    {
        cases.push_back({"BlendRGBA32_SSE41", 5, 4, 0, packed(BlendRGBA32_SSE41)});
        cases.push_back({"BlendARGB32_SSE41", 5, 4, 0, packed(BlendARGB32_SSE41)});
    }
    for (const Case& c : cases)
    {
        const unsigned int rowBytes = c.width * c.unitBytes;
        const int stride = static_cast<int>(rowBytes) + 2 * guard;
        Bytes dst(rows * stride, kGuard), src(rows * stride), alpha(rows * stride + 64);
        for (size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<unsigned char>(i * 37 + 11);
        for (size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = static_cast<unsigned char>(i * 53 + 3);
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned int x = 0; x < rowBytes; ++x)
                dst[r * stride + guard + x] = static_cast<unsigned char>(x * 29 + r);
        // The reference: every unit blended alone (width 1), which never has a tail.
        Bytes expected = dst;
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned int x = 0; x < c.width; ++x)
            {
                const size_t at = r * stride + guard + x * c.unitBytes;
                Bytes one(expected.begin() + at, expected.begin() + at + c.unitBytes);
                Bytes oneSrc(src.begin() + at, src.begin() + at + c.unitBytes);
                Bytes oneAlpha(alpha.begin() + r * stride + x * c.alphaBytes,
                               alpha.begin() + r * stride + x * c.alphaBytes + std::max(c.alphaBytes, 1u));
                Bytes scratch(16 * rows, 0), scratchSrc(16 * rows, 0), scratchAlpha(32 * rows, 0);
                for (unsigned int k = 0; k < rows; ++k)
                {
                    std::copy(one.begin(), one.end(), scratch.begin() + 16 * k);
                    std::copy(oneSrc.begin(), oneSrc.end(), scratchSrc.begin() + 16 * k);
                    std::copy(oneAlpha.begin(), oneAlpha.end(), scratchAlpha.begin() + 32 * k);
                }
                c.run(scratch.data(), 16, scratchSrc.data(), 16, scratchAlpha.data(), 32, 1);
                std::copy(scratch.begin(), scratch.begin() + c.unitBytes, expected.begin() + at);
            }
        c.run(dst.data() + guard, stride, src.data() + guard, stride, alpha.data(), stride, c.width);
        EXPECT_EQ(dst, expected) << c.name;
    }
}

// The vector alpha moves write the portable twins' bytes for every width up to two AVX2 steps and
// a tail, over rows with a stride, and touch nothing beyond each row.
TEST(PicBlendTest, VectorAlphaMovesEqualPortable)
{
    using MoveFn = void (*)(unsigned char*, int, unsigned char const*, int, unsigned int, unsigned int);
    struct Case
    {
        const char* name;
        MoveFn portable, vector;
        bool intoPacked; // the destination is the packed image (an inserter)
    };
    std::vector<Case> cases{{"ExtractAlpha_RGBA_SSE2", ExtractAlpha_RGBA_CPP, ExtractAlpha_RGBA_SSE2, false},
                            {"ExtractAlpha_ARGB_SSE2", ExtractAlpha_ARGB_CPP, ExtractAlpha_ARGB_SSE2, false},
                            {"InsertAlpha_RGBA_SSE2", InsertAlpha_RGBA_CPP, InsertAlpha_RGBA_SSE2, true},
                            {"InsertAlpha_ARGB_SSE2", InsertAlpha_CPP, InsertAlpha_ARGB_SSE2, true},
                            {"ExtractAlpha_RGBA", ExtractAlpha_RGBA_CPP, ExtractAlpha_RGBA, false},
                            {"InsertAlpha_ARGB", InsertAlpha_CPP, InsertAlpha_ARGB, true}};
    if (BlendHasAVX2())
    {
        cases.push_back({"ExtractAlpha_RGBA_AVX2", ExtractAlpha_RGBA_CPP, ExtractAlpha_RGBA_AVX2, false});
        cases.push_back({"ExtractAlpha_ARGB_AVX2", ExtractAlpha_ARGB_CPP, ExtractAlpha_ARGB_AVX2, false});
        cases.push_back({"InsertAlpha_RGBA_AVX2", InsertAlpha_RGBA_CPP, InsertAlpha_RGBA_AVX2, true});
        cases.push_back({"InsertAlpha_ARGB_AVX2", InsertAlpha_CPP, InsertAlpha_ARGB_AVX2, true});
    }
    const unsigned int rows = 3;
    for (const Case& c : cases)
        for (unsigned int width = 0; width <= 2 * 32 + 17; ++width)
        {
            const int packedStride = static_cast<int>(width * 4 + 20);
            const int planeStride = static_cast<int>(width + 7);
            const int dstStride = c.intoPacked ? packedStride : planeStride;
            const int srcStride = c.intoPacked ? planeStride : packedStride;
            Bytes src(rows * srcStride), viaPortable(rows * dstStride);
            for (size_t i = 0; i < src.size(); ++i)
                src[i] = static_cast<unsigned char>(i * 37 + 11);
            for (size_t i = 0; i < viaPortable.size(); ++i)
                viaPortable[i] = static_cast<unsigned char>(i * 29 + 5);
            Bytes viaVector = viaPortable;
            c.portable(viaPortable.data(), dstStride, src.data(), srcStride, width, rows);
            c.vector(viaVector.data(), dstStride, src.data(), srcStride, width, rows);
            ASSERT_EQ(viaVector, viaPortable) << c.name << " width " << width;
        }
}
