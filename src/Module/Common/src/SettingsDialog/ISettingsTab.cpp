#include "Korvel/Rv/UI/ISettingsTab.h"

namespace Korvel::Rv::UI
{
ISettingsTab::~ISettingsTab() = default;
}
