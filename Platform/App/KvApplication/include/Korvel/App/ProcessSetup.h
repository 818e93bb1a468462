#pragma once

namespace Korvel::App
{
// Runs before the application object exists: switches Qt's high-DPI scaling off, so that Qt
// global coordinates are X11 root pixels, and selects the X11 platform when none is chosen.
void HighDpiFix();
}
