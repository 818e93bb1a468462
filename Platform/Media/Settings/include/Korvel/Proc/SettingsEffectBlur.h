#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <cstdint>

namespace Korvel::Proc
{
// Settings of the blur of GRAY8 and packed 8-bit frames. Algorithm 1 is a Gaussian blur whose two
// values are the standard deviations across and down; other algorithms leave the frame alone.
class SettingsEffectBlur : public SettingsT<SettingsEffectBlur>
{
public:
    enum Algorithm : std::int32_t
    {
        ALGORITHM_NONE = 0,
        ALGORITHM_GAUSSIAN = 1,
    };

    static const std::string CLASS_ID; // "EFFECT_BLUR_S"

    SettingsEffectBlur(Algorithm algorithm = ALGORITHM_NONE, double sigmaX = 0.0, double sigmaY = 0.0)
        : algorithm(algorithm), sigmaX(sigmaX), sigmaY(sigmaY)
    {
    }

    friend bool operator==(const SettingsEffectBlur& a, const SettingsEffectBlur& b)
    {
        return a.algorithm == b.algorithm && a.sigmaX == b.sigmaX && a.sigmaY == b.sigmaY;
    }

    Algorithm algorithm;
    double sigmaX;
    double sigmaY;
};
}
