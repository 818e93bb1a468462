#pragma once

namespace Native
{
// Runs before the application object exists: switches Qt's high-DPI scaling off (so a Qt
// global coordinate is an X root pixel), selects the xcb platform when none is chosen, warns
// once under Wayland, and applies RV_NATIVE_PRIVACY to the privacy stand-in.
void PrepareProcess();
}
