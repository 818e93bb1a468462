// Vector blend routines that use the SSSE3 byte shuffle. This file alone is compiled with
// -mssse3; the entry points call these routines only on processors that have SSSE3.

#include <Blend/Blend.h>
#include <Blend/SSEInclude.h>

#include "OverVector.h"

#include <tmmintrin.h>

#include <type_traits>

using namespace PicBlendDetail;

namespace
{
// Padded destination with an alpha plane (or the opacity alone when alphaStride is 0), 4 pixels
// a step; the 4 weights are spread to the colour bytes of their pixels, the pad byte gets 0.
template <rgb_0_Formats withPlane, rgb_0_Formats opacityOnly>
void BlendPadded(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                 unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                 unsigned int opacity)
{
    const __m128i opacityLanes = _mm_set1_epi16(static_cast<short>(opacity));
    if (alphaStride == 0)
    {
        unsigned char const* none = nullptr;
        const XMMPair weights = AlphaMaker<opacityOnly>(none, opacityLanes);
        ForEachStep(dst, dstStride, src, srcStride, nullptr, 0, width, height, 4, 4, 0,
                    [&](unsigned char* d, unsigned char const* s, unsigned char const*) {
                        Store(d, MixBytes(Load(d), Load(s), weights.first, weights.second));
                    });
        return;
    }
    ForEachStep(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, 4, 4, 1,
                [&](unsigned char* d, unsigned char const* s, unsigned char const* a) {
                    const XMMPair weights = AlphaMaker<withPlane>(a, opacityLanes);
                    Store(d, MixBytes(Load(d), Load(s), weights.first, weights.second));
                });
}
}

void BlendRGBA32_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                      unsigned int height, unsigned int opacity)
{
    BlendOverVector<rgbA_AlphaLast, MultiplySSE2>(dst, dstStride, src, srcStride, width, height, opacity);
}

void BlendARGB32_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                      unsigned int height, unsigned int opacity)
{
    BlendOverVector<rgbA_AlphaFirst, MultiplySSE2>(dst, dstStride, src, srcStride, width, height, opacity);
}

void BlendRGB032_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                      unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                      unsigned int opacity)
{
    BlendPadded<rgb0_PadLastAlphaPlane, rgb0_PadLastOpacity>(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}

void Blend0RGB32_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                      unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                      unsigned int opacity)
{
    BlendPadded<rgb0_PadFirstAlphaPlane, rgb0_PadFirstOpacity>(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}
