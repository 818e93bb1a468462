/*
 * Maps whole slider steps linearly onto a range of real numbers, so callers read and write real
 * values while the base slider stores integers. Both conversions and Reset work from the ends and
 * the default that Initialize stores.
 */
#include <Korvel/VovudEro/PicKitUtil/LinearConversionSlider.h>

#include <cmath>
#include <limits>

namespace Korvel::VovudEro
{
LinearConversionSlider::LinearConversionSlider(QWidget* parent, Qt::WindowFlags flags)
    : AbstractSliderWidget(parent, flags)
{
}

AbstractSliderWidget* LinearConversionSlider::Initialize(int sliderMin, double realMin, int sliderMax, double realMax,
                                                         int sliderDefault)
{
    m_sliderMin = sliderMin;
    m_realMin = realMin;
    m_sliderMax = sliderMax;
    m_realMax = realMax;
    m_sliderDefault = sliderDefault;
    return AbstractSliderWidget::SetConstraint(sliderMin, sliderMax);
}

void LinearConversionSlider::Reset()
{
    // The default is in slider steps, so it goes straight to the base and skips the conversion in
    // SetValue.
    AbstractSliderWidget::SetValue(m_sliderDefault);
}

double LinearConversionSlider::GetValue() const
{
    if (m_sliderMax == m_sliderMin)
        return m_realMin;
    const double value = AbstractSliderWidget::GetValue();
    return (value - m_sliderMin) * (m_realMax - m_realMin) / (m_sliderMax - m_sliderMin) + m_realMin;
}

void LinearConversionSlider::SetValue(double value)
{
    double mapped = m_sliderMin;
    if (m_realMax != m_realMin)
        mapped = (value - m_realMin) * (m_sliderMax - m_sliderMin) / (m_realMax - m_realMin) + m_sliderMin;
    if (std::isnan(mapped))
        mapped = m_sliderMin;
    // The slider clamps to its range anyway; clamping first keeps the conversion to int defined.
    mapped = Saturate<double>(mapped, std::numeric_limits<int>::min() + 1.0, std::numeric_limits<int>::max() - 1.0);
    // Halves round away from zero, where the cast alone would truncate: with steps 0 to 10 for 0.0
    // to 1.0, 0.25 maps to 2.5, is stored as 3 and reads back as 0.3.
    const int rounded = static_cast<int>(mapped >= 0 ? mapped + 0.5 : mapped - 0.5);
    AbstractSliderWidget::SetValue(rounded);
}
}
