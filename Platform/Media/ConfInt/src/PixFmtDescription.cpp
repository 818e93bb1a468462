/*
 * Describes the memory layout of the supported pixel formats and computes plane sizes from it. A
 * single static table holds one description per format; lookups return pointers or references into
 * it, so callers do not own or free them. The size methods combine a row's flags, chroma shifts
 * and bytes per pixel to give the row length and row count of one plane, without any alignment
 * padding.
 */
#include <Korvel/PixFmtDescription.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Korvel
{
namespace
{
constexpr std::uint32_t BE = PixFmtDescription::FLAG_BIG_ENDIAN;
constexpr std::uint32_t PLANAR = PixFmtDescription::FLAG_PLANAR;
constexpr std::uint32_t ALPHA = PixFmtDescription::FLAG_ALPHA;
constexpr std::uint32_t RGB = PixFmtDescription::FLAG_RGB;

// One row per supported format, in ascending value order. Keep KvFFWrapper's AVPixelFormat
// table in step with this one.
const std::vector<PixFmtDescription>& Table()
{
    // After the flags, a row holds the plane count, the log2 chroma shifts for width and height,
    // and the bytes per pixel of each plane. In nv12 the second plane has 2 bytes per pixel
    // because U and V are interleaved there. Entries past the plane count are zero.
    static const std::vector<PixFmtDescription> table = {
        {PIX_FMT_YUV420P, "yuv420p", PLANAR, 3, 1, 1, {1, 1, 1, 0}},
        {PIX_FMT_YUYV422, "yuyv422", 0, 1, 1, 0, {2, 0, 0, 0}},
        {PIX_FMT_RGB24, "rgb24", RGB, 1, 0, 0, {3, 0, 0, 0}},
        {PIX_FMT_BGR24, "bgr24", RGB, 1, 0, 0, {3, 0, 0, 0}},
        {PIX_FMT_GRAY8, "gray", 0, 1, 0, 0, {1, 0, 0, 0}},
        {PIX_FMT_YUVJ420P, "yuvj420p", PLANAR, 3, 1, 1, {1, 1, 1, 0}},
        {PIX_FMT_NV12, "nv12", PLANAR, 2, 1, 1, {1, 2, 0, 0}},
        {PIX_FMT_ARGB, "argb", RGB | ALPHA, 1, 0, 0, {4, 0, 0, 0}},
        {PIX_FMT_RGBA, "rgba", RGB | ALPHA, 1, 0, 0, {4, 0, 0, 0}},
        {PIX_FMT_ABGR, "abgr", RGB | ALPHA, 1, 0, 0, {4, 0, 0, 0}},
        {PIX_FMT_BGRA, "bgra", RGB | ALPHA, 1, 0, 0, {4, 0, 0, 0}},
        {PIX_FMT_GBRP, "gbrp", PLANAR | RGB, 3, 0, 0, {1, 1, 1, 0}},
        {PIX_FMT_0RGB, "0rgb", RGB, 1, 0, 0, {4, 0, 0, 0}},
        {PIX_FMT_RGB0, "rgb0", RGB, 1, 0, 0, {4, 0, 0, 0}},
        {PIX_FMT_0BGR, "0bgr", RGB, 1, 0, 0, {4, 0, 0, 0}},
        {PIX_FMT_BGR0, "bgr0", RGB, 1, 0, 0, {4, 0, 0, 0}},
    };
    static_cast<void>(BE);
    return table;
}

// Divides by a power of two and rounds up, so an odd picture size keeps its last chroma sample:
// 1081 with shift 1 gives 1082 >> 1 = 541. The sum is made in 64 bits so that it cannot wrap near
// the 32-bit maximum.
std::uint32_t CeilShift(std::uint32_t value, int shift)
{
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(value) + (1u << shift) - 1) >> shift);
}
}

PixFmtDescription::PixFmtDescription(PixFmt format, const char* name, std::uint32_t flags, int planes,
                                     int log2ChromaW, int log2ChromaH, const int (&bytesPerPixel)[MAX_PLANES])
    : m_format(format), m_name(name), m_flags(flags), m_planes(planes), m_log2ChromaW(log2ChromaW),
      m_log2ChromaH(log2ChromaH)
{
    // The array argument is usually a temporary from a braced table row, so its values are copied
    // and no reference is kept.
    std::copy(std::begin(bytesPerPixel), std::end(bytesPerPixel), m_bytesPerPixel);
}

// Searches the table in order and returns null for an unsupported format; Find turns that null
// into an exception.
const PixFmtDescription* PixFmtDescription::FindOrNull(PixFmt format) noexcept
{
    const auto& table = Table();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [format](const PixFmtDescription& d) { return d.GetPixFmt() == format; });
    return found == table.end() ? nullptr : &*found;
}

const PixFmtDescription& PixFmtDescription::Find(PixFmt format)
{
    if (const PixFmtDescription* description = FindOrNull(format))
        return *description;
    throw std::invalid_argument("Unsupported pixel format " + std::to_string(static_cast<int>(format)));
}

const std::vector<PixFmt>& PixFmtDescription::GetSupportedFormats()
{
    // Derived from the table once, on the first call, so a new row shows up here without a second
    // list to maintain.
    static const std::vector<PixFmt> formats = [] {
        std::vector<PixFmt> result;
        for (const auto& description : Table())
            result.push_back(description.GetPixFmt());
        return result;
    }();
    return formats;
}

// Gives the bytes in one row of the plane, or 0 for a plane the format lacks. For nv12 at width
// 1921, plane 1 has 961 chroma pairs of 2 bytes, so 1922 bytes.
std::uint32_t PixFmtDescription::GetPlanWidthSize(std::uint32_t width, int plane) const
{
    if (plane < 0 || plane >= m_planes)
        return 0;
    // Semi-planar and planar chroma planes are subsampled; packed 4:2:2 keeps whole pixels.
    const bool chroma = (m_flags & FLAG_PLANAR) != 0 && (m_flags & FLAG_RGB) == 0 && plane > 0;
    const std::uint32_t pixels = chroma ? CeilShift(width, m_log2ChromaW) : width;
    return pixels * static_cast<std::uint32_t>(m_bytesPerPixel[plane]);
}

std::uint32_t PixFmtDescription::GetPlaneHeight(std::uint32_t height, int plane) const
{
    if (plane < 0 || plane >= m_planes)
        return 0;
    // Must stay the same test as in GetPlanWidthSize, or the two sizes would describe different
    // planes. For yuv420p at height 1080, plane 0 has 1080 rows and planes 1 and 2 have 540; gbrp
    // keeps the full height in all three.
    const bool chroma = (m_flags & FLAG_PLANAR) != 0 && (m_flags & FLAG_RGB) == 0 && plane > 0;
    return chroma ? CeilShift(height, m_log2ChromaH) : height;
}
}
