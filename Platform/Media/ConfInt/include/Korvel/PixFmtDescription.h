#pragma once

#include <Korvel/PixFmt.h>

#include <cstdint>
#include <vector>

namespace Korvel
{
// Static description of one pixel format: plane layout, chroma subsampling and flags.
// Descriptions live in one table for the life of the process; Find hands out references into it.
class PixFmtDescription
{
public:
    // Flag bits of GetFlags(). These are the framework's own bits, not FFmpeg's.
    static constexpr std::uint32_t FLAG_BIG_ENDIAN = 1;
    static constexpr std::uint32_t FLAG_PALETTE = 2;
    static constexpr std::uint32_t FLAG_PLANAR = 4;
    static constexpr std::uint32_t FLAG_ALPHA = 8; // a real alpha channel; X formats (BGR0 ...) have none
    static constexpr std::uint32_t FLAG_RGB = 16;

    static constexpr int MAX_PLANES = 4;

    // The description of a format of the table. Throws std::invalid_argument
    // "Unsupported pixel format <n>" for any other value (PIX_FMT_NONE included).
    static const PixFmtDescription& Find(PixFmt format);
    // The same without throwing: null for a format outside the table.
    static const PixFmtDescription* FindOrNull(PixFmt format) noexcept;
    // Every format of the table except PIX_FMT_NONE, in ascending order.
    static const std::vector<PixFmt>& GetSupportedFormats();

    PixFmt GetPixFmt() const { return m_format; }
    // FFmpeg's name of the format ("bgra", "gray", "0rgb" ...).
    const char* GetName() const { return m_name; }
    std::uint32_t GetFlags() const { return m_flags; }
    bool HasAlpha() const { return (m_flags & FLAG_ALPHA) != 0; }
    int GetPlanesCount() const { return m_planes; }
    // Horizontal / vertical chroma subsampling as a shift (1 = half size).
    int GetLog2ChromaW() const { return m_log2ChromaW; }
    int GetLog2ChromaH() const { return m_log2ChromaH; }
    // Bytes that `width` pixels occupy in row `plane` (GetPlanWidthSize(1, 0) = bytes per pixel of
    // plane 0 for packed formats). Chroma planes round the subsampled width up. 0 for a plane
    // the format does not have.
    std::uint32_t GetPlanWidthSize(std::uint32_t width, int plane) const;
    // Rows of `plane` for a picture of `height` rows (chroma planes round up). 0 for a missing plane.
    std::uint32_t GetPlaneHeight(std::uint32_t height, int plane) const;

    PixFmtDescription(PixFmt format, const char* name, std::uint32_t flags, int planes, int log2ChromaW,
                      int log2ChromaH, const int (&bytesPerPixel)[MAX_PLANES]);

private:
    PixFmt m_format;
    const char* m_name;
    std::uint32_t m_flags;
    int m_planes;
    int m_log2ChromaW;
    int m_log2ChromaH;
    int m_bytesPerPixel[MAX_PLANES];
};
}
