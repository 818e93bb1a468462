#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelWand.h>

#include <Korvel/PhotoCore/CrossClosing.h>
#include <Korvel/PhotoCore/RaiseMask.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectFindContours.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Korvel::PhotoCore::Painters
{
namespace
{
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateEffect(const std::string& classId)
{
    return Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(classId, Proc::ImplNames::DEFAULT,
                                                                                        nullptr);
}

// The first non-zero byte of row[from, end), or end; zero bytes are passed over 32 at a time
// where the processor allows.
std::uint32_t FirstSet(const std::uint8_t* row, std::uint32_t from, std::uint32_t end)
{
    std::uint32_t x = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 32 <= end; x += 32)
    {
        const auto zeros = static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), zero))
            | _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 16)), zero))
                  << 16);
        if (zeros != 0xFFFFFFFFu)
            return x + static_cast<std::uint32_t>(__builtin_ctz(~zeros));
    }
#endif
    while (x < end && row[x] == 0)
        ++x;
    return x;
}

// One past the last non-zero byte of row[from, end), or from; searched back from the end like
// FirstSet.
std::uint32_t EndOfSet(const std::uint8_t* row, std::uint32_t from, std::uint32_t end)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; end >= from + 32; end -= 32)
    {
        const auto zeros = static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end - 32)), zero))
            | _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end - 16)), zero))
                  << 16);
        if (zeros != 0xFFFFFFFFu)
            return end - 32 + static_cast<std::uint32_t>(31 - __builtin_clz(~zeros)) + 1;
    }
#endif
    while (end > from && row[end - 1] == 0)
        --end;
    return end;
}

const SettingsPainterSelWand& WandSettings(const IPhotoCorePainter::Initializer& initializer)
{
    return dynamic_cast<const SettingsPainterSelWand&>(*initializer.painterSettings);
}

// Raises the mask bytes of one row to `value` where the region byte is set; true when some byte
// rose, with the first and last of them. Runs of unset region bytes are passed over as FirstSet
// and EndOfSet do, and the bytes between the first and last raised one are raised in one pass.
bool RaiseRow(const std::uint8_t* region, std::uint8_t* mask, std::uint32_t width, std::uint8_t value,
              std::uint32_t& first, std::uint32_t& last)
{
    const auto rises = [&](std::uint32_t x) { return region[x] != 0 && mask[x] < value; };
    std::uint32_t x = FirstSet(region, 0, width);
    while (x < width && !rises(x))
        x = FirstSet(region, x + 1, width);
    if (x == width)
        return false;
    first = x;
    std::uint32_t end = EndOfSet(region, first, width);
    while (!rises(end - 1))
        end = EndOfSet(region, first, end - 1);
    last = end - 1;
    CoreUtil::RaiseWhereSet(region + first, mask + first, end - first, value);
    return true;
}

// The bounds of the non-zero bytes of a GRAY8 frame; empty when there are none. A row is searched
// as FirstSet does until its first set byte, and back from its end likewise.
Proc::CropInfo SetBounds(const Proc::IDataVideo& frame)
{
    const auto plane = frame.GetPlane(0);
    const std::uint32_t width = plane.GetRowWidth();
    Proc::CropInfo box = Proc::CropInfo::Empty();
    for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
    {
        const std::uint8_t* row = plane.GetRow(y);
        const std::uint32_t first = FirstSet(row, 0, width);
        if (first == width)
            continue;
        box.Apart(first, y);
        box.Apart(EndOfSet(row, first, width) - 1, y);
    }
    return box;
}

// The box grown by `margin` pixels on every side, within a frame of the size.
Proc::CropInfo Widened(const Proc::CropInfo& box, std::uint32_t margin, const Conf::FrameInfo& size)
{
    return Proc::CropInfo{box.left > margin ? box.left - margin : 0, std::min(box.right + margin, size.width),
                          box.top > margin ? box.top - margin : 0, std::min(box.bottom + margin, size.height)};
}

std::uint8_t BrushValue(const boost::intrusive_ptr<IPhotoCoreBrush>& brush)
{
    return static_cast<std::uint8_t>((brush ? brush->GetIndex() : IPhotoCoreBrush::INDEX_DEFAULT) & 0xFF);
}
}

IPhotoCorePainter* PhotoCorePainterSelWand::Create(const Initializer& initializer)
{
    return new PhotoCorePainterSelWand(initializer);
}

PhotoCorePainterSelWand::PhotoCorePainterSelWand(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer),
      PhotoCorePainterBrush(initializer, initializer.blendersFactory->CreateBlender(PaletteBlenderSettings()), false),
      m_settings(initializer.painterSettings), m_floodFill(CreateEffect(Proc::SettingsEffectFloodFill::CLASS_ID)),
      m_morphology(CreateEffect(Proc::SettingsEffectMorphology::CLASS_ID)),
      m_morphologySettings(WandSettings(initializer).morphology),
      // A negative hole size means none, not the largest size.
      m_holeSize(std::max(WandSettings(initializer).removeHoles, 0))
{
    m_floodFillSettings.color = Proc::Color::White(0);
    m_floodFillSettings.flag = true;
    m_floodFillSettings.connectivity = WandSettings(initializer).floodFillParameter;
}

int PhotoCorePainterSelWand::ConvertFromPct(int percent)
{
    if (percent <= 50)
        return percent;
    return (205 * percent - 10250) / 50 + 50;
}

Proc::CropInfo PhotoCorePainterSelWand::Region(FramePtr& frame) const
{
    Proc::SettingsEffectFloodFill settings = m_floodFillSettings;
    const FramePtr stamp = m_brush ? m_brush->GetBrush() : FramePtr();
    const Conf::FrameInfo brushSize = stamp ? stamp->GetFrameInfo() : Conf::FrameInfo{};
    settings.lowDifference = ConvertFromPct(static_cast<int>(brushSize.width));
    settings.highDifference = ConvertFromPct(static_cast<int>(brushSize.height));
    settings.seedX = m_lastX;
    settings.seedY = m_lastY;
    m_floodFill->SetSettings(settings);
    m_floodFill->Process(frame);
    if (m_morphologySettings.operation != Proc::SettingsEffectMorphology::OPERATION_NONE
        && m_morphologySettings.parameter != 0)
    {
        m_morphology->SetSettings(m_morphologySettings);
        m_morphology->Process(frame);
    }
    return SetBounds(*frame);
}

Proc::CropInfo PhotoCorePainterSelWand::Wand(FramePtr& frame) const
{
    const Proc::CropInfo box = Region(frame);
    if (box.IsEmpty())
        return box;
    // The closing reaches one pixel beyond the region, and outside the region's box the mask is 0:
    // closed on that box with two pixels around it, the mask comes out as closed whole.
    const Conf::FrameInfo size = frame->GetFrameInfo();
    const Proc::CropInfo area = Widened(box, 2, size);
    auto plane = frame->GetPlane(0);
    CoreUtil::CrossClosing closing(plane, area);
    for (std::uint32_t row = area.top; row < area.bottom; ++row)
        std::memcpy(plane.GetRow(row) + area.left, closing.Next(), area.right - area.left);
    return Widened(box, 1, size);
}

IPhotoCorePainter::PaintPatch PhotoCorePainterSelWand::PaintXY(unsigned x, unsigned y)
{
    m_lastX = static_cast<std::int32_t>(x);
    m_lastY = static_cast<std::int32_t>(y);
    FramePtr frame = m_video;
    const Conf::FrameInfo size = m_video->GetFrameInfo();
    if (m_lastX < 0 || m_lastY < 0 || x >= size.width || y >= size.height)
        return PaintPatch{};
    // A start mask given with the settings may be smaller than the picture: beyond it there is
    // nothing to select into.
    auto mask = m_alpha->GetPlane(0);
    if (x >= mask.GetRowWidth() || y >= mask.GetRowCount() || mask.GetRow(y)[x] != 0)
        return PaintPatch{};

    // The region closed as Wand closes it, each closed row merged while the cache holds it.
    const Proc::CropInfo region = Region(frame);
    ++m_paintedCount;
    ++m_operationCount;
    if (region.IsEmpty())
        return PaintPatch{};
    const Conf::FrameInfo regionSize = frame->GetFrameInfo();
    const Proc::CropInfo area = Widened(region, 2, regionSize);
    const Proc::CropInfo reach = Widened(region, 1, regionSize);
    const std::uint8_t value = BrushValue(m_brush);
    const std::uint32_t right = std::min(reach.right, mask.GetRowWidth());
    const std::uint32_t bottom = std::min(reach.bottom, mask.GetRowCount());
    CoreUtil::CrossClosing closing(static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0), area);
    Proc::CropInfo box{regionSize.width, 0, regionSize.height, 0};
    for (std::uint32_t row = area.top; row < area.bottom && row < bottom; ++row)
    {
        const std::uint8_t* closed = closing.Next();
        std::uint32_t first = 0, last = 0;
        if (row >= reach.top && reach.left < right
            && RaiseRow(closed + (reach.left - area.left), mask.GetRow(row) + reach.left, right - reach.left, value,
                        first, last))
        {
            box.Apart(reach.left + first, row);
            box.Apart(reach.left + last, row);
        }
    }
    if (box.left >= box.right || box.top >= box.bottom)
        return PaintPatch{};
    m_changed = true;
    m_paintedRect.Align(box);
    // The mask now holds values there too: the whole-image preview shows them.
    m_alphaRect.Align(box);
    return GetPatch(box);
}

void PhotoCorePainterSelWand::Save(bool force)
{
    if (!m_changed && !force)
        return;
    if (FixTransparency(true))
        return;
    if (m_holeSize != 0)
        RemoveHoles();
    if (m_paintedRect.left < m_paintedRect.right && m_paintedRect.top < m_paintedRect.bottom)
        m_undo->AddMask(m_alpha, MaskInfo(m_paintedRect, MaskInfo::MaskInfoEx(m_settings, PaletteBlenderSettings())));
}

void PhotoCorePainterSelWand::RemoveHoles()
{
    const std::uint8_t value = BrushValue(m_brush);
    const auto trace = CreateEffect(Proc::SettingsEffectFindContours::CLASS_ID);
    trace->SetSettings(Proc::SettingsEffectFindContours({value}, static_cast<Proc::SettingsEffectFindContours::Approx>(3)));
    FramePtr traced = m_alpha->Copy(Proc::IDataVideo::COPY_FOR_READING);
    trace->Process(traced);
    const auto& contours = dynamic_cast<const Proc::SettingsEffectFindContours&>(trace->GetSettingsBase()).contours;

    const Conf::FrameInfo size = m_alpha->GetFrameInfo();
    const auto limit = static_cast<std::uint32_t>(m_holeSize);
    for (const Proc::Contour& contour : contours)
    {
        Proc::CropInfo box{size.width, 0, size.height, 0};
        for (const auto& point : contour)
            box.Apart(static_cast<std::uint32_t>(point.x), static_cast<std::uint32_t>(point.y));
        // A contour without points leaves the box inverted: its differences wrap and pass over it.
        if (box.right - box.left > limit && box.bottom - box.top > limit)
            continue;
        box.left -= box.left > 0 ? 1 : 0;
        box.top -= box.top > 0 ? 1 : 0;
        box.right += box.right < size.width ? 1 : 0;
        box.bottom += box.bottom < size.height ? 1 : 0;
        FramePtr part = m_alpha->Copy(Proc::IDataVideo::COPY_SHARED);
        part->Crop(box.left, box.top, box.right - box.left, box.bottom - box.top);
        auto plane = part->GetPlane(0);
        for (std::uint32_t row = 0; row < plane.GetRowCount(); ++row)
        {
            std::uint8_t* bytes = plane.GetRow(row);
            std::replace(bytes, bytes + plane.GetRowWidth(), std::uint8_t(0), value);
        }
    }
}
}
