#include "RvUiWidgets/SliderWithTickLabels.h"

#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

using Korvel::Rv::SliderWithTickLabels;

// No choice until one is made: an unlisted text or index gives -1, and a move of the slider
// makes a choice even onto the tick the handle already stands on.
TEST(SliderWithTickLabelsTest, ChoicesAndNoChoice)
{
    SliderWithTickLabels slider;
    slider.AddItems({"5", "10", "15"});
    QSignalSpy changed(&slider, &SliderWithTickLabels::CurrentIndexChanged);
    EXPECT_EQ(slider.CurrentIndex(), -1);
    EXPECT_EQ(slider.CurrentText(), "");
    EXPECT_TRUE(slider.Slider()->property("noSelection").toBool());
    EXPECT_EQ(slider.FindText("29.97"), -1);

    slider.SetCurrentIndex(slider.FindText("10"));
    EXPECT_EQ(slider.CurrentText(), "10");
    EXPECT_EQ(slider.Slider()->value(), 1);
    EXPECT_FALSE(slider.Slider()->property("noSelection").toBool());
    slider.SetCurrentIndex(1);
    slider.SetCurrentIndex(7);
    EXPECT_EQ(slider.CurrentIndex(), -1);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0][0].toInt(), 1);
    EXPECT_EQ(changed[1][0].toInt(), -1);

    // The handle stands on the first tick while nothing is chosen; releasing it there chooses it.
    emit slider.Slider()->sliderReleased();
    EXPECT_EQ(slider.CurrentText(), "5");
    slider.Slider()->setValue(2);
    EXPECT_EQ(slider.CurrentText(), "15");
    EXPECT_EQ(changed.size(), 4);
}
