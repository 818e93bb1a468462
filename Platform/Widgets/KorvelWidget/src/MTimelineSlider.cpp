/*
 * Converts between slider positions and milliseconds of a recording. Both directions use the
 * current range and end time, so a new end time leaves the position alone but changes the time it
 * stands for: the middle means 5 s of 10 and then 10 s of 20.
 */
#include "KorvelWidget/MTimelineSlider.h"

#include <QTime>

#include <algorithm>
#include <climits>
#include <cmath>

MTimelineSlider::MTimelineSlider(QWidget* parent)
    : MSlider(parent)
{
    setRange(0, DEFAULT_MAXIMUM);
}

MTimelineSlider::~MTimelineSlider() = default;

long long MTimelineSlider::endTime() const
{
    return m_endTime;
}

void MTimelineSlider::setEndTime(long long msecs)
{
    m_endTime = std::max(0LL, msecs);
    // Worked out from the range at this moment, so a different range has to be set first. At least
    // 1, since 100 ms of an hour on a range of 1000 rounds to 0.
    setSingleStep(std::max(1, time2position(100)));
    setPageStep(std::max(1, time2position(1000)));
    update();
}

long long MTimelineSlider::position2time(int position) const
{
    const long long range = static_cast<long long>(maximum()) - minimum();
    if (range <= 0)
        return 0;
    const long double share = static_cast<long double>(static_cast<long long>(position) - minimum()) / range;
    return std::llround(share * m_endTime);
}

int MTimelineSlider::time2position(long long msecs) const
{
    if (m_endTime <= 0)
        return minimum();
    const long long range = static_cast<long long>(maximum()) - minimum();
    const long double position = minimum() + static_cast<long double>(msecs) * range / m_endTime;
    // Limited to what an int holds, not to the slider's range; in setTime, setValue does the
    // latter.
    return static_cast<int>(std::clamp<long double>(std::roundl(position), INT_MIN, INT_MAX));
}

long long MTimelineSlider::time() const
{
    return position2time(value());
}

void MTimelineSlider::setTime(long long msecs)
{
    setValue(time2position(msecs));
}

QString MTimelineSlider::valueText(int value) const
{
    const long long msecs = position2time(value);
    // Reduced to one day, which fits the int: 25 hours read as 1:00:00.000.
    const QTime time = QTime(0, 0).addMSecs(static_cast<int>(msecs % (24LL * 3600 * 1000)));
    return time.toString(msecs >= 3600 * 1000 ? "h:mm:ss.zzz" : "mm:ss.zzz");
}
