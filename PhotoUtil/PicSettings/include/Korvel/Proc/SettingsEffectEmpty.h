/*
 * Effect settings without any fields, so two instances always compare equal and IsEmpty is always
 * true.
 */
#pragma once

#include <Korvel/Proc/SettingsT.h>

namespace Korvel::Proc
{
// Selects the pass-through effect.
class SettingsEffectEmpty : public SettingsT<SettingsEffectEmpty>
{
public:
    static const std::string CLASS_ID; // "EFFECT_EMPTY_S"

    bool operator==(const SettingsEffectEmpty&) const { return true; }
    bool operator!=(const SettingsEffectEmpty&) const { return false; }
    bool IsEmpty() const { return true; }
};
}
