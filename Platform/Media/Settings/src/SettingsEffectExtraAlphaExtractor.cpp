#include <Korvel/Proc/SettingsEffectExtraAlphaExtractor.h>

namespace Korvel::Proc
{
const std::string SettingsEffectExtraAlphaExtractor::CLASS_ID = "EFFECT_EXTRA_ALPHA_EXTRACTOR_S";
}
