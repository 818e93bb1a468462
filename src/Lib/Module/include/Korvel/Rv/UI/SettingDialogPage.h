#pragma once

#include <cstdint>

namespace Korvel::Rv::UI
{
// Pages of the settings dialog; KeepCurrent leaves the dialog on its page.
enum SettingDialogPage : std::int32_t
{
    KeepCurrent = -1,
    General = 0,
    Files = 1,
    Shortcuts = 2,
    Video = 3,
    WebCamera = 4,
    Effects = 5,
    TimerOptions = 6,
    Sharing = 7,
};
}
