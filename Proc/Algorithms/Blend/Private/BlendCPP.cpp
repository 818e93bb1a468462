// Portable blend routines.

#include "OverOperator.h"

#include <type_traits>

#include <Blend/Blend.h>

using PicBlendDetail::Div255;
using PicBlendDetail::OverWeights;

namespace
{
// Blends 8-bit samples and moves alpha bytes into and out of packed pixels with plain scalar
// loops. The public functions fix byte positions or samples per alpha as template arguments for
// the loops in the unnamed namespace; BlendPlane_CPP and BlendPlaneAlphaAccurate_CPP carry their
// own loops. A row is worked from left to right, then the pointers move on by their strides, which
// count bytes whatever the element type. The SSE2 extract and insert routines call the move
// functions here for the last pixels of a row, one row at a time.
template <class T>
T* Advance(T* row, int stride)
{
    using Byte = std::conditional_t<std::is_const_v<T>, unsigned char const, unsigned char>;
    // The step is taken on a byte pointer because adding to a T* would scale the stride by
    // sizeof(T); for 16-bit alpha that would move twice as far. A stride of 0 leaves the pointer
    // where it is.
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(row) + stride);
}

// Weighted mean of two samples. The weight must lie in 0..255, since 255u - weight wraps around
// above that; the two weights then add up to 255 and the sum stays within 65025. Example:
// background 100, foreground 200, weight 51 gives 100 * 204 + 200 * 51 = 30600, and 30600 / 255 =
// 120.
inline unsigned char Mix(unsigned int background, unsigned int foreground, unsigned int weight)
{
    return static_cast<unsigned char>(Div255(background * (255u - weight) + foreground * weight));
}

// Packed pixels with the colour bytes at `first`..`first + 2` of each 4-byte pixel.
template <int first>
void BlendPadded(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                 unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                 unsigned int opacity)
{
    CheckIfAllowedCPP allowed;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
        {
            // Points at the pixel's first colour byte, so indices 0..2 below are the colours
            // whichever end the pad byte is on. The destination's pad byte is not written.
            unsigned char* d = dst + 4 * x + first;
            unsigned char const* s = src + 4 * x + first;
            // An alphaStride of 0 means "no alpha plane": alpha is then not read at all and may be
            // null. A caller blending a single row with an alpha row must therefore still pass a
            // non-zero stride. At full opacity the blend reduces to a copy of the colours.
            if (alphaStride == 0 && opacity == 255)
            {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                continue;
            }
            // Opacity scales the alpha sample, and the product is brought back to 0..255 for Mix:
            // opacity 128 and alpha 128 give 16384 / 255, so a weight of 64.
            const unsigned int m = alphaStride == 0 ? opacity : Div255(opacity * alpha[x]);
            for (int c = 0; c < 3; ++c)
                d[c] = Mix(d[c], s[c], m);
        }
        dst += dstStride;
        src += srcStride;
        alpha = Advance(alpha, alphaStride);
    }
}

// Padded destination, the source's own alpha byte at `alphaByte`, colours at `first`..`first + 2`.
template <int first, int alphaByte>
void BlendBySourceAlpha(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                        unsigned int height, unsigned int opacity)
{
    CheckIfAllowedCPP allowed;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
        {
            unsigned char* d = dst + 4 * x;
            unsigned char const* s = src + 4 * x;
            // The weight comes from the source's alpha byte only. The destination's byte at the
            // same position is neither read nor written, as the colour loop covers just
            // first..first + 2.
            const unsigned int m = Div255(opacity * s[alphaByte]);
            for (int c = first; c < first + 3; ++c)
                d[c] = Mix(d[c], s[c], m);
        }
        dst += dstStride;
        src += srcStride;
    }
}

// Blends onto a destination that has an alpha of its own, so the colours and the resulting alpha
// both depend on the two alphas. `first` and `alphaByte` must not overlap: the colours take three
// bytes and the alpha the fourth.
template <int first, int alphaByte>
void BlendOver(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
               unsigned int height, unsigned int opacity)
{
    CheckIfAllowedCPP allowed;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
        {
            unsigned char* d = dst + 4 * x;
            unsigned char const* s = src + 4 * x;
            // The product goes in undivided, up to 65025 for an opacity of 255, so the source
            // alpha isn't rounded to 8 bits beforehand. The destination alpha is read here, before
            // any byte of the pixel changes.
            const OverWeights weights(opacity * s[alphaByte], d[alphaByte]);
            // With a zero sum there is nothing to weight the colours by, so the whole pixel is
            // cleared and old colour bytes don't linger under a zero alpha.
            if (weights.sum == 0)
            {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            for (int c = first; c < first + 3; ++c)
                d[c] = weights.Mix(d[c], s[c]);
            d[alphaByte] = weights.Alpha();
        }
        dst += dstStride;
        src += srcStride;
    }
}

// One alpha value governs samplesPerAlpha neighbouring samples, and width counts alpha values, so
// a row covers samplesPerAlpha * width bytes. The background may be the destination itself: each
// sample is read at the same index just before it is written.
template <int samplesPerAlpha>
void BlendPlaneAlphaSamples(unsigned char* dst, int dstStride, unsigned char const* background, int backgroundStride,
                            unsigned char const* foreground, int foregroundStride, unsigned char const* alpha,
                            int alphaStride, unsigned int width, unsigned int height, unsigned int opacity)
{
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
        {
            const unsigned int m = Div255(opacity * alpha[x]);
            for (int k = 0; k < samplesPerAlpha; ++k)
            {
                // With two samples per alpha, alpha[3] weights samples 6 and 7.
                const unsigned int i = samplesPerAlpha * x + k;
                dst[i] = Mix(background[i], foreground[i], m);
            }
        }
        dst += dstStride;
        background += backgroundStride;
        foreground += foregroundStride;
        alpha = Advance(alpha, alphaStride);
    }
}

// Spreads a plane into packed pixels. With pixelBytes 3 the sample is repeated in all three bytes
// of the pixel; otherwise just the byte at `offset` is written and the other bytes keep their
// values. Example: x = 2 fills bytes 6..8 for <3, 0>, but byte 11 alone for <4, 3>.
template <int pixelBytes, int offset>
void MoveToPacked(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                  unsigned int height)
{
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
            for (int k = 0; k < (pixelBytes == 3 ? 3 : 1); ++k)
                dst[pixelBytes * x + offset + k] = src[x];
        dst += dstStride;
        src += srcStride;
    }
}

// The reverse for 4-byte pixels: gathers the byte at `offset` of each pixel into a plane, so x = 2
// with offset 3 reads src[11].
template <int offset>
void MoveFromPacked(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                    unsigned int height)
{
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
            dst[x] = src[4 * x + offset];
        dst += dstStride;
        src += srcStride;
    }
}
}

// One constant weight, 0..255, for the whole plane: 0 leaves the destination's samples and 255
// takes the source's.
void BlendPlane_CPP(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                    unsigned int height, unsigned int alpha)
{
    CheckIfAllowedCPP allowed;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
            dst[x] = Mix(dst[x], src[x], alpha);
        dst += dstStride;
        src += srcStride;
    }
}

// Blends in place by passing dst and dstStride as the background too.
void BlendPlaneAlpha_CPP(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                         unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                         unsigned int opacity)
{
    CheckIfAllowedCPP allowed;
    BlendPlaneAlphaSamples<1>(dst, dstStride, dst, dstStride, src, srcStride, alpha, alphaStride, width, height,
                              opacity);
}

// As above for interleaved pairs: width counts pairs, so each row touches 2 * width bytes.
void BlendPlaneAlphaNV_CPP(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                           unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                           unsigned int opacity)
{
    CheckIfAllowedCPP allowed;
    BlendPlaneAlphaSamples<2>(dst, dstStride, dst, dstStride, src, srcStride, alpha, alphaStride, width, height,
                              opacity);
}

// Takes the background from separate memory, so the destination's earlier content doesn't matter
// unless the two are the same.
void exBlendPlaneAlpha_CPP(unsigned char* dst, int dstStride, unsigned char const* background, int backgroundStride,
                           unsigned char const* foreground, int foregroundStride, unsigned char const* alpha,
                           int alphaStride, unsigned int width, unsigned int height, unsigned int opacity)
{
    BlendPlaneAlphaSamples<1>(dst, dstStride, background, backgroundStride, foreground, foregroundStride, alpha,
                              alphaStride, width, height, opacity);
}

void exBlendPlaneAlphaNV_CPP(unsigned char* dst, int dstStride, unsigned char const* background, int backgroundStride,
                             unsigned char const* foreground, int foregroundStride, unsigned char const* alpha,
                             int alphaStride, unsigned int width, unsigned int height, unsigned int opacity)
{
    BlendPlaneAlphaSamples<2>(dst, dstStride, background, backgroundStride, foreground, foregroundStride, alpha,
                              alphaStride, width, height, opacity);
}

// The alpha row advances by alphaStride bytes, as in the vector routine.
void BlendPlaneAlphaAccurate_CPP(unsigned char* dst, int dstStride, unsigned char const* first, int firstStride,
                                 unsigned char const* second, int secondStride, unsigned short const* alpha,
                                 int alphaStride, unsigned int width, unsigned int height)
{
    CheckIfAllowedCPP allowed;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
        {
            // The difference must be signed, as second may be darker than first.
            const int difference = static_cast<int>(second[x]) - static_cast<int>(first[x]);
            // Integer division drops the fraction toward zero, so rising and falling blends behave
            // alike: 10 to 20 at alpha 128 gives 10 + 1280 / 255 = 15, and 20 to 10 gives 20 - 5 =
            // 15. Alpha 255 yields exactly second[x].
            dst[x] = static_cast<unsigned char>(first[x] + difference * static_cast<int>(alpha[x]) / 255);
        }
        dst += dstStride;
        first += firstStride;
        second += secondStride;
        alpha = Advance(alpha, alphaStride);
    }
}

void BlendRGBA32_CPP(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                     unsigned int height, unsigned int opacity)
{
    BlendOver<0, 3>(dst, dstStride, src, srcStride, width, height, opacity);
}

void BlendARGB32_CPP(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                     unsigned int height, unsigned int opacity)
{
    BlendOver<1, 0>(dst, dstStride, src, srcStride, width, height, opacity);
}

void BlendRGB032_CPP(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                     unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                     unsigned int opacity)
{
    BlendPadded<0>(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}

void Blend0RGB32_CPP(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                     unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                     unsigned int opacity)
{
    BlendPadded<1>(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}

void BlendRGB0_A_32_CPP(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                        unsigned int width, unsigned int height, unsigned int opacity)
{
    BlendBySourceAlpha<0, 3>(dst, dstStride, src, srcStride, width, height, opacity);
}

void Blend0RGB_A_32_CPP(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                        unsigned int width, unsigned int height, unsigned int opacity)
{
    BlendBySourceAlpha<1, 0>(dst, dstStride, src, srcStride, width, height, opacity);
}

// Defines a public function that forwards to one move template. A body with a comma between its
// template arguments has to be parenthesised, or the preprocessor would split it into two macro
// arguments.
#define PIC_BLEND_DEFINE_MOVE(name, body)                                                                          \
    void name(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,      \
              unsigned int height)                                                                                 \
    {                                                                                                              \
        body(dst, dstStride, src, srcStride, width, height);                                                       \
    }
// InsertAlpha_CPP writes byte 0 of each pixel, which makes it the alpha-first counterpart of
// InsertAlpha_RGBA_CPP; InsertAlpha_ARGB_SSE2 relies on that for its row tails.
PIC_BLEND_DEFINE_MOVE(InsertAlpha_CPP, (MoveToPacked<4, 0>))
PIC_BLEND_DEFINE_MOVE(InsertAlpha_RGBA_CPP, (MoveToPacked<4, 3>))
PIC_BLEND_DEFINE_MOVE(ExtractAlpha_ARGB_CPP, MoveFromPacked<0>)
PIC_BLEND_DEFINE_MOVE(ExtractAlpha_RGBA_CPP, MoveFromPacked<3>)
PIC_BLEND_DEFINE_MOVE(RepackAlpha_RGB, (MoveToPacked<3, 0>))
PIC_BLEND_DEFINE_MOVE(RepackAlpha_RGB_CPP, (MoveToPacked<3, 0>))
#undef PIC_BLEND_DEFINE_MOVE
