#pragma once

#include "KorvelWidget/MSlider.h"

// A slider over a recording: its positions map linearly onto 0 ... end time (milliseconds), so
// the whole range always stands for the whole duration.
class MTimelineSlider : public MSlider
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_MAXIMUM = 2147483645;

    explicit MTimelineSlider(QWidget* parent = nullptr);
    ~MTimelineSlider() override;

    long long endTime() const;
    // Also sets the arrow step to 100 ms and the page step to one second.
    void setEndTime(long long msecs);
    long long position2time(int position) const;
    int time2position(long long msecs) const;
    long long time() const;
    void setTime(long long msecs);

    QString valueText(int value) const override;

private:
    long long m_endTime = 0;
};
