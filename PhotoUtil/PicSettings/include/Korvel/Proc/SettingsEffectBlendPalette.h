#pragma once

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/SettingsT.h>

#include <cstdint>
#include <map>

namespace Korvel::Proc
{
// Colours the second input through a palette and blends it over the first.
class SettingsEffectBlendPalette : public SettingsT<SettingsEffectBlendPalette>
{
public:
    static const std::string CLASS_ID; // "EFFECT_BLEND_PALETTE_S"

    bool operator==(const SettingsEffectBlendPalette& other) const;
    // No palette entries: the effect leaves its frames alone.
    bool IsEmpty() const { return palette.empty(); }

    std::map<std::uint8_t, Color> palette;
    std::int32_t opacity = 255; // nothing is done while 0
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
};
}
