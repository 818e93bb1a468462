/*
 * Turns microsecond counts into clock text by whole-number division, so fractions of a second are
 * cut off.
 */
#include "States/CaptureTimeText.h"

#include <algorithm>
#include <cstdint>

namespace Korvel::Rv::Module::Capturing
{
QString CaptureTimeText(std::chrono::microseconds duration)
{
    const std::int64_t d = std::max<std::int64_t>(duration.count(), 0);
    const std::int64_t hours = d / 3600000000LL;
    // Each part drops what the larger unit took: 3725000000 gives 1 hour, 62 - 60 = 2 minutes and
    // 3725 - 3720 = 5 seconds, "01:02:05".
    const std::int64_t minutes = d / 60000000LL - 60 * hours;
    const std::int64_t seconds = d / 1000000LL - 60 * (d / 60000000LL);
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

QString TimeLeftText(std::chrono::microseconds limit, std::chrono::microseconds recorded)
{
    return CaptureTimeText(std::max(limit - recorded, std::chrono::microseconds(0)));
}
}
