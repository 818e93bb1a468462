#pragma once

// The free-hand and the polygonal lasso: the stroke's points are only collected; saving a closed
// outline fills it into a copy of the current selection with the brush's mask value and stores
// that as a new mask step. The embedding tool draws the outline itself, so there is no preview.

#include <Korvel/PhotoCore/Painters/PhotoCorePainterImpl.h>

#include <Korvel/Proc/Geometry/Point.h>

#include <vector>

namespace Korvel::PhotoCore::Painters
{
class PhotoCorePainterSelLasso : public PhotoCorePainterImpl
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterSelLasso(const Initializer& initializer);

    // Adds the point to the outline; always the empty patch. A coordinate of MAX_POS is no point.
    PaintPatch PaintXY(unsigned x, unsigned y) override;
    // Fills the outline when it is closed (at least four points, the last repeating the first)
    // and touches the image; otherwise stores nothing.
    void Save(bool force) override;
    FramePtr GetVideo() const override { return FramePtr(); }

    // The outline so far, one-based: pixel (x, y) is held as (x + 1, y + 1).
    const std::vector<Proc::Geometry::Point<int>>& GetPoints() const { return m_points; }

private:
    boost::intrusive_ptr<const ISettingsPainter> m_settings;
    boost::intrusive_ptr<IPhotoCoreBrush> m_lassoBrush;
    std::vector<Proc::Geometry::Point<int>> m_points;
};
}
