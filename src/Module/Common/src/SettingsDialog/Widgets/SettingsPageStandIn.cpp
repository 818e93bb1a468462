#include "SettingsDialog/Widgets/SettingsPageStandIn.h"

namespace Korvel::Rv::UI
{
namespace
{
// The size of the pages of the dialog, so that the dialog has its size before its pages exist.
constexpr QSize PAGE_SIZE(600, 480);
}

SettingsPageStandIn::SettingsPageStandIn(QWidget* parent)
    : MFrame(parent)
{
    setMinimumSize(PAGE_SIZE);
}

SettingsPageStandIn::~SettingsPageStandIn() = default;

bool SettingsPageStandIn::ValidateSettings()
{
    return true;
}

void SettingsPageStandIn::RestoreSettings()
{
}
}
