// Vector blend routines that need SSE2 only.

#include <Blend/Blend.h>
#include <Blend/SSEInclude.h>

using namespace PicBlendDetail;

// Blends planes and packed pixels 16 bytes at a time and moves alpha bytes between planes and
// packed pixels. The blends hand ForEachStep a lambda that loads one step, builds 16-bit weights
// and stores the mixed bytes; the extract and insert routines run their own loops of sixteen
// pixels and give the rest of a row to the portable functions. The AVX2 routines in turn call
// several functions here for their own row tails, so these must cope with a single short row and
// strides of 0.
const __m128i g_blendZero = _mm_setzero_si128();
const __m128 g_blendFullSumOver255 = _mm_set1_ps(65025.0f / 4.0f);
const __m128 g_blendHalfFullSumOver255 = _mm_set1_ps(65025.0f / 8.0f);

namespace
{
// Padded destination blended by each source pixel's own alpha, 4 pixels a step.
template <rgb_0A_Formats format>
void BlendBySourceAlphaVector(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                              unsigned int width, unsigned int height, unsigned int opacity)
{
    // Opacity is repeated in eight 16-bit lanes, the width the weights are computed in; 0..255
    // fits a short without change.
    const __m128i opacityLanes = _mm_set1_epi16(static_cast<short>(opacity));
    // Four pixels of 4 bytes fill one 16-byte register. There is no alpha row, hence the null
    // pointer and the zero alpha stride and size.
    ForEachStep(dst, dstStride, src, srcStride, nullptr, 0, width, height, 4, 4, 0,
                [&](unsigned char* d, unsigned char const* s, unsigned char const*) {
                    // Loaded once, because the same pixels supply both the weights and the
                    // colours.
                    const __m128i source = Load(s);
                    // Sixteen bytes need sixteen 16-bit weights, which is two registers, so the
                    // weights come as a pair.
                    const XMMPair weights = AlphaMaker_OA<format>(source, opacityLanes);
                    Store(d, MixBytes(Load(d), source, weights.first, weights.second));
                });
}

// A plane or an interleaved plane blended by its alpha row times the opacity.
template <formats format>
void BlendByAlphaRowVector(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                           unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                           unsigned int opacity)
{
    const __m128i opacityLanes = _mm_set1_epi16(static_cast<short>(opacity));
    // Either layout fills a 16-byte step: 16 single samples, or 8 pairs of 2 bytes. The number of
    // alpha values a step uses therefore halves for pairs, and the two constants must change
    // together.
    const unsigned int unitsPerStep = format == format_Plane ? 16 : 8;
    const unsigned int bytesPerUnit = format == format_Plane ? 1 : 2;
    ForEachStep(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, unitsPerStep, bytesPerUnit, 1,
                [&](unsigned char* d, unsigned char const* s, unsigned char const* a) {
                    const XMMPair weights = PrepareAlpha<format>(a, opacityLanes);
                    Store(d, MixBytes(Load(d), Load(s), weights.first, weights.second));
                });
}
}

void BlendPlane_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                     unsigned int height, unsigned int alpha)
{
    // A constant weight needs no work per step; the same register serves both halves of the 16
    // bytes.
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
    BlendByAlphaRowVector<format_Plane>(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}

void BlendPlaneAlphaNV_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                            unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                            unsigned int opacity)
{
    BlendByAlphaRowVector<format_Pairs>(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}

// Blends with 16-bit alpha values and a separate output. When dst differs from first, second must
// not share memory with dst, because the row copy overwrites dst before second is read.
void BlendPlaneAlphaAccurate_SSE2(unsigned char* dst, int dstStride, unsigned char const* first, int firstStride,
                                  unsigned char const* second, int secondStride, unsigned short const* alpha,
                                  int alphaStride, unsigned int width, unsigned int height)
{
    // The destination doubles as the step's first input: copy the first plane in row by row.
    const __m128i zero = _mm_setzero_si128();
    // Kept as a byte pointer because alphaStride counts bytes.
    auto const* alphaRow = reinterpret_cast<unsigned char const*>(alpha);
    for (unsigned int y = 0; y < height; ++y)
    {
        // The copy is skipped when blending in place; memmove also allows rows that overlap in
        // part.
        if (dst != first)
            std::memmove(dst, first, width);
        // Called for one row at a time with strides of 0, since the copy above has to precede each
        // row's blend; the outer loop moves the pointers. An alpha value takes 2 bytes, so a step
        // of 16 samples uses 32 alpha bytes.
        ForEachStep(dst, 0, second, 0, alphaRow, 0, width, 1, 16, 1, 2,
                    [&](unsigned char* d, unsigned char const* s, unsigned char const* a) {
                        const __m128i background = Load(d);
                        const __m128i foreground = Load(s);
                        // Interleaving with zero widens the first eight bytes to 16-bit lanes,
                        // matching the eight 16-bit alphas at a; the other eight samples use the
                        // alphas from a + 16.
                        const __m128i low = MixEpu16(_mm_unpacklo_epi8(background, zero),
                                                     _mm_unpacklo_epi8(foreground, zero), Load(a));
                        const __m128i high = MixEpu16(_mm_unpackhi_epi8(background, zero),
                                                      _mm_unpackhi_epi8(foreground, zero), Load(a + 16));
                        // Packs both halves back to bytes in their original order, clamping to
                        // 0..255.
                        Store(d, _mm_packus_epi16(low, high));
                    });
        dst += dstStride;
        first += firstStride;
        second += secondStride;
        alphaRow += alphaStride;
    }
}

// Also finishes rows for BlendRGB0_A_32_AVX2, which passes 1 to 7 pixels with a height of 1, so
// widths below one step must work.
void BlendRGB0_A_32_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                         unsigned int width, unsigned int height, unsigned int opacity)
{
    BlendBySourceAlphaVector<rgb0A_AlphaLast>(dst, dstStride, src, srcStride, width, height, opacity);
}

void Blend0RGB_A_32_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                         unsigned int width, unsigned int height, unsigned int opacity)
{
    BlendBySourceAlphaVector<rgb0A_AlphaFirst>(dst, dstStride, src, srcStride, width, height, opacity);
}

namespace
{
// The alpha byte (3 or 0) of four packed pixels, each in the low byte of its 32-bit lane.
template <int alphaByte>
inline __m128i AlphaInLowBytes(__m128i pixels)
{
    // Turns the byte position into the matching format constant, so the templates below need just
    // the number 3 or 0.
    return AlphaOfPixels<alphaByte == 3 ? rgbA_AlphaLast : rgbA_AlphaFirst>(pixels);
}

// Sixteen pixels a step; the last pixels of a row go through the portable twin.
template <int alphaByte>
void ExtractAlphaVector(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                        unsigned int height, void (*rest)(unsigned char*, int, unsigned char const*, int, unsigned int,
                                                          unsigned int))
{
    // Example: a width of 37 gives 2 steps for 32 pixels and a tail of 5.
    const unsigned int steps = width / 16;
    const unsigned int tail = width % 16;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int i = 0; i < steps; ++i)
        {
            unsigned char const* s = src + 64 * i;
            // Each lane holds 0..255, so the signed pack to 16 bits can't saturate and the pixel
            // order is kept.
            const __m128i low = _mm_packs_epi32(AlphaInLowBytes<alphaByte>(Load(s)), AlphaInLowBytes<alphaByte>(Load(s + 16)));
            const __m128i high =
                _mm_packs_epi32(AlphaInLowBytes<alphaByte>(Load(s + 32)), AlphaInLowBytes<alphaByte>(Load(s + 48)));
            // The second pack, to unsigned bytes, is lossless for the same reason; 64 source bytes
            // have become 16 alpha bytes.
            Store(dst + 16 * i, _mm_packus_epi16(low, high));
        }
        // The tail is passed as an image one row high, so its strides are never needed and can be
        // 0. For a width of 37 the portable routine gets dst + 32, src + 128 and 5 pixels.
        if (tail)
            rest(dst + 16 * steps, 0, src + 64 * steps, 0, tail, 1);
        dst += dstStride;
        src += srcStride;
    }
}

// Sixteen alpha bytes a step written over the alpha byte (3 or 0) of sixteen packed pixels.
template <int alphaByte>
void InsertAlphaVector(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                       unsigned int height, void (*rest)(unsigned char*, int, unsigned char const*, int, unsigned int,
                                                         unsigned int))
{
    const __m128i zero = _mm_setzero_si128();
    // Keeps the three colour bytes and clears the alpha byte. Lanes are little-endian, so byte 3
    // is the top eight bits and byte 0 the lowest.
    const __m128i keep = _mm_set1_epi32(alphaByte == 3 ? 0x00FFFFFF : static_cast<int>(0xFFFFFF00u));
    const unsigned int steps = width / 16;
    const unsigned int tail = width % 16;
    // Spreads eight alpha bytes (as 16-bit lanes) to the alpha byte of eight 32-bit lanes.
    const auto spread = [zero](__m128i words, bool high) {
        // For byte 3 the alpha moves to the top of its word, which then becomes the upper word of
        // the lane: 0x80 turns into 0x8000 and then 0x80000000.
        if (alphaByte == 3)
            return high ? _mm_unpackhi_epi16(zero, _mm_slli_epi16(words, 8)) : _mm_unpacklo_epi16(zero, _mm_slli_epi16(words, 8));
        // For byte 0 the word stays in the lower half under a zero word: 0x80 becomes 0x00000080.
        return high ? _mm_unpackhi_epi16(words, zero) : _mm_unpacklo_epi16(words, zero);
    };
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int i = 0; i < steps; ++i)
        {
            const __m128i alpha = Load(src + 16 * i);
            const __m128i words[2] = {_mm_unpacklo_epi8(alpha, zero), _mm_unpackhi_epi8(alpha, zero)};
            unsigned char* d = dst + 64 * i;
            for (int k = 0; k < 4; ++k)
            {
                // k runs through the four groups of four pixels in order: low and high half of
                // words[0], then of words[1], so k = 2 covers pixels 8..11.
                const __m128i lanes = spread(words[k / 2], k % 2 == 1);
                // The OR works as a plain insertion because the mask has just zeroed the alpha
                // byte and lanes is zero everywhere else.
                Store(d + 16 * k, _mm_or_si128(_mm_and_si128(Load(d + 16 * k), keep), lanes));
            }
        }
        // Here the plane is the source, so the offsets swap: 64 destination bytes but 16 source
        // bytes per step.
        if (tail)
            rest(dst + 64 * steps, 0, src + 16 * steps, 0, tail, 1);
        dst += dstStride;
        src += srcStride;
    }
}
}

// Takes tails of up to 31 pixels from the AVX2 version; 31 makes one step of 16 here and leaves 15
// to the portable routine.
void ExtractAlpha_RGBA_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                            unsigned int width, unsigned int height)
{
    ExtractAlphaVector<3>(dst, dstStride, src, srcStride, width, height, ExtractAlpha_RGBA_CPP);
}

void ExtractAlpha_ARGB_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                            unsigned int width, unsigned int height)
{
    ExtractAlphaVector<0>(dst, dstStride, src, srcStride, width, height, ExtractAlpha_ARGB_CPP);
}

// The AVX2 version's tails are shorter than eight pixels, below one step, so they pass straight on
// to the portable routine.
void InsertAlpha_RGBA_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                           unsigned int width, unsigned int height)
{
    InsertAlphaVector<3>(dst, dstStride, src, srcStride, width, height, InsertAlpha_RGBA_CPP);
}

void InsertAlpha_ARGB_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                           unsigned int width, unsigned int height)
{
    // The portable twin must write the same byte as the template argument says; InsertAlpha_CPP is
    // the one that writes byte 0.
    InsertAlphaVector<0>(dst, dstStride, src, srcStride, width, height, InsertAlpha_CPP);
}
