/*
 * Settings that carry the input of a contour search and also receive its results, so the same
 * object is read again after the effect has run.
 */
#pragma once

#include <Korvel/Proc/SettingsEffectDrawContours.h>
#include <Korvel/Proc/SettingsT.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Korvel::Proc
{
class SettingsEffectFindContours : public SettingsT<SettingsEffectFindContours>
{
public:
    enum Approx : std::int32_t
    {
        APPROX_NONE = 1,
        APPROX_SIMPLE = 2,
    };

    static const std::string CLASS_ID; // "EFFECT_FIND_CONTOURS_S"

    // Declaring this constructor removes the implicit default one, so a mask and an approximation
    // must be given.
    SettingsEffectFindContours(const std::vector<std::uint8_t>& mask, Approx approximation);

    // Mask, approximation and flag; the results take no part.
    bool operator==(const SettingsEffectFindContours& other) const;

    std::vector<std::uint8_t> mask;
    Approx approximation;
    bool flag = false;
    // Filled by the contour effect.
    std::vector<Contour> contours;
    std::vector<std::array<std::int32_t, 4>> hierarchy;
};
}
