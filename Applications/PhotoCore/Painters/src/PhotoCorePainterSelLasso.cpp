#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelLasso.h>

#include <Korvel/PhotoCore/ContourToFrame.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterBrush.h>

#include <cstdint>

namespace Korvel::PhotoCore::Painters
{
namespace
{
// A coordinate as the caller meant it: positions left of or above the image arrive wrapped.
std::int64_t Signed(unsigned value)
{
    return static_cast<std::int32_t>(value);
}
}

IPhotoCorePainter* PhotoCorePainterSelLasso::Create(const Initializer& initializer)
{
    return new PhotoCorePainterSelLasso(initializer);
}

PhotoCorePainterSelLasso::PhotoCorePainterSelLasso(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), m_settings(initializer.painterSettings), m_lassoBrush(initializer.brush)
{
}

IPhotoCorePainter::PaintPatch PhotoCorePainterSelLasso::PaintXY(unsigned x, unsigned y)
{
    // MAX_POS marks a missing coordinate, and one past it does not fit the outline's points.
    if (x == IPhotoCoreDrawerPainter::MAX_POS || y == IPhotoCoreDrawerPainter::MAX_POS)
        return PaintPatch{};
    m_points.push_back({static_cast<int>(Signed(x) + 1), static_cast<int>(Signed(y) + 1)});
    return PaintPatch{};
}

void PhotoCorePainterSelLasso::Save(bool)
{
    if (m_points.size() < 4 || m_points.front() != m_points.back())
        return;
    ++m_paintedCount;
    Proc::CropInfo rect{0, 0, 0, 0};
    const int index = m_lassoBrush ? m_lassoBrush->GetIndex() : IPhotoCoreBrush::INDEX_DEFAULT;
    // The stored selection is only read: the filled copy is a new frame written once.
    const FramePtr mask = CoreUtil::ContourToNewFrame(m_undo->GetMask(NO_INDEX), m_undo->GetVideoInfo(NO_INDEX), rect,
                                                      m_points, static_cast<unsigned char>(index & 0xFF));
    if (!mask)
        return;
    m_undo->AddMask(mask, MaskInfo(rect, MaskInfo::MaskInfoEx(m_settings, PaletteBlenderSettings())));
}
}
