/*
 * Checks equality, mask geometry and failure behaviour of the effect settings through their public
 * interface. The comparisons go through IsEqualTo, which is expected to follow the rules of the
 * settings class and to throw for an object of another class. Many checks start from default or
 * copied settings and change one field, so a failure points at that field.
 */
#include <Korvel/Proc/SettingsEffectBlendPalette.h>
#include <Korvel/Proc/SettingsEffectEmpty.h>
#include <Korvel/Proc/SettingsEffectFindContours.h>
#include <Korvel/Proc/SettingsEffectFloodFill.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>
#include <Korvel/Proc/SettingsEffectShapeMask.h>
#include <Korvel/Proc/SettingsEffectVideoIO.h>
#include <Korvel/Proc/SettingsException.h>

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Korvel::Proc;

TEST(EffectSettings, ShapeMaskEqualityToleranceAndGeometry)
{
    SettingsEffectShapeMask a, b;
    // Half the tolerance of 1e-5 must pass and twice must fail; a step of exactly 1e-5 would leave
    // the result to rounding.
    b.SetX(0.5 + 0.5e-5);
    EXPECT_TRUE(a.IsEqualTo(b));
    b.SetX(0.5 + 2e-5);
    EXPECT_FALSE(a.IsEqualTo(b));

    struct Case
    {
        SettingsEffectShapeMask::Shape shape;
        double width, height;
        int foreground, background;
        bool foregroundOnly, backgroundOnly;
    };
    // The corners lie 0.5 from the centre on both axes. An ellipse of size 3.0 normalises them to
    // 0.5 / 1.5 = 0.33 per axis, length 0.47, which is within 1; size 0.5 gives 2 per axis, length
    // 2.83, which is outside. The width 1e-5 sits on the limit that still counts as background
    // only.
    const Case cases[] = {
        {SettingsEffectShapeMask::SHAPE_ELLIPSE, 0.5, 0.5, 255, 0, false, false}, // the default
        {SettingsEffectShapeMask::SHAPE_RECTANGLE, 4.0, 4.0, 255, 0, true, false},
        {SettingsEffectShapeMask::SHAPE_RECTANGLE, 1.5, 1.5, 255, 0, false, false},
        {SettingsEffectShapeMask::SHAPE_ELLIPSE, 3.0, 3.0, 255, 0, true, false},
        {SettingsEffectShapeMask::SHAPE_ELLIPSE, 1e-5, 0.5, 255, 0, false, true},
        {SettingsEffectShapeMask::SHAPE_CIRCLE, 0.2, 0.2, 7, 7, true, true},
    };
    for (const Case& c : cases)
    {
        SettingsEffectShapeMask mask;
        mask.SetShape(c.shape);
        mask.SetWidth(c.width);
        mask.SetHeight(c.height);
        mask.SetForeground(static_cast<std::uint8_t>(c.foreground));
        mask.SetBackground(static_cast<std::uint8_t>(c.background));
        EXPECT_EQ(c.foregroundOnly, mask.IsForegroundOnly()) << c.shape << " " << c.width;
        EXPECT_EQ(c.backgroundOnly, mask.IsBackgroundOnly()) << c.shape << " " << c.width;
    }

    SettingsEffectShapeMask circle;
    circle.SetShape(SettingsEffectShapeMask::SHAPE_CIRCLE);
    EXPECT_TRUE(circle.IsWidthOnly());
    const auto normalise = circle.GetNormalizer({200, 100});
    // The centre is (100, 50) and the half size 25, so a point 50 to the right maps to 50 / 25 =
    // 2.
    const auto uv = normalise({150, 50});
    EXPECT_DOUBLE_EQ(2.0, uv.first);
    EXPECT_DOUBLE_EQ(0.0, uv.second);
    circle.SetRotationAngle(90);
    const auto rotated = circle.GetNormalizer({200, 100})({150, 50});
    // At 90 degrees the same offset moves to the second axis with its sign reversed. The cosine of
    // a rounded right angle is not quite zero, hence the tolerance.
    EXPECT_NEAR(0.0, rotated.first, 1e-9);
    EXPECT_NEAR(-2.0, rotated.second, 1e-9);
}

TEST(EffectSettings, EqualityIgnoresWhatThePartsLeaveOut)
{
    SettingsEffectVideoIO read(SettingsEffectVideoIO::OPERATION_READ, "/a.png");
    SettingsEffectVideoIO other = read;
    other.options = "different";
    other.value = 9;
    EXPECT_TRUE(read.IsEqualTo(other));
    other.format = "png";
    EXPECT_FALSE(read.IsEqualTo(other));

    SettingsEffectFindContours find({1, 2, 3}, SettingsEffectFindContours::APPROX_SIMPLE);
    SettingsEffectFindContours found = find;
    found.contours = {{{1, 2}}};
    found.hierarchy = {{0, 1, 2, 3}};
    EXPECT_TRUE(find.IsEqualTo(found));
    const auto clone = found.Clone();
    // IsEqualTo would not notice lost contours, so the field of the clone is read directly.
    EXPECT_EQ(1u, dynamic_cast<SettingsEffectFindContours&>(*clone).contours.size());

    EXPECT_TRUE(SettingsEffectEmpty().IsEqualTo(SettingsEffectEmpty()));

    SettingsEffectRemoveBackground background, moved;
    moved.SetScaleX(1.0 + 0.5e-5);
    EXPECT_TRUE(background.IsEqualTo(moved));
    moved.SetSmooth(1);
    EXPECT_FALSE(background.IsEqualTo(moved));

    SettingsEffectBlendPalette palette, coloured;
    coloured.palette[3] = Color(1, 2, 3);
    EXPECT_FALSE(palette.IsEqualTo(coloured));
    palette.palette[3] = Color(1, 2, 3);
    EXPECT_TRUE(palette.IsEqualTo(coloured));
}

TEST(EffectSettings, ComparingOtherClassesOrFillingFromTextFails)
{
    SettingsEffectFloodFill fill;
    EXPECT_THROW(fill.IsEqualTo(SettingsEffectMorphology(SettingsEffectMorphology::OPERATION_ERODE, 3)), std::bad_cast);
    try
    {
        fill.Deserialize("{}");
        // Reached when Deserialize returns without throwing; otherwise a silent return would pass
        // the test.
        FAIL();
    }
    catch (const SettingsException& e)
    {
        EXPECT_EQ("Not implemented fill from string for settings CLASS_ID=EFFECT_FLOOD_FILL_S", Korvel::GetDescription(e));
    }
    // The failed call must leave the fields at their defaults.
    EXPECT_EQ(Color(0, 0, 0, 255), fill.color);
    EXPECT_EQ(4, fill.connectivity);
}
