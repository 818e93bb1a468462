/*
 * Keeps a brush mask beside the picture and shows the two together, as a whole frame or as a small
 * patch around a stroke. The constructor chooses the starting mask, and m_alphaRect and
 * m_paintedRect then bound the parts of it that matter. Rectangles are given as left, right, top,
 * bottom. FixTransparency takes fully transparent pixels out of the mask and tells whether it
 * covered nothing else.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterBrush.h>

#include <Korvel/PhotoCore/EffectApplier.h>

#include <Korvel/Index.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>

namespace Korvel::PhotoCore::Painters
{
namespace
{
Proc::CropInfo Whole(const Proc::IDataVideo& frame)
{
    const Conf::FrameInfo info = frame.GetFrameInfo();
    return Proc::CropInfo{0, info.width, 0, info.height};
}

// The start of a growing rectangle: it holds nothing.
Proc::CropInfo Inverted(const Proc::IDataVideo& frame)
{
    // Left and top start at the far edge, right and bottom at zero: 640 by 480 gives {640, 0, 480,
    // 0}. The first point added therefore sets every side.
    const Conf::FrameInfo info = frame.GetFrameInfo();
    return Proc::CropInfo{info.width, 0, info.height, 0};
}
}

Blender::IBlender::Initializer PaletteBlenderSettings()
{
    return Blender::IBlender::Initializer(Blender::IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0));
}

// A start mask wins over startEmpty and is copied, so strokes do not reach the caller's frame. The
// rectangles are computed from m_alpha, which must therefore be declared before them in the class.
PhotoCorePainterBrush::PhotoCorePainterBrush(const Initializer& initializer,
                                             const boost::intrusive_ptr<Blender::IBlender>& blender, bool startEmpty)
    : PhotoCorePainterImpl(initializer),
      m_alpha(initializer.startMask ? initializer.startMask->Copy(Proc::IDataVideo::COPY_DEEP) : CreateAlpha(startEmpty)),
      m_alphaRect(CreateAlphaInfo(startEmpty, initializer.startMask != nullptr)), m_paintedRect(Inverted(*m_alpha)),
      m_clipRect(Whole(*m_alpha)), m_brush(initializer.brush), m_blender(blender)
{
}

Proc::CropInfo PhotoCorePainterBrush::CreateAlphaInfo(bool startEmpty, bool fromSource) const
{
    if (fromSource)
        return Whole(*m_alpha);
    // Bounds of the existing mask are reused only when the painter continues from it.
    if (!startEmpty && m_undo->GetMask(NO_INDEX))
        return m_undo->GetMaskInfo(NO_INDEX).bounds;
    return Inverted(*m_alpha);
}

IPhotoCorePainter::FramePtr PhotoCorePainterBrush::GetVideoImpl(const FramePtr& video, const FramePtr& overlay) const
{
    if (m_alpha && AlphaExists())
        return m_blender->Process(video, m_alpha, m_alphaRect, overlay, m_overlayOffsetX, m_overlayOffsetY);
    return video;
}

IPhotoCorePainter::PaintPatch PhotoCorePainterBrush::GetPatch(const Proc::CropInfo& rect) const
{
    // This also covers the inverted rectangle of a stroke that touched nothing. It protects the
    // unsigned subtractions below from wrapping and leaves the counters alone.
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return PaintPatch{};
    ++m_operationCount;
    ++m_patchedCount;
    const std::uint32_t width = rect.right - rect.left;
    const std::uint32_t height = rect.bottom - rect.top;
    const FramePtr video = m_video->Copy(Proc::IDataVideo::COPY_FOR_READING);
    video->Crop(rect.left, rect.top, width, height);
    const FramePtr mask = m_alpha->Copy(Proc::IDataVideo::COPY_FOR_READING);
    mask->Crop(rect.left, rect.top, width, height);
    FramePtr overlay;
    if (m_overlay)
    {
        overlay = m_overlay->Copy(Proc::IDataVideo::COPY_FOR_READING);
        // The overlay has its own origin: with an offset of 100, a patch starting at 120 begins at
        // overlay column 20. After this crop the offset passed to the blender is 0.
        overlay->Crop(rect.left - m_overlayOffsetX, rect.top - m_overlayOffsetY, width, height);
    }
    return PaintPatch{m_blender->Process(video, mask, Proc::CropInfo{0, width, 0, height}, overlay, 0, 0), rect};
}

bool PhotoCorePainterBrush::FixTransparency(bool requireContent)
{
    if (!PixFmtDescription::Find(m_video->GetPixelFormat()).HasAlpha())
        return false;
    auto plane = m_alpha->GetPlane(0);
    // With no painted area recorded, the bounds are found by scanning the mask for nonzero values,
    // and they stay in m_paintedRect afterwards.
    if (m_paintedRect.IsEmpty())
        for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
        {
            const std::uint8_t* row = plane.GetRow(y);
            for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
                if (row[x] != 0)
                    m_paintedRect.Apart(x, y);
        }
    if (m_paintedRect.IsEmpty())
        return !requireContent;

    const std::uint32_t width = m_paintedRect.right - m_paintedRect.left;
    const std::uint32_t height = m_paintedRect.bottom - m_paintedRect.top;
    FramePtr alpha = m_video->Copy(Proc::IDataVideo::COPY_FOR_READING);
    alpha->Crop(m_paintedRect.left, m_paintedRect.top, width, height);
    CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaExtractor(), alpha, &m_timer);
    const auto imageAlpha = static_cast<const Proc::IDataVideo&>(*alpha).GetPlane(0);

    // Both planes start at the corner of the painted area, so the same x and y address the same
    // pixel. Writing through part changes m_alpha itself.
    const auto part = plane.MakeSubplane(m_paintedRect.left, m_paintedRect.top, width, height, 1);
    bool content = !requireContent;
    bool onlyTransparent = true;
    for (std::uint32_t y = 0; y < height; ++y)
    {
        std::uint8_t* row = part.GetRow(y);
        const std::uint8_t* opacity = imageAlpha.GetRow(y);
        for (std::uint32_t x = 0; x < width; ++x)
        {
            if (row[x] == 0)
                continue;
            content = true;
            // Of ten masked pixels with four fully transparent, those four are cleared and the
            // result is false. If all ten are transparent, the mask ends up empty and the result
            // is true.
            if (opacity[x] != 0)
                onlyTransparent = false;
            else
                row[x] = 0;
        }
    }
    return content && onlyTransparent;
}
}
