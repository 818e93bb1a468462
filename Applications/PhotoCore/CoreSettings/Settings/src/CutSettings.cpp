#include <Korvel/PhotoCore/CutSettings.h>

namespace Korvel::PhotoCore
{
void CutSettings::SetEffectSettings(const Proc::Settings& settings)
{
    (void)dynamic_cast<const CutSettingsStub&>(settings);
}
}
