#pragma once

// The magic wand: every point of a stroke on a pixel not yet selected flood-fills the image from
// there within the tolerance (the brush size, in percent), cleans the region up and merges it into
// the working selection with the brush's mask value. Saving can fill small holes and stores the
// selection as a new mask step.

#include <Korvel/PhotoCore/Painters/PhotoCorePainterBrush.h>

#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/SettingsEffectFloodFill.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>

#include <cstdint>

namespace Korvel::PhotoCore::Painters
{
class PhotoCorePainterSelWand : public PhotoCorePainterBrush
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterSelWand(const Initializer& initializer);

    // A point on a pixel inside the image that is not selected yet adds the region around it.
    PaintPatch PaintXY(unsigned x, unsigned y) override;
    void Save(bool force) override;

    // Replaces what `frame` designates by the mask (non-zero inside) of the region around the last
    // point, cleaned up; returns a rectangle outside of which the mask is 0 (empty for an empty
    // region).
    Proc::CropInfo Wand(FramePtr& frame) const;
    // Gives the zero pixels around every traced outline of the selection that is at most the hole
    // size wide or high the brush's mask value.
    void RemoveHoles();
    // A tolerance in percent as a difference of 8-bit values: 0 to 50 as they are, 51 to 100
    // spread over 54 to 255.
    static int ConvertFromPct(int percent);

private:
    // Replaces what `frame` designates by the mask of the region around the last point, cleaned
    // up by the wand settings' morphology but not yet closed; returns the bounds of its non-zero
    // bytes (empty for an empty region).
    Proc::CropInfo Region(FramePtr& frame) const;

    boost::intrusive_ptr<const ISettingsPainter> m_settings;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_floodFill;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_morphology;
    Proc::SettingsEffectFloodFill m_floodFillSettings;
    Proc::SettingsEffectMorphology m_morphologySettings;
    // 0 switches hole filling off.
    std::int32_t m_holeSize;
};
}
