// Vector blend routines that need SSE2 only.

#include <Blend/Blend.h>
#include <Blend/SSEInclude.h>

using namespace PicBlendDetail;

namespace
{
// (opacity x alpha) / 255 for 16 alpha bytes, as two vectors of eight 16-bit lanes.
inline void PrepareAlpha(__m128i alphaBytes, __m128i opacity, __m128i& low, __m128i& high)
{
    const __m128i zero = _mm_setzero_si128();
    low = Div255Epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(alphaBytes, zero), opacity));
    high = Div255Epu16(_mm_mullo_epi16(_mm_unpackhi_epi8(alphaBytes, zero), opacity));
}

// Padded destination blended by each source pixel's own alpha (byte 3 or 0), 4 pixels a step:
// the four weights are formed once in 32-bit lanes and spread to the colour bytes of their pixel.
template <int alphaLane>
void BlendBySourceAlphaVector(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                        unsigned int width, unsigned int height, unsigned int opacity)
{
    const __m128i opacityLanes = _mm_set1_epi32(static_cast<int>(opacity));
    const __m128i zero = _mm_setzero_si128();
    ForEachStep(dst, dstStride, src, srcStride, nullptr, 0, width, height, 4, 4, 0,
                [&](unsigned char* d, unsigned char const* s, unsigned char const*) {
                    const __m128i source = Load(s);
                    const __m128i alpha = alphaLane == 3 ? _mm_srli_epi32(source, 24)
                                                         : _mm_and_si128(source, _mm_set1_epi32(0xFF));
                    const __m128i m = Div255Epu16(_mm_mullo_epi16(alpha, opacityLanes));
                    const __m128i spread =
                        alphaLane == 3 ? _mm_or_si128(_mm_or_si128(m, _mm_slli_epi32(m, 8)), _mm_slli_epi32(m, 16))
                                       : _mm_or_si128(_mm_or_si128(_mm_slli_epi32(m, 8), _mm_slli_epi32(m, 16)),
                                                      _mm_slli_epi32(m, 24));
                    Store(d, MixBytes(Load(d), source, _mm_unpacklo_epi8(spread, zero), _mm_unpackhi_epi8(spread, zero)));
                });
}
}

void BlendPlane_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                     unsigned int height, unsigned int alpha)
{
    const __m128i weights = _mm_set1_epi16(static_cast<short>(alpha));
    ForEachStep(dst, dstStride, src, srcStride, nullptr, 0, width, height, 16, 1, 0,
                [&](unsigned char* d, unsigned char const* s, unsigned char const*) {
                    Store(d, MixBytes(Load(d), Load(s), weights, weights));
                });
}

void BlendPlaneAlpha_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                          unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                          unsigned int opacity)
{
    const __m128i opacityLanes = _mm_set1_epi16(static_cast<short>(opacity));
    ForEachStep(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, 16, 1, 1,
                [&](unsigned char* d, unsigned char const* s, unsigned char const* a) {
                    __m128i low, high;
                    PrepareAlpha(Load(a), opacityLanes, low, high);
                    Store(d, MixBytes(Load(d), Load(s), low, high));
                });
}

void BlendPlaneAlphaNV_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                            unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                            unsigned int opacity)
{
    const __m128i opacityLanes = _mm_set1_epi16(static_cast<short>(opacity));
    ForEachStep(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, 8, 2, 1,
                [&](unsigned char* d, unsigned char const* s, unsigned char const* a) {
                    const __m128i eight = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(a));
                    __m128i low, high;
                    PrepareAlpha(_mm_unpacklo_epi8(eight, eight), opacityLanes, low, high);
                    Store(d, MixBytes(Load(d), Load(s), low, high));
                });
}

void BlendPlaneAlphaAccurate_SSE2(unsigned char* dst, int dstStride, unsigned char const* first, int firstStride,
                                  unsigned char const* second, int secondStride, unsigned short const* alpha,
                                  int alphaStride, unsigned int width, unsigned int height)
{
    // The destination doubles as the step's first input: copy the first plane in row by row.
    const __m128i zero = _mm_setzero_si128();
    auto const* alphaRow = reinterpret_cast<unsigned char const*>(alpha);
    for (unsigned int y = 0; y < height; ++y)
    {
        if (dst != first)
            std::memmove(dst, first, width);
        ForEachStep(dst, 0, second, 0, alphaRow, 0, width, 1, 16, 1, 2,
                    [&](unsigned char* d, unsigned char const* s, unsigned char const* a) {
                        const __m128i background = Load(d);
                        const __m128i foreground = Load(s);
                        const __m128i low = MixEpu16(_mm_unpacklo_epi8(background, zero),
                                                     _mm_unpacklo_epi8(foreground, zero), Load(a));
                        const __m128i high = MixEpu16(_mm_unpackhi_epi8(background, zero),
                                                      _mm_unpackhi_epi8(foreground, zero), Load(a + 16));
                        Store(d, _mm_packus_epi16(low, high));
                    });
        dst += dstStride;
        first += firstStride;
        second += secondStride;
        alphaRow += alphaStride;
    }
}

void BlendRGB0_A_32_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                         unsigned int width, unsigned int height, unsigned int opacity)
{
    BlendBySourceAlphaVector<3>(dst, dstStride, src, srcStride, width, height, opacity);
}

void Blend0RGB_A_32_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                         unsigned int width, unsigned int height, unsigned int opacity)
{
    BlendBySourceAlphaVector<0>(dst, dstStride, src, srcStride, width, height, opacity);
}
