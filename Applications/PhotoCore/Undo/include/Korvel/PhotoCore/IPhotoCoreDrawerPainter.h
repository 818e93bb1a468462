#pragma once

// Painting with the photo core's brush or painter: a stroke is PaintInit, PaintStart, any number
// of Paint calls, then PaintStop (kept as an editing step) or PaintStopWithoutSaving.

#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoCore/IPhotoCoreBrush.h>
#include <Korvel/PhotoCore/ISettingsPainter.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoCore/SettingsBrush.h>

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Korvel::PhotoCore
{
class IPhotoCoreDrawerPainter
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

    // The point (MAX_POS, MAX_POS) stands for no point.
    static constexpr unsigned MAX_POS = 2147483647u;

    // The changed area of one painting call: its picture (may be null) and its rectangle in
    // picture pixels. An empty patch has no frame and an all-zero rectangle.
    struct PaintPatch
    {
        FramePtr frame;
        Proc::CropInfo rect;
    };

    virtual void SetBrush(const SettingsBrush& settings) = 0;
    virtual void SetBrush(const FramePtr& frame) = 0;
    virtual const boost::intrusive_ptr<IPhotoCoreBrush>& GetBrush() const = 0;
    virtual void PaintInit(const boost::intrusive_ptr<const ISettingsPainter>& painterSettings, FramePtr startMask) = 0;
    virtual PaintPatch PaintStart(unsigned x, unsigned y) = 0;
    virtual PaintPatch Paint(unsigned x, unsigned y) = 0;
    virtual void Paint(const EffectsSettings& effects, bool flag) = 0;
    virtual void Paint(const FramePtr& mask, const MaskInfo& info) = 0;
    virtual void PaintReset(unsigned index) = 0;
    virtual bool PaintStop(unsigned x, unsigned y, bool flag) = 0;
    // With false the current frame is sent to the event handlers again.
    virtual void PaintStopWithoutSaving(bool flag) = 0;
    virtual bool IsPaintStopSlow() const = 0;
    virtual bool HasPaintedArea(const std::vector<std::uint8_t>& values) const = 0;
    virtual bool HasLassoSelectedArea(bool flag) const = 0;
    // How transparent the current image is: bits 0-7 1 when it has an alpha plane, bits 8-15 its
    // smallest alpha value, bits 16-23 its largest (255 and 0 without alpha).
    virtual std::uint32_t GetTransparentAreaInfo() const = 0;
    virtual void ResizePaintedArea(int delta) = 0;
    // Null while no brush was set.
    virtual boost::intrusive_ptr<const SettingsBrush> GetBrushSettings() const = 0;
    virtual const boost::intrusive_ptr<const ISettingsPainter>& GetPaintSettings() const = 0;
    // The colour of the current image's pixel (alpha 255 for formats without one); transparent
    // black outside the image.
    virtual Proc::Color Pipette(unsigned x, unsigned y) const = 0;
    virtual ~IPhotoCoreDrawerPainter() = default;
};
}
