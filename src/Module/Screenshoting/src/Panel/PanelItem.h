#pragma once

// The panel item the module puts around the selected area. The module and its presets only use
// its requests (the signals of StandInPanelItem) and QGraphicsItem's show and hide.
//
// The action and drawing panels live in the UI folder; until they are plugged in here, the
// module uses the small action panel below. To plug in the real panels, include
// "Korvel/Rv/UI/ScreenshotPanelItem.h", make ScreenshotPanelItem an alias of
// Korvel::Rv::UI::ScreenshotPanelItem, and drop StandInPanelItem.
#include "Panel/StandInPanelItem.h"

namespace Korvel::Rv::Module::Screenshoting
{
using ScreenshotPanelItem = StandInPanelItem;
}
