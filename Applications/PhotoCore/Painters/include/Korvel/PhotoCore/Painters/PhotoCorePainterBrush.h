#pragma once

// The base of the painters that paint with the brush: the working mask of the stroke (one byte
// per image pixel) with the rectangles of where it holds values and where the stroke changed it,
// the blender that turns image and mask into previews, and the last point of the stroke.

#include <Korvel/PhotoCore/Painters/PhotoCorePainterImpl.h>

#include <Korvel/Proc/CropInfo.h>

#include <cstdint>

namespace Korvel::PhotoCore::Painters
{
// Mask values shown in their palette colours: the description of the selection masks.
Blender::IBlender::Initializer PaletteBlenderSettings();

class PhotoCorePainterBrush : public virtual PhotoCorePainterImpl
{
public:
    static constexpr std::int32_t MAX_POS = static_cast<std::int32_t>(IPhotoCoreDrawerPainter::MAX_POS);

    PhotoCorePainterBrush(const Initializer& initializer, const boost::intrusive_ptr<Blender::IBlender>& blender,
                          bool startEmpty);
    ~PhotoCorePainterBrush() override = default;

    // The preview of a rectangle of the image (right and bottom exclusive); the empty patch for
    // an empty rectangle.
    virtual PaintPatch GetPatch(const Proc::CropInfo& rect) const;

    FramePtr GetVideo() const override { return GetVideoImpl(m_video, m_overlay); }

    // The image with the mask (and the overlay, displaced by the overlay offsets) laid over it.
    FramePtr GetVideoImpl(const FramePtr& video, const FramePtr& overlay) const;
    bool AlphaExists() const { return !m_alphaRect.IsEmpty(); }
    // Clears the mask where the image is fully transparent. True when the painting lay only on
    // such pixels (with requireContent: and there was painting at all); false for an image
    // without alpha, which is left alone.
    bool FixTransparency(bool requireContent);
    Proc::CropInfo CreateAlphaInfo(bool startEmpty, bool fromSource) const;

    // The working mask, for reading.
    const FramePtr& GetAlpha() const { return m_alpha; }
    const Proc::CropInfo& GetAlphaRect() const { return m_alphaRect; }
    const Proc::CropInfo& GetPaintedRect() const { return m_paintedRect; }
    const Proc::CropInfo& GetClipRect() const { return m_clipRect; }

protected:
    // How a stroke writes a brush value v over a mask value m; Apply tells whether it wrote.
    struct Replace
    {
        static bool Apply(std::uint8_t& m, std::uint8_t v) { return m != v ? (m = v, true) : false; }
    };
    struct Raise
    {
        static bool Apply(std::uint8_t& m, std::uint8_t v) { return v > m ? (m = v, true) : false; }
    };
    struct Clear
    {
        static bool Apply(std::uint8_t& m, std::uint8_t) { return m != 0 ? (m = 0, true) : false; }
    };
    struct Lower
    {
        static bool Apply(std::uint8_t& m, std::uint8_t v)
        {
            const std::uint8_t limit = static_cast<std::uint8_t>(255 - v);
            return m > limit ? (m = limit, true) : false;
        }
    };

    // Paints the segment from the last point to (x, y) with the brush (BrushStroke.h).
    template <class Operation>
    PaintPatch PaintStroke(unsigned x, unsigned y, bool growAlphaRect, bool growPaintedRect);

    FramePtr m_alpha;
    Proc::CropInfo m_alphaRect;
    Proc::CropInfo m_paintedRect;
    Proc::CropInfo m_clipRect;
    const boost::intrusive_ptr<IPhotoCoreBrush>& m_brush;
    boost::intrusive_ptr<Blender::IBlender> m_blender;
    FramePtr m_overlay;
    bool m_changed = false;
    std::int32_t m_lastX = MAX_POS;
    std::int32_t m_lastY = MAX_POS;
    std::int32_t m_overlayOffsetX = 0;
    std::int32_t m_overlayOffsetY = 0;
};
}
