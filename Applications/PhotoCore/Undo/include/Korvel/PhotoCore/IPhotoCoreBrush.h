#pragma once

// The photo core's painting brush: its stamp picture, mask index and colour.

#include <Korvel/PhotoCore/SettingsBrush.h>

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <map>

namespace Korvel::PhotoCore
{
class IPhotoCoreBrush : public virtual IRefCountable
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

    static constexpr std::uint8_t INDEX_TRANSPARENT = BrushIndex::INDEX_TRANSPARENT;
    static constexpr std::uint8_t INDEX_SELECT_FOUND = BrushIndex::INDEX_SELECT_FOUND;
    static constexpr std::uint8_t INDEX_SELECT_FOREGROUND = BrushIndex::INDEX_SELECT_FOREGROUND;
    static constexpr std::uint8_t INDEX_SELECT_BACKGROUND = BrushIndex::INDEX_SELECT_BACKGROUND;
    static constexpr std::uint8_t INDEX_SELECT_REFINE_EDGE = BrushIndex::INDEX_SELECT_REFINE_EDGE;
    static constexpr std::uint8_t INDEX_TEST = BrushIndex::INDEX_TEST;
    static constexpr std::uint8_t INDEX_DEFAULT = BrushIndex::INDEX_DEFAULT;

    // The colour each mask index is shown in (EngineTables::BrushPalette()).
    static const std::map<std::uint8_t, Proc::Color>& s_palette;

    // The stamp picture; valid until the index changes or the brush ends.
    virtual const FramePtr& GetBrush() = 0;
    virtual int GetIndex() const = 0;
    // Changing the index drops the stamp picture.
    virtual void SetIndex(int index) = 0;
    // The palette colour of the index.
    virtual Proc::Color GetColor() const = 0;
};
}
