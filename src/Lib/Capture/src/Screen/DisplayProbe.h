#pragma once

#include <QRect>

namespace Korvel::Rv::ScreenDetail
{
// The smallest backing scale among the screens the area touches; 1.0 when it touches none or
// every scale is below 1.
double GetMinScaleFactor(const QRect& area);

// After a failed grab: tries a still of every screen and logs which ones work.
void LogProbingCaptureOnAvailableDisplays();
}
