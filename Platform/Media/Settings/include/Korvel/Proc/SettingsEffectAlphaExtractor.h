#pragma once

#include <Korvel/Proc/SettingsT.h>

namespace Korvel::Proc
{
// Selects the effect that turns a frame's alpha channel into a grey mask. It has no values, so
// any two of them are equal.
class SettingsEffectAlphaExtractor : public SettingsT<SettingsEffectAlphaExtractor>
{
public:
    static const std::string CLASS_ID; // "EFFECT_ALPHA_EXTRACTOR_S"

    friend bool operator==(const SettingsEffectAlphaExtractor&, const SettingsEffectAlphaExtractor&) { return true; }
};
}
