/*
 * Defines the class ids of the blur and mid equaliser settings.
 */
#include <Korvel/Proc/SettingsEffectBlur.h>
#include <Korvel/Proc/SettingsEffectMidEqualizer.h>

namespace Korvel::Proc
{
const std::string SettingsEffectBlur::CLASS_ID = "EFFECT_BLUR_S";
const std::string SettingsEffectMidEqualizer::CLASS_ID = "EFFECT_MID_EQUALIZER_S";
}
