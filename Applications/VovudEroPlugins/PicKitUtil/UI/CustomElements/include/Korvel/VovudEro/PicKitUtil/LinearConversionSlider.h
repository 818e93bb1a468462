#pragma once

#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>

namespace Korvel::VovudEro
{
// `low` below the range, `high` above it, else the value itself (a NaN comes back unchanged).
template <class T>
T Saturate(T value, T low, T high)
{
    if (value < low)
        return low;
    if (high < value)
        return high;
    return value;
}

// The slider widget for a real-valued setting: slider and spin box work on integers, mapped
// linearly onto a real range.
class LinearConversionSlider : public AbstractSliderWidget
{
public:
    explicit LinearConversionSlider(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    AbstractSliderWidget* Initialize(int sliderMin, double realMin, int sliderMax, double realMax, int sliderDefault);
    // Back to the default value of Initialize (the slider minimum before it).
    void Reset();
    // The real minimum when the slider range is empty.
    double GetValue() const;
    // The slider minimum when the real range is empty.
    void SetValue(double value);

private:
    int m_sliderMin = 0;
    int m_sliderMax = 100;
    double m_realMin = 0.0;
    double m_realMax = 100.0;
    int m_sliderDefault = 0;
};
}
