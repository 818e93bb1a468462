/*
 * Checks the linear mapping between a slider's whole-number positions and a range of real values,
 * in both directions, along with its reset value, its empty ranges and the clamping helper. The
 * derived class works in real values, so the tests name the base class to reach the position
 * itself.
 */
#include "SliderSupport.h"

#include <Korvel/VovudEro/PicKitUtil/LinearConversionSlider.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace VovudEro = Korvel::VovudEro;
using namespace PicKitUtilTesting;

namespace
{
TEST(PicKitUtilSlidersLinear, RealValuesMapOntoTheSliderAndBack)
{
    struct Case
    {
        int sliderMin;
        double realMin;
        int sliderMax;
        double realMax;
        double set;
        int slider;
        double read;
    };
    // 25.5 rounds up to 26, -25.5 down to -26; a backward range runs the other way; values
    // outside the range end at an end of the slider.
    for (const Case& c : {Case{0, 0.0, 100, 1.0, 0.255, 26, 0.26}, Case{0, 0.0, 100, 1.0, 0.254, 25, 0.25},
                          Case{-100, -1.0, 100, 1.0, -0.255, -26, -0.26}, Case{0, 1.0, 100, 0.0, 0.25, 75, 0.25},
                          Case{0, 0.0, 100, 1.0, 2.0, 100, 1.0}, Case{0, 0.0, 100, 1.0, -1.0, 0, 0.0},
                          Case{0, 0.0, 100, 1.0, 1e300, 100, 1.0}, Case{0, 0.0, 100, 1.0, -1e300, 0, 0.0}})
    {
        SCOPED_TRACE(c.set);
        VovudEro::LinearConversionSlider slider;
        SliderLog log(slider);
        slider.Initialize(c.sliderMin, c.realMin, c.sliderMax, c.realMax, 0);
        // For the backward range, 0.25 lies (0.25 - 1) / (0 - 1) = 0.75 of the way, hence position
        // 75. 1e300 would scale far beyond an int, so it has to be limited before it is converted.
        slider.SetValue(c.set);
        EXPECT_EQ(slider.AbstractSliderWidget::GetValue(), c.slider);
        EXPECT_EQ(SpinBoxOf(slider)->value(), c.slider);
        EXPECT_NEAR(slider.GetValue(), c.read, 1e-12);
        // Setting the value from code must leave the log empty, although it has been attached
        // since before Initialize.
        EXPECT_TRUE(log.events.isEmpty());
    }
}

TEST(PicKitUtilSlidersLinear, ResetAndEmptyRanges)
{
    VovudEro::LinearConversionSlider slider;
    // Before Initialize, Reset restores the minimum.
    slider.AbstractSliderWidget::SetValue(40);
    slider.Reset();
    EXPECT_EQ(slider.AbstractSliderWidget::GetValue(), 0);

    slider.Initialize(0, 0.0, 100, 1.0, 50);
    slider.SetValue(0.9);
    // Goes back to the last argument of Initialize, 50, not to the minimum.
    slider.Reset();
    EXPECT_EQ(slider.AbstractSliderWidget::GetValue(), 50);

    // An empty slider range reads the real minimum; an empty real range sets the slider minimum.
    slider.Initialize(5, 0.25, 5, 1.0, 5);
    EXPECT_EQ(slider.GetValue(), 0.25);
    slider.Initialize(10, 0.5, 100, 0.5, 50);
    // Moves the position off 10 first, so that finding 10 afterwards proves SetValue put it there.
    slider.AbstractSliderWidget::SetValue(70);
    slider.SetValue(0.5);
    EXPECT_EQ(slider.AbstractSliderWidget::GetValue(), 10);
    slider.AbstractSliderWidget::SetValue(70);
    slider.SetValue(0.75);
    EXPECT_EQ(slider.AbstractSliderWidget::GetValue(), 10);
}

TEST(PicKitUtilSlidersLinear, SaturateClampsAndLetsANaNThrough)
{
    EXPECT_EQ(VovudEro::Saturate(-3, 0, 10), 0);
    EXPECT_EQ(VovudEro::Saturate(13, 0, 10), 10);
    EXPECT_EQ(VovudEro::Saturate(7, 0, 10), 7);
    EXPECT_EQ(VovudEro::Saturate(3u, 5u, 9u), 5u);
    EXPECT_EQ(VovudEro::Saturate(1.5, 0.0, 1.0), 1.0);
    // NaN compares false with both bounds and also with itself, so isnan is needed where EXPECT_EQ
    // would fail.
    EXPECT_TRUE(std::isnan(VovudEro::Saturate(std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0)));
}
}
