/*
 * Plain public values for a flood fill, each with a default, so a new object can be adjusted field
 * by field.
 */
#pragma once

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/SettingsT.h>

#include <cstdint>

namespace Korvel::Proc
{
class SettingsEffectFloodFill : public SettingsT<SettingsEffectFloodFill>
{
public:
    static const std::string CLASS_ID; // "EFFECT_FLOOD_FILL_S"

    bool operator==(const SettingsEffectFloodFill& other) const;

    Color color{0, 0, 0, 255};
    // The seed starts at -1, -1, which is not a pixel position.
    std::int32_t seedX = -1;
    std::int32_t seedY = -1;
    std::int32_t lowDifference = 0;
    std::int32_t highDifference = 0;
    std::int32_t connectivity = 4;
    bool flag = false;
};
}
