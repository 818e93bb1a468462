/*
 * Traces the outlines of a mask and answers questions about the selection: its smoothed contours,
 * its pixels, whether it is visible, how far it may move, and a picture with it cut out. A
 * MaskContours gets its contours on creation and its mask and rectangle separately through
 * SetMask; Shift moves all three together. Smoothed contours and visibility are worked out on
 * demand and remembered until a move makes them stale. MaskContoursCache keeps the last traced
 * object, so repeated requests for the same mask and values do not trace again.
 */
#include <Korvel/PhotoCore/CutOut.h>
#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/LassoUtil.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/MaskContours.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectFindContours.h>
#include <Korvel/Proc/SmoothContour.h>

#include <algorithm>
#include <cstdint>
#include <typeinfo>

namespace Korvel::PhotoCore::CoreUtil
{
namespace
{
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

constexpr int GRAY8 = 8;
constexpr int BGRA = 28;

// Both callers fill the new frame at once, so its initial content does not matter.
FramePtr NewMask(const Conf::FrameInfo& info)
{
    return Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(PixFmt(GRAY8), info);
}

bool HasAlpha(const Proc::IDataVideo& frame)
{
    return PixFmtDescription::Find(frame.GetPixelFormat()).HasAlpha();
}

// The alpha plane of a frame with alpha, as a new GRAY8 frame.
FramePtr AlphaOf(const FramePtr& frame)
{
    FramePtr alpha = frame;
    CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaExtractor(), alpha, nullptr);
    return alpha;
}

// The rectangle limited to the frame.
Proc::CropInfo Within(Proc::CropInfo rect, const Conf::FrameInfo& info)
{
    // Right and bottom are limited first, and left and top then against them, so a width or height
    // cannot wrap below zero. In a frame 100 wide, 120 to 150 becomes 100 to 100, which is empty.
    rect.right = std::min(rect.right, info.width);
    rect.bottom = std::min(rect.bottom, info.height);
    rect.left = std::min(rect.left, rect.right);
    rect.top = std::min(rect.top, rect.bottom);
    return rect;
}

// A light copy of the frame narrowed to the rectangle (limited to the frame); null when that is empty.
FramePtr LightCrop(const Proc::IDataVideo& frame, const Proc::CropInfo& rect)
{
    const Proc::CropInfo inside = Within(rect, frame.GetFrameInfo());
    if (inside.IsEmpty())
        return nullptr;
    FramePtr copy = frame.Copy(Proc::IDataVideo::COPY_FOR_READING);
    copy->Crop(inside.left, inside.top, inside.GetWidth(), inside.GetHeight());
    return copy;
}

std::uint32_t Shifted(std::uint32_t edge, int shift, std::uint32_t limit)
{
    // The sum is signed and 64 bits wide so that a negative result does not wrap: edge 10 shifted
    // by -30 gives 0, and edge 90 shifted by 30 with limit 100 gives 100.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(std::int64_t(edge) + shift, 0, limit));
}
}

IMaskContours::Contours FindMaskContours(const boost::intrusive_ptr<const Proc::IDataVideo>& mask,
                                         const std::vector<unsigned char>& values)
{
    Proc::SettingsEffectFindContours settings(values, static_cast<Proc::SettingsEffectFindContours::Approx>(3));
    const auto effect = Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(
        Proc::SettingsEffectFindContours::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
    effect->SetSettings(settings);
    // The effect wants a non-const frame while the mask is const, so it is given a light copy.
    FramePtr light = mask->Copy(Proc::IDataVideo::COPY_FOR_READING);
    effect->Process(light);
    // The effect leaves its result in its own settings, not in the local ones passed to it. The
    // contours are copied out before the effect is released.
    return dynamic_cast<const Proc::SettingsEffectFindContours&>(effect->GetSettingsBase()).contours;
}

MaskContours::MaskContours(IPhotoCoreDrawer& drawer, Contours contours)
    : m_drawer(drawer), m_contours(std::move(contours))
{
}

MaskContours::Ptr MaskContours::Create(IPhotoCoreDrawer& drawer, const boost::intrusive_ptr<const Proc::IDataVideo>& mask,
                                       const std::vector<unsigned char>& values)
{
    // The traced mask is not stored. Until SetMask supplies one, GetFrame returns null and
    // GetIsVisible and GetIsInside return false.
    return Ptr(new MaskContours(drawer, FindMaskContours(mask, values)));
}

MaskContours::Ptr MaskContours::Create(IPhotoCoreDrawer& drawer, const Proc::CropInfo&)
{
    return Ptr(new MaskContours(drawer, {}));
}

void MaskContours::SetMask(const FramePtr& mask, const Proc::CropInfo& rect)
{
    // 0 means not yet known, 1 visible and 2 not visible. The contours and their smoothed form are
    // left as they are.
    m_visible = 0;
    m_mask = mask;
    m_rect = rect;
}

// Contour points may leave the frame and keep their coordinates, but mask pixels pushed over the
// edge are lost. Shifting back therefore restores the contours but not those pixels.
void MaskContours::Shift(const Point& shift)
{
    for (auto& contour : m_contours)
        for (Point& point : contour)
        {
            point.x += shift.x;
            point.y += shift.y;
        }
    // The smoothed contours belong to the old position. Level 0 marks the cache as empty, since a
    // request for level 0 is answered from m_contours and never looks there.
    m_smoothLevel = 0;
    m_smoothContours.clear();
    if (!m_mask)
        return;

    // The selection now lies over other picture pixels, so visibility has to be found again.
    m_visible = 0;
    const Conf::FrameInfo info = m_mask->GetFrameInfo();
    FramePtr moved = NewMask(info);
    // Only the rectangle is copied below, so the rest must already read as unselected. An empty
    // rectangle leaves the whole mask black.
    moved->Fill(Proc::Color::Black());
    // The mask is shared with whoever set it: only a light copy of it is narrowed.
    const Proc::CropInfo from = Within(m_rect, info);
    const FramePtr selection = LightCrop(*m_mask, from);
    if (selection)
        Proc::CopyDataVideo(selection, moved, static_cast<int>(std::int64_t(from.left) + shift.x),
                            static_cast<int>(std::int64_t(from.top) + shift.y));
    // The order is left, right, top, bottom. A rectangle from 10 to 40 shifted by -20 becomes 0 to
    // 20, while its pixels are copied to offset -10.
    m_rect = {Shifted(from.left, shift.x, info.width), Shifted(from.right, shift.x, info.width),
              Shifted(from.top, shift.y, info.height), Shifted(from.bottom, shift.y, info.height)};
    m_mask = moved;
}

// The returned reference points into this object: Shift, or a call with another level or other
// filter values, replaces what it refers to.
const IMaskContours::Contours& MaskContours::GetMaskContours(int smooth, unsigned char value1, unsigned char value2) const
{
    if (smooth == 0)
        return m_contours;
    if (m_smoothLevel == smooth && m_filterValues[0] == value1 && m_filterValues[1] == value2)
        return m_smoothContours;

    // Emptied before the work starts, so an exception on the way cannot leave a level that matches
    // unfinished contours.
    m_smoothLevel = 0;
    m_smoothContours.clear();
    Contours smoothed;
    smoothed.reserve(m_contours.size());
    for (const auto& contour : m_contours)
        smoothed.push_back(Proc::SmoothContour(contour, smooth, true));

    // Equal values mean that no filter is wanted.
    if (value1 != value2)
    {
        // Where the current mask holds value1 the outline must take the pixel in, where it holds
        // value2 leave it out: the smoothed area is corrected accordingly and traced again.
        const FramePtr current = m_drawer.GetMask();
        // Painting and tracing again is costly, so it is done only if some point of the smoothed
        // outline lies on a pixel holding either value.
        const auto touches = [&] {
            if (!current)
                return false;
            const auto plane = static_cast<const Proc::IDataVideo&>(*current).GetPlane(0);
            const Conf::FrameInfo info = current->GetFrameInfo();
            for (const auto& contour : smoothed)
                for (const Point& p : contour)
                {
                    // Contours may run outside the mask after a shift, and such points have no
                    // pixel to read.
                    if (p.x < 0 || p.y < 0 || std::uint32_t(p.x) >= info.width || std::uint32_t(p.y) >= info.height)
                        continue;
                    const std::uint8_t byte = plane.GetRow(std::uint32_t(p.y))[p.x];
                    if (byte == value1 || byte == value2)
                        return true;
                }
            return false;
        };
        if (touches())
        {
            FramePtr area = m_drawer.CreateEmptyMask();
            PaintContours(smoothed, area, Proc::Color::White(0), false);
            const auto source = static_cast<const Proc::IDataVideo&>(*current).GetPlane(0);
            auto target = area->GetPlane(0);
            // The two masks may differ in size, so only their common part is corrected.
            const std::uint32_t width = std::min(current->GetFrameInfo().width, area->GetFrameInfo().width);
            const std::uint32_t height = std::min(current->GetFrameInfo().height, area->GetFrameInfo().height);
            for (std::uint32_t y = 0; y < height; ++y)
            {
                const std::uint8_t* in = source.GetRow(y);
                std::uint8_t* out = target.GetRow(y);
                for (std::uint32_t x = 0; x < width; ++x)
                {
                    if (in[x] == value1)
                        out[x] = 255;
                    else if (in[x] == value2)
                        out[x] = 0;
                }
            }
            // Traces the value written for included pixels above. The number of contours may now
            // differ from that of m_contours.
            smoothed = FindMaskContours(area, {255});
        }
    }
    m_smoothContours = std::move(smoothed);
    // The key is stored only after the contours, which makes the cache valid from here on.
    m_smoothLevel = smooth;
    m_filterValues[0] = value1;
    m_filterValues[1] = value2;
    return m_smoothContours;
}

IMaskContours::FramePtr MaskContours::PictureUnderRect() const
{
    const Conf::FrameInfo size = m_drawer.GetVideoInfo(NO_INDEX);
    const Proc::CropInfo rect = Within(m_rect, size);
    // The drawer takes margins, not edges: in a picture 100 wide, a rectangle from 20 to 70 gives
    // 20 and 30. Limiting the rectangle first keeps these unsigned differences from wrapping.
    FramePtr picture = m_drawer.GetVideoFull({rect.left, size.width - rect.right, rect.top, size.height - rect.bottom});
    if (!picture)
        return nullptr;
    // A drawer that answers with the whole picture gets it narrowed here.
    const Conf::FrameInfo got = picture->GetFrameInfo();
    // The full size coming back for a smaller rectangle shows that the margins were not applied.
    if (got.width == size.width && got.height == size.height
        && (rect.GetWidth() != size.width || rect.GetHeight() != size.height))
        picture = LightCrop(*picture, rect);
    return picture;
}

IMaskContours::FramePtr MaskContours::MaskUnderRect() const
{
    return LightCrop(*m_mask, m_rect);
}

IMaskContours::FramePtr MaskContours::GetFrame() const
{
    if (!m_mask)
        return nullptr;
    // The image pixels of the selection within the rectangle, cut out by the drawer.
    MaskedVideoSettings settings;
    settings.mask = MaskUnderRect();
    settings.rect = m_rect;
    // A rectangle that is empty within the mask gives no mask, and so no frame.
    return settings.mask ? m_drawer.GetVideoMasked(settings) : nullptr;
}

// Visible means that at least one selected pixel has non-zero alpha in the picture. The answer is
// kept until SetMask or Shift.
bool MaskContours::GetIsVisible() const
{
    if (!m_mask)
        return false;
    if (m_visible != 0)
        return m_visible == 1;
    const FramePtr picture = PictureUnderRect();
    // A missing picture is not remembered, so the next call asks the drawer again.
    if (!picture)
        return false;
    // Without an alpha channel nothing can be transparent, so the mask is not examined.
    if (!HasAlpha(*picture))
    {
        m_visible = 1;
        return true;
    }
    const FramePtr alpha = AlphaOf(picture);
    const FramePtr mask = MaskUnderRect();
    bool visible = false;
    if (alpha && mask)
    {
        // Both planes are narrowed to the same rectangle, so equal indices mean the same picture
        // pixel.
        const auto a = static_cast<const Proc::IDataVideo&>(*alpha).GetPlane(0);
        const auto m = static_cast<const Proc::IDataVideo&>(*mask).GetPlane(0);
        const std::uint32_t width = std::min(a.GetRowWidth(), m.GetRowWidth());
        const std::uint32_t height = std::min(a.GetRowCount(), m.GetRowCount());
        for (std::uint32_t y = 0; y < height && !visible; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
                if (a.GetRow(y)[x] != 0 && m.GetRow(y)[x] != 0)
                {
                    visible = true;
                    break;
                }
    }
    m_visible = visible ? 1 : 2;
    return visible;
}

// Looks at the mask itself, not at m_rect; a point outside the frame is never inside.
bool MaskContours::GetIsInside(const Point& point) const
{
    if (!m_mask || point.x < 0 || point.y < 0)
        return false;
    const Conf::FrameInfo info = m_mask->GetFrameInfo();
    if (std::uint32_t(point.x) >= info.width || std::uint32_t(point.y) >= info.height)
        return false;
    return static_cast<const Proc::IDataVideo&>(*m_mask).GetPlane(0).GetRow(std::uint32_t(point.y))[point.x] != 0;
}

IMaskContours::Point MaskContours::CheckShift(const Point& shift) const
{
    const Conf::FrameInfo size = m_drawer.GetVideoInfo(NO_INDEX);
    // Room to the right, left, bottom and top, the left and top ones as negative numbers. In a
    // picture 100 wide, a rectangle from 20 to 70 may move by -20 to 30, so a shift of 50 becomes
    // 30.
    const std::int64_t room[4] = {std::int64_t(size.width) - m_rect.right, -std::int64_t(m_rect.left),
                                  std::int64_t(size.height) - m_rect.bottom, -std::int64_t(m_rect.top)};
    // The right limit is tested first and wins if the limits cross: a rectangle from 0 to 120 in a
    // width of 100 gets -20 even for a shift of 0.
    const std::int64_t dx = shift.x > room[0] ? room[0] : std::max<std::int64_t>(shift.x, room[1]);
    const std::int64_t dy = shift.y > room[2] ? room[2] : std::max<std::int64_t>(shift.y, room[3]);
    return {static_cast<int>(dx), static_cast<int>(dy)};
}

// Returns a new frame in which the selected pixels are transparent and the others keep their
// alpha. The given frame is not changed, and without a mask nothing is cut.
IMaskContours::FramePtr MaskContours::Cut(const ConstFramePtr& frame) const
{
    // The engine's own pixel formats are cut in one pass.
    if (FramePtr cut = CutOut(*frame, m_mask.get()))
        return cut;
    // CutOut returned null for this format, so the alpha is edited as a separate plane and put
    // back at the end.
    FramePtr result = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    FramePtr alpha;
    if (HasAlpha(*result))
        alpha = AlphaOf(result);
    else
    {
        // A format without alpha is first converted to one that can hold it, and starts out fully
        // opaque.
        Proc::SettingsColorspaceConverter converter({PixFmt(BGRA)}, true);
        converter.SetPadColor(0, 0, 0);
        CoreUtil::ApplyEffect(converter, result, nullptr);
        alpha = NewMask(result->GetFrameInfo());
        alpha->Fill(Proc::Color::White());
    }
    if (m_mask)
    {
        const auto selection = static_cast<const Proc::IDataVideo&>(*m_mask).GetPlane(0);
        auto plane = alpha->GetPlane(0);
        const std::uint32_t width = std::min(selection.GetRowWidth(), plane.GetRowWidth());
        const std::uint32_t height = std::min(selection.GetRowCount(), plane.GetRowCount());
        for (std::uint32_t y = 0; y < height; ++y)
        {
            const std::uint8_t* in = selection.GetRow(y);
            std::uint8_t* out = plane.GetRow(y);
            // Only the area common to both planes is cleared; pixels beyond the mask keep their
            // alpha.
            for (std::uint32_t x = 0; x < width; ++x)
                if (in[x] != 0)
                    out[x] = 0;
        }
    }
    CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaInserter(), result, alpha, nullptr);
    return result;
}

MaskContoursCache::MaskContoursCache(IPhotoCoreDrawer& drawer) : m_drawer(drawer) {}

MaskContoursCache::~MaskContoursCache() = default;

// The returned object is shared with later callers that hit the cache, so a Shift or SetMask on it
// shows for them too.
boost::intrusive_ptr<IMaskContours> MaskContoursCache::GetMaskContours(
    const boost::intrusive_ptr<const Proc::IDataVideo>& mask, const std::vector<unsigned char>& values) const
{
    if (!mask)
        return nullptr;
    const std::uint8_t* data = mask->GetPlane(0).GetData();
    std::lock_guard<std::mutex> lock(m_mutex);
    // A mask is recognised by the address of its pixels, not by their content. After pixels change
    // in place, Reset or a frame event is needed before the mask is traced again.
    if (m_maskContours && data == m_maskData && values == m_values)
        return m_maskContours;
    // Traced under the lock: a frame event meanwhile waits, then drops what was traced.
    boost::intrusive_ptr<IMaskContours> traced = MaskContours::Create(m_drawer, mask, values);
    // Holding the mask keeps its buffer allocated, so the remembered address cannot come to belong
    // to another frame.
    m_mask = mask;
    m_maskData = data;
    m_values = values;
    m_maskContours = traced;
    return traced;
}

void MaskContoursCache::Reset() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_maskContours.reset();
    m_values.clear();
    m_mask.reset();
    m_maskData = nullptr;
}

void MaskContoursCache::HandleFrameInternal(const IDrawerEventHandler::DrawerEventFrame&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Callers that already hold the contours keep them; only the cache lets go. The old values may
    // stay, because a lookup first requires m_maskContours.
    m_maskContours.reset();
    m_mask.reset();
    m_maskData = nullptr;
}
}
