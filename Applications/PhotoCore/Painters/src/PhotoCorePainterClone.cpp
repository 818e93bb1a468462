/*
 * Paints parts of the image over itself, shifted by the offset in the settings. The constructor
 * takes an alpha-free copy of the current step as the overlay, sets the brush index from the
 * opacity and narrows the clip rectangle to pixels that have a source. PaintXY then runs raising
 * strokes, and Save combines the current step with a freshly made overlay and adds the result as a
 * new undo step.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterClone.h>

#include "BrushStroke.h"

#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/IPhotoCore.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrush.h>

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <algorithm>

namespace Korvel::PhotoCore::Painters
{
namespace
{
// An edge moved by an offset, kept within 0..limit.
std::uint32_t Shifted(std::uint32_t edge, std::int32_t offset, std::uint32_t limit)
{
    // The sum is signed and 64 bits wide, so a negative offset cannot wrap: edge 100 with offset
    // -30 gives 70, and with offset -150 it gives 0.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(std::int64_t(edge) + offset, 0, limit));
}
}

boost::intrusive_ptr<Proc::IDataVideo> MakeAlloy(const boost::intrusive_ptr<Proc::IDataVideo>& frame,
                                                 Core::PerformanceTimer& timer)
{
    boost::intrusive_ptr<Proc::IDataVideo> alloy = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    const PixFmt format = alloy->GetPixelFormat();
    if (!PixFmtDescription::Find(format).HasAlpha())
        return alloy;
    // The 24-bit formats have no alpha channel, so the trip there and back drops the frame's
    // transparency while the caller still gets the pixel format it passed in.
    Proc::SettingsColorspaceConverter flatten({PIX_FMT_RGB24, PIX_FMT_BGR24}, true);
    flatten.SetPadColor(255, 255, 255);
    CoreUtil::ApplyEffect(flatten, alloy, &timer);
    Proc::SettingsColorspaceConverter back({format}, true);
    back.SetPadColor(0, 0, 0);
    CoreUtil::ApplyEffect(back, alloy, &timer);
    return alloy;
}

PhotoCorePainterClone::PhotoCorePainterClone(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer),
      PhotoCorePainterBrush(initializer,
                            initializer.blendersFactory->CreateBlender(Blender::IBlender::Initializer(
                                Blender::IBlender::Initializer::MASK_TYPE_FRAME, Proc::Color::Black(0))),
                            true),
      m_cloneSettings(&dynamic_cast<const SettingsPainterClone&>(*initializer.painterSettings))
{
    m_overlay = MakeAlloy(m_undo->GetVideo(NO_INDEX), m_timer);
    m_overlayOffsetX = m_cloneSettings->offsetX;
    m_overlayOffsetY = m_cloneSettings->offsetY;
    m_index = OpacityToIndex(m_cloneSettings->opacity);
    if (m_brush)
        m_brush->SetIndex(m_index);

    // Every written pixel must have its source inside the image; an offset beyond the image
    // leaves nothing to write.
    const std::uint32_t width = m_clipRect.right;
    const std::uint32_t height = m_clipRect.bottom;
    // A pixel at x takes its source from x minus the offset. With width 100 and offset 30 the left
    // edge becomes 30, whose source is column 0; offset 130 gives left 100, an empty rectangle.
    if (m_overlayOffsetX > 0)
        m_clipRect.left = std::min<std::uint32_t>(std::uint32_t(m_overlayOffsetX), width);
    else
        m_clipRect.right = Shifted(m_clipRect.right, m_overlayOffsetX, width);
    if (m_overlayOffsetY > 0)
        m_clipRect.top = std::min<std::uint32_t>(std::uint32_t(m_overlayOffsetY), height);
    else
        m_clipRect.bottom = Shifted(m_clipRect.bottom, m_overlayOffsetY, height);
}

IPhotoCorePainter::PaintPatch PhotoCorePainterClone::PaintXY(unsigned x, unsigned y)
{
    return PaintStroke<Raise>(x, y, true, false);
}

void PhotoCorePainterClone::Save(bool force)
{
    if (!m_changed && !force)
        return;
    const FramePtr current = m_undo->GetVideo(NO_INDEX);
    const FramePtr source = MakeAlloy(current, m_timer);
    const FramePtr frame = GetVideoImpl(current, source);
    SettingsCore settings = IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), SettingsCore());
    settings.effects.package.SetCurrentTool(IToolsId::OBJECT_ERASE);
    m_undo->Add(settings, frame, nullptr,
                MaskInfo(Proc::CropInfo{}, MaskInfo::MaskInfoEx(PaletteBlenderSettings())));
}
}
