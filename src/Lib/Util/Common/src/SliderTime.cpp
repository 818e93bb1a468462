// Conversions between timeline-slider positions and the times the time edits show.

#include "Common/Helpers.h"

#include "KorvelWidget/MTimelineSlider.h"

#include <algorithm>

namespace Korvel::Rv
{
namespace
{
constexpr long long LAST_MSEC_OF_DAY = 24LL * 3600 * 1000 - 1;
}

QTime SliderPosition2QTime(MTimelineSlider* slider, int position)
{
    if (!slider)
        return QTime(0, 0);
    const long long msecs = std::clamp(slider->position2time(position), 0LL, LAST_MSEC_OF_DAY);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
}

int QTime2SliderPosition(MTimelineSlider* slider, const QTime& time)
{
    if (!slider || !time.isValid())
        return slider ? slider->minimum() : 0;
    return slider->time2position(time.msecsSinceStartOfDay());
}
}
