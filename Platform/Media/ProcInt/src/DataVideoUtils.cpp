/*
 * Copies pixels between planes and between whole frames, and counts the planes of a frame.
 * CopyDataVideo clips the placed picture once in full-resolution pixels, then cuts matching
 * subplane views out of each plane and copies them row by row. CopyPlane is stricter and takes
 * only planes of equal size. Nothing is converted or scaled, so mismatched arguments end in a
 * ProcException thrown by Fail.
 */
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cstring>

namespace Korvel::Proc
{
namespace
{
[[noreturn]] void Fail(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(ProcException(text)), BOOST_CURRENT_LOCATION);
}

// Plane 0, packed formats and planar RGB keep full resolution, so the chroma shifts must not be
// applied to them.
bool IsSubsampledPlane(const PixFmtDescription& description, int plane)
{
    const std::uint32_t flags = description.GetFlags();
    return plane > 0 && (flags & PixFmtDescription::FLAG_PLANAR) != 0 && (flags & PixFmtDescription::FLAG_RGB) == 0;
}

// Clears the low `shift` bits: 5 with shift 1 gives 4, and shift 0 leaves the value as it is.
std::int64_t AlignDown(std::int64_t value, int shift)
{
    return value & ~((std::int64_t(1) << shift) - 1);
}
}

void CopyPlane(Details::PlaneTemplate<true> source, Details::PlaneTemplate<false> destination)
{
    // Row width is in bytes and excludes padding, so planes with different strides still match.
    if (source.GetRowWidth() != destination.GetRowWidth() || source.GetRowCount() != destination.GetRowCount())
        Fail("Plane sizes differ: " + std::to_string(source.GetRowWidth()) + "x" + std::to_string(source.GetRowCount())
             + " into " + std::to_string(destination.GetRowWidth()) + "x"
             + std::to_string(destination.GetRowCount()));
    if (source.IsEmpty())
        return;
    // Rows are copied one at a time because the strides may differ or run backwards; padding is
    // never written.
    for (std::uint32_t row = 0; row < source.GetRowCount(); ++row)
        std::memmove(destination.GetRow(row), source.GetRow(row), source.GetRowWidth());
}

unsigned GetPlanesCount(const boost::intrusive_ptr<const IDataVideo>& frame)
{
    if (!frame)
        return 0;
    return static_cast<unsigned>(PixFmtDescription::Find(frame->GetPixelFormat()).GetPlanesCount())
           + frame->GetExtraPlanesCount();
}

void CopyDataVideo(const boost::intrusive_ptr<const IDataVideo>& source,
                   const boost::intrusive_ptr<IDataVideo>& destination, int x, int y)
{
    if (!source || !destination)
        Fail("CopyDataVideo needs two frames");
    // Equal formats let one description serve both frames and make a plain byte copy valid.
    if (source->GetPixelFormat() != destination->GetPixelFormat())
        Fail("CopyDataVideo: pixel formats differ (" + std::to_string(source->GetPixelFormat()) + " and "
             + std::to_string(destination->GetPixelFormat()) + ")");

    const PixFmtDescription& description = PixFmtDescription::Find(source->GetPixelFormat());
    const int alignW = description.GetLog2ChromaW();
    const int alignH = description.GetLog2ChromaH();
    const Conf::FrameInfo src = source->GetFrameInfo();
    const Conf::FrameInfo dst = destination->GetFrameInfo();

    // Rectangle of the source that lands inside the destination, on the chroma grid.
    std::int64_t srcX = AlignDown(std::max<std::int64_t>(0, -std::int64_t(x)), alignW);
    // A negative offset skips source rows: y = -3 with alignH 1 gives srcY 2 and dstY 0.
    std::int64_t srcY = AlignDown(std::max<std::int64_t>(0, -std::int64_t(y)), alignH);
    std::int64_t dstX = AlignDown(std::max<std::int64_t>(0, x), alignW);
    std::int64_t dstY = AlignDown(std::max<std::int64_t>(0, y), alignH);
    // For a source 100 wide placed at x = 30 in a destination 80 wide, this is min(100 - 0, 80 -
    // 30) = 50.
    const std::int64_t width = std::min<std::int64_t>(src.width - srcX, dst.width - dstX);
    const std::int64_t height = std::min<std::int64_t>(src.height - srcY, dst.height - dstY);
    // Must come before the casts to std::uint32_t below, which would turn a negative size into a
    // huge one.
    if (width <= 0 || height <= 0)
        return;

    for (int plane = 0; plane < description.GetPlanesCount(); ++plane)
    {
        const bool subsampled = IsSubsampledPlane(description, plane);
        const int shiftW = subsampled ? alignW : 0;
        const int shiftH = subsampled ? alignH : 0;
        // The byte size of a row one pixel wide serves as the bytes per pixel of this plane.
        const std::uint32_t bpp = description.GetPlanWidthSize(1, plane);
        const auto from = source->GetPlane(plane).MakeSubplane(
            std::uint32_t(srcX), std::uint32_t(srcY), std::uint32_t(width), std::uint32_t(height), bpp, shiftW, shiftH);
        const auto to = destination->GetPlane(plane).MakeSubplane(
            std::uint32_t(dstX), std::uint32_t(dstY), std::uint32_t(width), std::uint32_t(height), bpp, shiftW, shiftH);
        const std::uint32_t rowBytes = std::min(from.GetRowWidth(), to.GetRowWidth());
        const std::uint32_t rows = std::min(from.GetRowCount(), to.GetRowCount());
        for (std::uint32_t row = 0; row < rows; ++row)
            std::memmove(to.GetRow(row), from.GetRow(row), rowBytes);
    }
}
}
