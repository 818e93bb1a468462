// Entry points. SSE2 is part of every x86-64 processor; the routines that also use the SSSE3
// byte shuffle are called only when the processor has it, else their portable twins.

#include <Blend/Blend.h>

namespace
{
// Called by the initialiser of g_hasSsse3, the first in this file. __builtin_cpu_init() prepares
// the data that __builtin_cpu_supports() reads; the two flags after it rely on this call and do
// not repeat it.
bool DetectSSSE3()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}

// The flags and the pointers below are initialised once, in the order they are written. A pointer
// moved above its flag would read false and settle on the fallback routine whatever the processor
// offers.
const bool g_hasSsse3 = DetectSSSE3();
// True only when SSSE3 is present too, so code that sees this flag may take SSSE3 for granted.
const bool g_hasSse41 = g_hasSsse3 && __builtin_cpu_supports("sse4.1");
// Tested by itself, not derived from the two flags above.
const bool g_hasAvx2 = __builtin_cpu_supports("avx2");

// Picks between two routines of the same function type; a candidate with a different signature
// does not compile.
template <class Function>
Function* Choose(Function* vector, Function* portable)
{
    return g_hasSsse3 ? vector : portable;
}

using Packed = void(unsigned char*, int, unsigned char const*, int, unsigned int, unsigned int, unsigned int);
using Padded = void(unsigned char*, int, unsigned char const*, int, unsigned char const*, int, unsigned int,
                    unsigned int, unsigned int);

// Three steps: SSE4.1 first, then the _SSE2 routine if SSSE3 is there, then the portable one. A
// processor with SSSE3 but no SSE4.1 gets BlendRGBA32_SSE2; one without SSSE3 gets
// BlendRGBA32_CPP, because the _SSE2 routine is guarded by SSSE3 despite its suffix.
Packed* const g_blendRGBA32 = g_hasSse41 ? BlendRGBA32_SSE41 : Choose<Packed>(BlendRGBA32_SSE2, BlendRGBA32_CPP);
Packed* const g_blendARGB32 = g_hasSse41 ? BlendARGB32_SSE41 : Choose<Packed>(BlendARGB32_SSE2, BlendARGB32_CPP);
// These two have no SSE4.1 step, so SSSE3 alone decides.
Padded* const g_blendRGB032 = Choose<Padded>(BlendRGB032_SSE2, BlendRGB032_CPP);
Padded* const g_blend0RGB32 = Choose<Padded>(Blend0RGB32_SSE2, Blend0RGB32_CPP);
// Without AVX2 the _SSE2 routine is used with no further test, so it must keep to SSE2
// instructions. The four alpha moves below follow the same rule.
Packed* const g_blendRGB0_A_32 = g_hasAvx2 ? BlendRGB0_A_32_AVX2 : BlendRGB0_A_32_SSE2;
Packed* const g_blend0RGB_A_32 = g_hasAvx2 ? Blend0RGB_A_32_AVX2 : Blend0RGB_A_32_SSE2;

using Move = void(unsigned char*, int, unsigned char const*, int, unsigned int, unsigned int);
Move* const g_extractAlphaRGBA = g_hasAvx2 ? ExtractAlpha_RGBA_AVX2 : ExtractAlpha_RGBA_SSE2;
Move* const g_extractAlphaARGB = g_hasAvx2 ? ExtractAlpha_ARGB_AVX2 : ExtractAlpha_ARGB_SSE2;
Move* const g_insertAlphaRGBA = g_hasAvx2 ? InsertAlpha_RGBA_AVX2 : InsertAlpha_RGBA_SSE2;
Move* const g_insertAlphaARGB = g_hasAvx2 ? InsertAlpha_ARGB_AVX2 : InsertAlpha_ARGB_SSE2;
}

// Reports the value found at start-up; the processor is not asked again, so the answer matches the
// routines chosen above.
bool BlendHasSSSE3()
{
    return g_hasSsse3;
}

bool BlendHasSSE41()
{
    return g_hasSse41;
}

bool BlendHasAVX2()
{
    return g_hasAvx2;
}

// The four plane routines call their SSE2 version directly, with no pointer and no portable
// fallback.
void BlendPlane(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                unsigned int height, unsigned int alpha)
{
    BlendPlane_SSE2(dst, dstStride, src, srcStride, width, height, alpha);
}

void BlendPlaneAlpha(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                     unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                     unsigned int opacity)
{
    BlendPlaneAlpha_SSE2(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}

void BlendPlaneAlphaNV(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                       unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                       unsigned int opacity)
{
    BlendPlaneAlphaNV_SSE2(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}

// Blends two separate sources into a third buffer. Alpha samples are 16 bits wide here, where the
// other plane routines take bytes, and there is no overall opacity.
void BlendPlaneAlphaAccurate(unsigned char* dst, int dstStride, unsigned char const* first, int firstStride,
                             unsigned char const* second, int secondStride, unsigned short const* alpha,
                             int alphaStride, unsigned int width, unsigned int height)
{
    BlendPlaneAlphaAccurate_SSE2(dst, dstStride, first, firstStride, second, secondStride, alpha, alphaStride, width,
                                 height);
}

// The pointer is null until this file's start-up initialisation has run, so this and the other
// entry points that go through a pointer must not be called from static initialisers elsewhere.
void BlendRGBA32(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                 unsigned int height, unsigned int opacity)
{
    g_blendRGBA32(dst, dstStride, src, srcStride, width, height, opacity);
}

void BlendARGB32(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                 unsigned int height, unsigned int opacity)
{
    g_blendARGB32(dst, dstStride, src, srcStride, width, height, opacity);
}

// Takes alpha from a plane of its own with its own stride, which is why it goes through the Padded
// type. Width, height and opacity share one type, so the compiler would not notice if they were
// swapped.
void BlendRGB032(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                 unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                 unsigned int opacity)
{
    g_blendRGB032(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}

void Blend0RGB32(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                 unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,
                 unsigned int opacity)
{
    g_blend0RGB32(dst, dstStride, src, srcStride, alpha, alphaStride, width, height, opacity);
}

void BlendRGB0_A_32(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                    unsigned int height, unsigned int opacity)
{
    g_blendRGB0_A_32(dst, dstStride, src, srcStride, width, height, opacity);
}

void Blend0RGB_A_32(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                    unsigned int height, unsigned int opacity)
{
    g_blend0RGB_A_32(dst, dstStride, src, srcStride, width, height, opacity);
}

// Defines one entry point that forwards to the routine of the same name with _CPP appended; no
// processor flag is involved. For example, BlendPlaneAlpha420 calls BlendPlaneAlpha420_CPP.
#define PIC_BLEND_YUV_ENTRY(name, Source)                                                                          \
    void name(YUVA const& dst, Source const& src, unsigned int width, unsigned int height, unsigned int opacity)   \
    {                                                                                                              \
        name##_CPP(dst, src, width, height, opacity);                                                              \
    }
// The second argument is the source type: the DstAlpha variants read a YUV source, the others a
// YUVA one. The destination is YUVA in all six.
PIC_BLEND_YUV_ENTRY(BlendPlaneAlpha420, YUVA)
PIC_BLEND_YUV_ENTRY(BlendPlaneAlpha422, YUVA)
PIC_BLEND_YUV_ENTRY(BlendPlaneAlpha444, YUVA)
PIC_BLEND_YUV_ENTRY(BlendPlaneAlpha420DstAlpha, YUV)
PIC_BLEND_YUV_ENTRY(BlendPlaneAlpha422DstAlpha, YUV)
PIC_BLEND_YUV_ENTRY(BlendPlaneAlpha444DstAlpha, YUV)
#undef PIC_BLEND_YUV_ENTRY

void ExtractAlpha_RGBA(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                       unsigned int height)
{
    // Uses the AVX2 or SSE2 routine chosen at start-up, as do the three functions below; none of
    // them takes an opacity.
    g_extractAlphaRGBA(dst, dstStride, src, srcStride, width, height);
}

void ExtractAlpha_ARGB(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                       unsigned int height)
{
    g_extractAlphaARGB(dst, dstStride, src, srcStride, width, height);
}

void InsertAlpha_RGBA(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                      unsigned int height)
{
    g_insertAlphaRGBA(dst, dstStride, src, srcStride, width, height);
}

void InsertAlpha_ARGB(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride, unsigned int width,
                      unsigned int height)
{
    g_insertAlphaARGB(dst, dstStride, src, srcStride, width, height);
}
