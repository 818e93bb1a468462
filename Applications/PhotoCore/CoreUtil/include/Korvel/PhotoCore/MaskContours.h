#pragma once

// The outline of a selection mask as the drawing tools use it, and the engine's cache of the
// outline of the current mask.

#include <Korvel/PhotoCore/CutSettings.h>
#include <Korvel/PhotoCore/DrawerEventHandler.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>

#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <mutex>
#include <vector>

namespace Korvel::PhotoCore::CoreUtil
{
// The outlines of the mask pixels holding one of the values (every non-zero byte when there is
// none), traced by the media core's contour search.
IMaskContours::Contours FindMaskContours(const boost::intrusive_ptr<const Proc::IDataVideo>& mask,
                                         const std::vector<unsigned char>& values);

// Traces the outline once, smooths it on request and keeps the last smoothed outline; keeps the
// selection mask with its rectangle and moves both on Shift. Used by one thread at a time.
class MaskContours final : public virtual IMaskContours
{
public:
    using Ptr = boost::intrusive_ptr<IMaskContours>;

    // The outline of the mask pixels holding one of the values; the mask is not kept.
    static Ptr Create(IPhotoCoreDrawer& drawer, const boost::intrusive_ptr<const Proc::IDataVideo>& mask,
                      const std::vector<unsigned char>& values);
    // An object without an outline, waiting for SetMask.
    static Ptr Create(IPhotoCoreDrawer& drawer, const Proc::CropInfo& rect);

    void SetMask(const FramePtr& mask, const Proc::CropInfo& rect) override;
    // Moves the outline, and the selection into a new mask of its own; the mask given to SetMask
    // is left as it was.
    void Shift(const Point& shift) override;
    const Contours& GetMaskContours(int smooth, unsigned char value1, unsigned char value2) const override;
    FramePtr GetFrame() const override;
    bool GetIsVisible() const override;
    bool GetIsInside(const Point& point) const override;
    Point CheckShift(const Point& shift) const override;
    FramePtr Cut(const ConstFramePtr& frame) const override;

    KORVEL_REFCOUNT_IMPL

private:
    MaskContours(IPhotoCoreDrawer& drawer, Contours contours);

    // The picture under the rectangle, or null.
    FramePtr PictureUnderRect() const;
    // A light copy of the mask narrowed to the rectangle.
    FramePtr MaskUnderRect() const;

    IPhotoCoreDrawer& m_drawer;
    Contours m_contours;
    FramePtr m_mask;
    Proc::CropInfo m_rect;
    // 0 not asked yet, 1 visible, 2 not visible.
    mutable std::int32_t m_visible = 0;
    // The smoothing level of m_smoothContours; 0 when nothing is kept.
    mutable std::int32_t m_smoothLevel = 0;
    mutable Contours m_smoothContours;
    mutable std::int32_t m_filterValues[2] = {0, 0};
};

// Hands out one outline object for repeated requests on the same mask and values, until a frame
// event of the undo storage (or Reset) drops it. The mask asked for is held with the object, so
// its pixel buffer cannot be freed and given to another mask while the key names it. Requests
// come from the tools' thread and frame events from the engine's worker threads: both lock.
class MaskContoursCache : public virtual DrawerEventHandler
{
public:
    explicit MaskContoursCache(IPhotoCoreDrawer& drawer);
    ~MaskContoursCache() override;
    MaskContoursCache(const MaskContoursCache&) = delete;
    MaskContoursCache& operator=(const MaskContoursCache&) = delete;

    boost::intrusive_ptr<IMaskContours> GetMaskContours(const boost::intrusive_ptr<const Proc::IDataVideo>& mask,
                                                        const std::vector<unsigned char>& values) const;
    void Reset() const;

protected:
    void HandleFrameInternal(const IDrawerEventHandler::DrawerEventFrame& event) override;

private:
    IPhotoCoreDrawer& m_drawer;
    mutable std::mutex m_mutex;
    mutable boost::intrusive_ptr<IMaskContours> m_maskContours;
    mutable std::vector<unsigned char> m_values;
    // The mask the cached object was traced from, and the first byte of its plane 0.
    mutable boost::intrusive_ptr<const Proc::IDataVideo> m_mask;
    mutable const std::uint8_t* m_maskData = nullptr;
};
}
