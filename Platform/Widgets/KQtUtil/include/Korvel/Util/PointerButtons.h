#pragma once

namespace Korvel::Util
{
// Whether a pointer button is down on the window system right now. The application learns of a
// press only once it has read the event: until then its own idea of the buttons lags behind.
// GUI thread only.
bool AnyPointerButtonDown();
}
