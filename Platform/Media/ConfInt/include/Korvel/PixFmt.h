#pragma once

#include <cstdint>

namespace Korvel
{
// Pixel formats of the media framework. The numbers are the framework's own and follow the
// historic FFmpeg numbering; they do NOT match FFmpeg 5.1's AVPixelFormat above 43. Convert to
// and from FFmpeg only through Korvel::Proc::ToAVPixelFormat / FromAVPixelFormat (KvFFWrapper).
//
// Interfaces carry pixel formats as this enum (a plain int32); PIX_FMT_NONE (-1) means "none"
// or "not configured". Values that are not listed here are rejected by every conversion.
enum PixFmt : std::int32_t
{
    PIX_FMT_NONE = -1,
    PIX_FMT_YUV420P = 0,   // planar 4:2:0, encoder input
    PIX_FMT_YUYV422 = 1,   // packed 4:2:2, cameras
    PIX_FMT_RGB24 = 2,     // R, G, B
    PIX_FMT_BGR24 = 3,     // B, G, R
    PIX_FMT_GRAY8 = 8,     // one byte per pixel; selection masks
    PIX_FMT_YUVJ420P = 12, // planar 4:2:0, full range (MJPEG)
    PIX_FMT_NV12 = 23,     // semi-planar 4:2:0, cameras
    PIX_FMT_ARGB = 25,     // A, R, G, B
    PIX_FMT_RGBA = 26,     // R, G, B, A
    PIX_FMT_ABGR = 27,     // A, B, G, R
    PIX_FMT_BGRA = 28,     // B, G, R, A (QImage::Format_ARGB32 on little-endian machines)
    PIX_FMT_GBRP = 73,     // three 8-bit planes G, B, R
    PIX_FMT_0RGB = 120,    // X, R, G, B
    PIX_FMT_RGB0 = 121,    // R, G, B, X
    PIX_FMT_0BGR = 122,    // X, B, G, R
    PIX_FMT_BGR0 = 123,    // B, G, R, X (QImage::Format_RGB32); screen frames keep the 4th byte
};
}
