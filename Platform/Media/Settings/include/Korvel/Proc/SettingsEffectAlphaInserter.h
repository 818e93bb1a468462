#pragma once

#include <Korvel/Proc/SettingsT.h>

namespace Korvel::Proc
{
// Selects the two-input effect that writes its second input (a GRAY8 mask) into the alpha
// channel of the first. It has no values, so any two of them are equal.
class SettingsEffectAlphaInserter : public SettingsT<SettingsEffectAlphaInserter>
{
public:
    static const std::string CLASS_ID; // "EFFECT_ALPHA_INSERTER_S"

    friend bool operator==(const SettingsEffectAlphaInserter&, const SettingsEffectAlphaInserter&) { return true; }
};
}
