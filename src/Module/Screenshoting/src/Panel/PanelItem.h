#pragma once

// The panel item the module puts around the selected area: the action panel, the drawing panel
// and the text settings bar (UI folder). The module and its presets use its requests and
// QGraphicsItem's show and hide.
#include <Screenshoting/UI/ScreenshotPanelItem.h>

namespace Korvel::Rv::Module::Screenshoting
{
using ScreenshotPanelItem = Korvel::Rv::UI::ScreenshotPanelItem;
}
