#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <cstdint>

namespace Korvel::Proc
{
// Settings of the mid equaliser, which moves the colours of its first frame towards those of the
// second: each colour channel of the first frame is shifted by the difference between the two
// frames' medians of that channel, by at most `radius` levels either way.
class SettingsEffectMidEqualizer : public SettingsT<SettingsEffectMidEqualizer>
{
public:
    static const std::string CLASS_ID; // "EFFECT_MID_EQUALIZER_S"

    explicit SettingsEffectMidEqualizer(std::int32_t radius = 0) : radius(radius) {}

    friend bool operator==(const SettingsEffectMidEqualizer& a, const SettingsEffectMidEqualizer& b)
    {
        return a.radius == b.radius;
    }

    std::int32_t radius;
};
}
