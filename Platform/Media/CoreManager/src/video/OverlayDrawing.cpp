/*
 * Blends an overlay picture onto a target picture of a matching pixel format and converts overlays
 * that do not match yet. DrawOverlay checks the format, cuts the overlay to the part that lies on
 * the target, and then takes one of two paths: packed RGB targets are blended pixel by pixel with
 * the overlay's alpha, other formats plane by plane with the opacity alone. The table of packed
 * layouts decides both the path and the overlay format asked for, so the two agree. A caller
 * obtains the format from OverlayFormatFor, passes the overlay through OverlayConverter, and then
 * draws the result.
 */
#include "OverlayDrawing.h"

#include <Korvel/Exception.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cstring>

namespace Korvel::Core::Details
{
namespace
{
// Byte layout of packed RGB targets.
struct PackedLayout
{
    PixFmt target;
    PixFmt overlay;
    int targetBytes;  // 3 or 4
    int alphaIndex;   // of the overlay
    int colour[3];    // byte indices of the three colours, equal in target and overlay
    // Kept apart from alphaIndex because a target such as BGR0 has a fourth byte that is not
    // alpha: -1 leaves that byte untouched while the overlay's alpha is still read.
    int targetAlpha;  // byte index of the target's real alpha, -1 for none
};

// Null means that the format is not in the table, which sends the target down the plane path and
// makes its overlay format equal to its own.
const PackedLayout* FindPacked(PixFmt target)
{
    static const PackedLayout layouts[] = {
        {PIX_FMT_BGRA, PIX_FMT_BGRA, 4, 3, {0, 1, 2}, 3},  {PIX_FMT_BGR0, PIX_FMT_BGRA, 4, 3, {0, 1, 2}, -1},
        {PIX_FMT_RGBA, PIX_FMT_RGBA, 4, 3, {0, 1, 2}, 3},  {PIX_FMT_RGB0, PIX_FMT_RGBA, 4, 3, {0, 1, 2}, -1},
        {PIX_FMT_ARGB, PIX_FMT_ARGB, 4, 0, {1, 2, 3}, 0},  {PIX_FMT_0RGB, PIX_FMT_ARGB, 4, 0, {1, 2, 3}, -1},
        {PIX_FMT_ABGR, PIX_FMT_ABGR, 4, 0, {1, 2, 3}, 0},  {PIX_FMT_0BGR, PIX_FMT_ABGR, 4, 0, {1, 2, 3}, -1},
        {PIX_FMT_RGB24, PIX_FMT_RGBA, 3, 3, {0, 1, 2}, -1}, {PIX_FMT_BGR24, PIX_FMT_BGRA, 3, 3, {0, 1, 2}, -1},
    };
    for (const PackedLayout& layout : layouts)
        if (layout.target == target)
            return &layout;
    return nullptr;
}

// Weighted mean rounded to nearest by adding 127 before the division. Source 200 over destination
// 100 at alpha 128 gives (25600 + 12700 + 127) / 255 = 150. `alpha` must not exceed 255, or 255 -
// alpha wraps around.
inline std::uint8_t Mix(std::uint8_t source, std::uint8_t destination, unsigned alpha)
{
    return static_cast<std::uint8_t>((source * alpha + destination * (255u - alpha) + 127u) / 255u);
}

// The same rectangle seen from both frames: its corner in the target, its corner in the overlay,
// and one common size in pixels.
struct Visible
{
    std::uint32_t targetX, targetY, overlayX, overlayY, width, height;
};

// Answers false, leaving `visible` as it was, when no pixel overlaps. An overlay 100 wide at x =
// -10 on a target 50 wide gives left 0 and right min(90, 50) = 50, so drawing starts at overlay
// column 10 and covers 50 columns. The sums are made in long long so that a position near the int
// limits cannot overflow.
bool Clip(const Conf::FrameInfo& target, const Conf::FrameInfo& overlay, int x, int y, Visible& visible)
{
    const long long left = std::max<long long>(x, 0);
    const long long top = std::max<long long>(y, 0);
    const long long right = std::min<long long>(static_cast<long long>(x) + overlay.width, target.width);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + overlay.height, target.height);
    if (right <= left || bottom <= top)
        return false;
    visible = Visible{static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                      static_cast<std::uint32_t>(left - x), static_cast<std::uint32_t>(top - y),
                      static_cast<std::uint32_t>(right - left), static_cast<std::uint32_t>(bottom - top)};
    return true;
}

void DrawPacked(Proc::IDataVideo& target, const Proc::IDataVideo& overlay, const PackedLayout& layout,
                const Visible& visible, int opacity)
{
    auto destination = target.GetPlane(0);
    const auto source = static_cast<const Proc::IDataVideo&>(overlay).GetPlane(0);
    for (std::uint32_t row = 0; row < visible.height; ++row)
    {
        std::uint8_t* out = destination.GetRow(visible.targetY + row) + std::size_t(visible.targetX) * layout.targetBytes;
        const std::uint8_t* in = source.GetRow(visible.overlayY + row) + std::size_t(visible.overlayX) * 4;
        for (std::uint32_t column = 0; column < visible.width; ++column, out += layout.targetBytes, in += 4)
        {
            // The pixel's own alpha scaled by the opacity, rounded: alpha 200 at opacity 128
            // becomes 100. A result of 0 leaves the target pixel alone, and 255 copies the colours
            // without the arithmetic.
            const unsigned alpha = (in[layout.alphaIndex] * static_cast<unsigned>(opacity) + 127u) / 255u;
            if (alpha == 0)
                continue;
            for (int c : layout.colour)
                out[c] = alpha == 255 ? in[c] : Mix(in[c], out[c], alpha);
            // The overlay covers `alpha` and the target's old alpha shows through the rest: 128
            // over 128 gives 128 + 64 = 192. Over an opaque target the result stays 255, so the
            // sum cannot leave the byte.
            if (layout.targetAlpha >= 0)
                out[layout.targetAlpha] =
                    static_cast<std::uint8_t>(alpha + (out[layout.targetAlpha] * (255u - alpha) + 127u) / 255u);
        }
    }
}

// Treats a plane as rows of bytes that are copied or mixed with one opacity. An alpha plane, where
// the format has one, is mixed like the others and does not weight them.
void DrawPlanes(Proc::IDataVideo& target, const Proc::IDataVideo& overlay, const Visible& requested, int opacity)
{
    const PixFmtDescription& description = PixFmtDescription::Find(target.GetPixelFormat());
    const int shiftW = description.GetLog2ChromaW();
    const int shiftH = description.GetLog2ChromaH();
    // Stay on the chroma grid in both frames.
    Visible visible = requested;
    const std::uint32_t alignX = (visible.targetX & ((1u << shiftW) - 1)) | (visible.overlayX & ((1u << shiftW) - 1));
    const std::uint32_t alignY = (visible.targetY & ((1u << shiftH) - 1)) | (visible.overlayY & ((1u << shiftH) - 1));
    if (alignX || alignY)
    {
        // One chroma sample covers several luma pixels, so an odd start would shift colour against
        // brightness. With a shift of 1, target column 5 becomes 4. Both frames are rounded, since
        // a negative position can put the odd start in the overlay instead.
        visible.targetX = (visible.targetX >> shiftW) << shiftW;
        visible.overlayX = (visible.overlayX >> shiftW) << shiftW;
        visible.targetY = (visible.targetY >> shiftH) << shiftH;
        visible.overlayY = (visible.overlayY >> shiftH) << shiftH;
    }
    for (int plane = 0; plane < description.GetPlanesCount(); ++plane)
    {
        const bool chroma = plane == 1 || plane == 2;
        const int sw = chroma ? shiftW : 0;
        const int sh = chroma ? shiftH : 0;
        auto destination = target.GetPlane(static_cast<unsigned>(plane));
        const auto source = static_cast<const Proc::IDataVideo&>(overlay).GetPlane(static_cast<unsigned>(plane));
        const std::uint32_t destinationByte = description.GetPlanWidthSize(visible.targetX, plane);
        const std::uint32_t sourceByte = description.GetPlanWidthSize(visible.overlayX, plane);
        // Capped by what is left of the row in either frame, so that neither the read nor the
        // write runs past its row.
        const std::uint32_t bytes = std::min({description.GetPlanWidthSize(visible.width, plane),
                                              destination.GetRowWidth() - destinationByte,
                                              source.GetRowWidth() - sourceByte});
        // Chroma rows are rounded up so that an odd last luma row keeps its colour: 5 rows with a
        // shift of 1 need 3 chroma rows.
        const std::uint32_t rows = std::min({(visible.height + (1u << sh) - 1) >> sh,
                                             destination.GetRowCount() - (visible.targetY >> sh),
                                             source.GetRowCount() - (visible.overlayY >> sh)});
        (void)sw;
        for (std::uint32_t row = 0; row < rows; ++row)
        {
            std::uint8_t* out = destination.GetRow((visible.targetY >> sh) + row) + destinationByte;
            const std::uint8_t* in = source.GetRow((visible.overlayY >> sh) + row) + sourceByte;
            if (opacity >= 255)
                std::memcpy(out, in, bytes);
            else
                for (std::uint32_t i = 0; i < bytes; ++i)
                    out[i] = Mix(in[i], out[i], static_cast<unsigned>(opacity));
        }
    }
}
}

PixFmt OverlayFormatFor(PixFmt target)
{
    if (const PackedLayout* layout = FindPacked(target))
        return layout->overlay;
    return target;
}

void DrawOverlay(Proc::IDataVideo& target, const Proc::IDataVideo& overlay, int x, int y, int opacity)
{
    opacity = std::clamp(opacity, 0, 255);
    if (opacity == 0)
        return;
    const PixFmt format = target.GetPixelFormat();
    // Checked before clipping, so a wrong format throws even when the overlay lies wholly outside
    // the target; at opacity 0 the call has already returned.
    if (overlay.GetPixelFormat() != OverlayFormatFor(format))
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("Overlay format " + std::to_string(overlay.GetPixelFormat())
                                                                    + " does not fit target format " + std::to_string(format))),
                               BOOST_CURRENT_LOCATION);
    Visible visible{};
    if (!Clip(target.GetFrameInfo(), overlay.GetFrameInfo(), x, y, visible))
        return;
    if (const PackedLayout* layout = FindPacked(format))
        DrawPacked(target, overlay, *layout, visible, opacity);
    else
        DrawPlanes(target, overlay, visible, opacity);
}

OverlayConverter::OverlayConverter(boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames)
    : m_frames(std::move(frames))
{
}

boost::intrusive_ptr<const Proc::IDataVideo> OverlayConverter::Convert(
    const boost::intrusive_ptr<const Proc::IDataVideo>& overlay, PixFmt format)
{
    if (!overlay || overlay->GetPixelFormat() == format)
        return overlay;
    // The cache compares the frame pointer and the format, not the pixels. Holding a reference in
    // m_source keeps that frame alive, so a new frame cannot turn up at the same address and be
    // mistaken for it.
    if (overlay == m_source && m_converted && m_converted->GetPixelFormat() == format)
        return m_converted;
    const Conf::FrameInfo info = overlay->GetFrameInfo();
    boost::intrusive_ptr<Proc::IDataVideo> converted = m_frames->CreateDataVideo(format, info);
    m_scaler.Scale(ImageOf(*overlay), ImageOf(*converted));
    converted->SetTimeStamp(overlay->GetTimeStamp());
    converted->SetDuration(overlay->GetDuration());
    // Stored after the conversion has succeeded: if Scale throws, the earlier pair stays intact
    // and usable.
    m_source = overlay;
    m_converted = converted;
    return m_converted;
}
}
