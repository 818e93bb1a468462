#pragma once

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/Geometry/Point.h>
#include <Korvel/Proc/SettingsT.h>

#include <cstdint>
#include <vector>

namespace Korvel::Proc
{
using Contour = std::vector<Geometry::Point<int>>;

class SettingsEffectDrawContours : public SettingsT<SettingsEffectDrawContours>
{
public:
    static const std::string CLASS_ID; // "EFFECT_DRAW_CONTOURS_S"

    SettingsEffectDrawContours(const Contour& contour, const Color& color);
    SettingsEffectDrawContours(const std::vector<Contour>& contours, const Color& color);

    bool operator==(const SettingsEffectDrawContours& other) const;

    std::vector<Contour> contours;
    Color color;
    // Drawing parameters of the contour effect: which contour (-1 all), the stroke (negative fills
    // the area), and the width of the outline drawn around a filled area.
    std::int32_t contourIndex = -1;
    std::int32_t thickness = -1;
    std::int32_t outlineWidth = 2;
    std::int32_t maxLevel = 0;
    std::int32_t offset = 0;
};
}
