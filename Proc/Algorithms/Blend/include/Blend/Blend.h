#pragma once

// Alpha blending of 8-bit image data: a source plane or packed 32-bit image laid over a
// destination under a constant opacity, a per-pixel alpha plane or the source's own alpha.
//
// Planes are a pointer to the first row and a signed row stride in bytes; width and height are
// shared by all planes of a call. Opacity and alpha samples are 0..255. Every division by 255 is a
// floor. Each routine exists as a portable `_CPP` twin and most as an `_SSE2` twin; the
// unsuffixed entry point calls the vector routine, except that routines needing SSSE3 fall back
// to the portable twin on processors without it (chosen once, when the library is loaded). The
// straight-alpha "over" routines have an `_SSE41` twin as well, and the blends by the source's own
// alpha an `_AVX2` twin, taken where the processor has those.

#include <Blend/AllowCPP.h>
#include <Blend/StructYUVA.h>

#define PIC_BLEND_API __attribute__((visibility("default")))

// Plain planes.
PIC_BLEND_API void BlendPlane(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                              unsigned int width, unsigned int height, unsigned int alpha);
PIC_BLEND_API void BlendPlane_CPP(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                                  unsigned int width, unsigned int height, unsigned int alpha);
PIC_BLEND_API void BlendPlane_SSE2(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,
                                   unsigned int width, unsigned int height, unsigned int alpha);

#define PIC_BLEND_PLANE_ALPHA(name)                                                                                \
    PIC_BLEND_API void name(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,            \
                            unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,  \
                            unsigned int opacity)
PIC_BLEND_PLANE_ALPHA(BlendPlaneAlpha);
PIC_BLEND_PLANE_ALPHA(BlendPlaneAlpha_CPP);
PIC_BLEND_PLANE_ALPHA(BlendPlaneAlpha_SSE2);
// Interleaved pairs: width counts pairs, one alpha byte per pair.
PIC_BLEND_PLANE_ALPHA(BlendPlaneAlphaNV);
PIC_BLEND_PLANE_ALPHA(BlendPlaneAlphaNV_CPP);
PIC_BLEND_PLANE_ALPHA(BlendPlaneAlphaNV_SSE2);
// Packed 32-bit pixels with an alpha plane (alphaStride 0: no plane, the opacity alone); the pad
// byte (3 or 0) is never written.
PIC_BLEND_PLANE_ALPHA(BlendRGB032);
PIC_BLEND_PLANE_ALPHA(BlendRGB032_CPP);
PIC_BLEND_PLANE_ALPHA(BlendRGB032_SSE2);
PIC_BLEND_PLANE_ALPHA(Blend0RGB32);
PIC_BLEND_PLANE_ALPHA(Blend0RGB32_CPP);
PIC_BLEND_PLANE_ALPHA(Blend0RGB32_SSE2);
#undef PIC_BLEND_PLANE_ALPHA

// dst = background and foreground mixed by (opacity x alpha) / 255; portable only.
#define PIC_BLEND_EX(name)                                                                                         \
    PIC_BLEND_API void name(unsigned char* dst, int dstStride, unsigned char const* background,                    \
                            int backgroundStride, unsigned char const* foreground, int foregroundStride,           \
                            unsigned char const* alpha, int alphaStride, unsigned int width, unsigned int height,  \
                            unsigned int opacity)
PIC_BLEND_EX(exBlendPlaneAlpha_CPP);
PIC_BLEND_EX(exBlendPlaneAlphaNV_CPP);
#undef PIC_BLEND_EX

// Accurate blend with one 16-bit alpha word (0..255) per pixel; alphaStride is in bytes.
#define PIC_BLEND_ACCURATE(name)                                                                                   \
    PIC_BLEND_API void name(unsigned char* dst, int dstStride, unsigned char const* first, int firstStride,        \
                            unsigned char const* second, int secondStride, unsigned short const* alpha,            \
                            int alphaStride, unsigned int width, unsigned int height)
PIC_BLEND_ACCURATE(BlendPlaneAlphaAccurate);
PIC_BLEND_ACCURATE(BlendPlaneAlphaAccurate_CPP);
PIC_BLEND_ACCURATE(BlendPlaneAlphaAccurate_SSE2);
#undef PIC_BLEND_ACCURATE

// Packed 32-bit images under a constant opacity: straight-alpha "over" (RGBA32: alpha byte 3,
// ARGB32: alpha byte 0) and the blends by the source's own alpha into a padded destination
// (RGB0_A_32: alpha and pad byte 3, 0RGB_A_32: byte 0).
#define PIC_BLEND_PACKED(name)                                                                                     \
    PIC_BLEND_API void name(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,            \
                            unsigned int width, unsigned int height, unsigned int opacity)
PIC_BLEND_PACKED(BlendRGBA32);
PIC_BLEND_PACKED(BlendRGBA32_CPP);
PIC_BLEND_PACKED(BlendRGBA32_SSE2);
PIC_BLEND_PACKED(BlendRGBA32_SSE41);
PIC_BLEND_PACKED(BlendARGB32);
PIC_BLEND_PACKED(BlendARGB32_CPP);
PIC_BLEND_PACKED(BlendARGB32_SSE2);
PIC_BLEND_PACKED(BlendARGB32_SSE41);
PIC_BLEND_PACKED(BlendRGB0_A_32);
PIC_BLEND_PACKED(BlendRGB0_A_32_CPP);
PIC_BLEND_PACKED(BlendRGB0_A_32_SSE2);
PIC_BLEND_PACKED(BlendRGB0_A_32_AVX2);
PIC_BLEND_PACKED(Blend0RGB_A_32);
PIC_BLEND_PACKED(Blend0RGB_A_32_CPP);
PIC_BLEND_PACKED(Blend0RGB_A_32_SSE2);
PIC_BLEND_PACKED(Blend0RGB_A_32_AVX2);
#undef PIC_BLEND_PACKED

// Alpha moves between a packed 32-bit image and an 8-bit plane (width in pixels). The extractors
// and inserters of the ARGB and RGBA alpha bytes have `_SSE2` and `_AVX2` twins as well
// (InsertAlpha_CPP is the portable twin of InsertAlpha_ARGB).
#define PIC_BLEND_MOVE(name)                                                                                       \
    PIC_BLEND_API void name(unsigned char* dst, int dstStride, unsigned char const* src, int srcStride,            \
                            unsigned int width, unsigned int height)
PIC_BLEND_MOVE(InsertAlpha_CPP);
PIC_BLEND_MOVE(InsertAlpha_ARGB);
PIC_BLEND_MOVE(InsertAlpha_ARGB_SSE2);
PIC_BLEND_MOVE(InsertAlpha_ARGB_AVX2);
PIC_BLEND_MOVE(InsertAlpha_RGBA);
PIC_BLEND_MOVE(InsertAlpha_RGBA_CPP);
PIC_BLEND_MOVE(InsertAlpha_RGBA_SSE2);
PIC_BLEND_MOVE(InsertAlpha_RGBA_AVX2);
PIC_BLEND_MOVE(ExtractAlpha_ARGB);
PIC_BLEND_MOVE(ExtractAlpha_ARGB_CPP);
PIC_BLEND_MOVE(ExtractAlpha_ARGB_SSE2);
PIC_BLEND_MOVE(ExtractAlpha_ARGB_AVX2);
PIC_BLEND_MOVE(ExtractAlpha_RGBA);
PIC_BLEND_MOVE(ExtractAlpha_RGBA_CPP);
PIC_BLEND_MOVE(ExtractAlpha_RGBA_SSE2);
PIC_BLEND_MOVE(ExtractAlpha_RGBA_AVX2);
PIC_BLEND_MOVE(RepackAlpha_RGB);
PIC_BLEND_MOVE(RepackAlpha_RGB_CPP);
#undef PIC_BLEND_MOVE

// Planar YUV over planar YUV with its own alpha plane, in place (straight alpha). The plain
// routines take the source's alpha plane times the opacity; the DstAlpha routines an opaque
// source whose alpha is the opacity.
#define PIC_BLEND_YUV(name, Source)                                                                                \
    PIC_BLEND_API void name(YUVA const& dst, Source const& src, unsigned int width, unsigned int height,           \
                            unsigned int opacity)
PIC_BLEND_YUV(BlendPlaneAlpha420, YUVA);
PIC_BLEND_YUV(BlendPlaneAlpha420_CPP, YUVA);
PIC_BLEND_YUV(BlendPlaneAlpha422, YUVA);
PIC_BLEND_YUV(BlendPlaneAlpha422_CPP, YUVA);
PIC_BLEND_YUV(BlendPlaneAlpha444, YUVA);
PIC_BLEND_YUV(BlendPlaneAlpha444_CPP, YUVA);
PIC_BLEND_YUV(BlendPlaneAlpha420DstAlpha, YUV);
PIC_BLEND_YUV(BlendPlaneAlpha420DstAlpha_CPP, YUV);
PIC_BLEND_YUV(BlendPlaneAlpha422DstAlpha, YUV);
PIC_BLEND_YUV(BlendPlaneAlpha422DstAlpha_CPP, YUV);
PIC_BLEND_YUV(BlendPlaneAlpha444DstAlpha, YUV);
PIC_BLEND_YUV(BlendPlaneAlpha444DstAlpha_CPP, YUV);
#undef PIC_BLEND_YUV

// The pieces the planar routines are made of. A chroma sample at (row, column) of a layout with
// vertical and horizontal factors vf and hf covers the luma block that starts at (row x vf,
// column x hf); N picks the block's shape: 0 the origin pixel alone, 1 it and its right
// neighbour, 2 it and the pixel below, 3 the 2 x 2 block.
//
// Alpha of the block: the origin's, or the rounded mean (a + b + 1) >> 1, (a + b + c + d + 2) >> 2.
template <int N>
PIC_BLEND_API unsigned int GetAlpha(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf,
                                    YUVA const& image);
// Y blended and A updated for each luma pixel of the block (in rows, left to right).
template <int N>
PIC_BLEND_API void ProcessYABlock(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf,
                                  YUVA const& dst, YUVA const& src, unsigned int opacity);
template <int N>
PIC_BLEND_API void ProcessYABlockDstAlpha(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf,
                                          YUVA const& dst, YUV const& src, unsigned int opacity);
// U and V at (row, column) blended with the block's mean alphas (taken before its luma is updated).
template <int N>
PIC_BLEND_API void ProcessUVPixel(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf,
                                  YUVA const& dst, YUVA const& src, unsigned int opacity);
template <int N>
PIC_BLEND_API void ProcessUVPixelDstAlpha(unsigned int row, unsigned int column, unsigned char vf, unsigned char hf,
                                          YUVA const& dst, YUV const& src, unsigned int opacity);
// One luma pixel at (row, column).
PIC_BLEND_API void ProcessSingleYAPixel(unsigned int row, unsigned int column, YUVA const& dst, YUVA const& src,
                                        unsigned int opacity);
PIC_BLEND_API void ProcessSingleYAPixelDstAlpha(unsigned int row, unsigned int column, YUVA const& dst,
                                                YUV const& src, unsigned int opacity);

// Whether this processor runs the SSSE3 routines (decided once when the library is loaded).
PIC_BLEND_API bool BlendHasSSSE3();
PIC_BLEND_API bool BlendHasSSE41();
PIC_BLEND_API bool BlendHasAVX2();
