/*
 * Drives a ShapeSettings panel without showing it: Setup puts a shape's values into the controls,
 * and FillSettings or GetSettings reads them back into a shape. The tests check which controls
 * each kind of shape shows, that Setup by itself sends no signals, and that opacity keeps its
 * lower limit of 15. Controls are found by object name through Child, so renaming one in the panel
 * breaks these tests.
 */
#include <Korvel/VovudEro/VovudEroShape/ShapeSettings.h>

#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>
#include <Korvel/VovudEro/PicKitUtil/ColorPickerWidget.h>

#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace PhotoCore = Korvel::PhotoCore;
namespace VovudEro = Korvel::VovudEro;
using VovudEro::VovudEroShape::ShapeSettings;

namespace
{
template <class T>
T& Child(const ShapeSettings& panel, const char* name)
{
    T* child = panel.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        throw std::logic_error(std::string("no child ") + name);
    return *child;
}

// isVisibleTo tells whether the child would show if the panel did. The panel is not shown in these
// tests, so isVisible would be false for every control.
bool Shown(const ShapeSettings& panel, const char* name)
{
    return Child<QWidget>(panel, name).isVisibleTo(&panel);
}
}

namespace
{
int SliderTop(VovudEro::AbstractSliderWidget& slider)
{
    const int before = slider.GetValue();
    slider.SetValue(100000);
    const int top = slider.GetValue();
    slider.SetValue(before);
    return top;
}

PhotoCore::RenderingTypeBase& Base(PhotoCore::ShapeInfo& shape)
{
    return dynamic_cast<PhotoCore::RenderingTypeBase&>(shape->RenderingSettings());
}

// Null for settings without the line base; the callers here pass arrows and dereference the result
// directly.
PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase* Line(PhotoCore::ShapeInfo& shape)
{
    return dynamic_cast<PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase*>(&shape->RenderingSettings());
}
}

TEST(ShapeSettingsPanel, EachKindShowsOnlyItsControls)
{
    struct Case
    {
        const char* name;
        PhotoCore::ShapeInfo shape;
        bool thickness;
        int top;
        bool outline;
    };
    const PhotoCore::IToolsId::Value id = PhotoCore::IToolsId::SHAPE_ARROW;
    const Case cases[] = {
        {"line", PhotoCore::ShapeInfo(PhotoCore::LineInfo(id)), true, 250, true},
        {"arrow", PhotoCore::ShapeInfo(PhotoCore::ArrowInfo(id)), true, 250, true},
        {"shaped arrow", PhotoCore::ShapeInfo(PhotoCore::ShapedArrowInfo(id)), true, 250, false},
        {"rectangle", PhotoCore::ShapeInfo(PhotoCore::RectangleInfo(id)), true, 50, true},
        {"ellipse", PhotoCore::ShapeInfo(PhotoCore::EllipseInfo(id)), true, 50, true},
        {"marker", PhotoCore::ShapeInfo(PhotoCore::MarkerInfo(id)), false, 50, false},
    };
    // One panel serves all cases, so each Setup must undo the previous one: the outline controls
    // hidden for the shaped arrow have to return for the rectangle, and the limit drops from 250
    // to 50.
    ShapeSettings panel;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        panel.Setup(c.shape);
        EXPECT_EQ(Shown(panel, "thicknessSlider"), c.thickness);
        EXPECT_EQ(SliderTop(Child<VovudEro::AbstractSliderWidget>(panel, "thicknessSlider")), c.top);
        EXPECT_EQ(Shown(panel, "lineTypeWidget"), c.outline);
        EXPECT_EQ(Shown(panel, "outlinePropertiesBox"), c.outline);
        EXPECT_EQ(Shown(panel, "lineLast"), c.outline);
        EXPECT_TRUE(Shown(panel, "colorWidget"));
        EXPECT_TRUE(Shown(panel, "opacitySlider"));
    }
}

TEST(ShapeSettingsPanel, SetupShowsTheShapeAndEmitsNothing)
{
    ShapeSettings panel;
    QSignalSpy preview(&panel, &ShapeSettings::itemPreview);
    QSignalSpy changed(&panel, &ShapeSettings::itemStateChanged);
    QSignalSpy started(&panel, &ShapeSettings::itemPreviewStart);

    PhotoCore::ShapeInfo arrow(PhotoCore::ArrowInfo(PhotoCore::IToolsId::SHAPE_ARROW));
    Base(arrow).color = Korvel::Proc::Color(0, 0, 255, 40);
    Base(arrow).outlineColor = Korvel::Proc::Color(0, 128, 0, 0);
    Base(arrow).opacity = 255;
    Line(arrow)->thickness = 17;
    Line(arrow)->style = 2;
    Line(arrow)->outlineThickness = 0.12;
    arrow->SetCurrentTool(PhotoCore::IToolsId::SHAPE_ARROW);
    panel.Setup(arrow);
    // A marker in between hides the thickness and outline controls and lowers the thickness limit
    // to 50; the second arrow must still come back with all its values.
    panel.Setup(PhotoCore::ShapeInfo(PhotoCore::MarkerInfo(PhotoCore::IToolsId::SHAPE_MARKER)));
    panel.Setup(arrow);
    EXPECT_EQ(preview.count() + changed.count() + started.count(), 0);

    EXPECT_EQ(Child<VovudEro::AbstractSliderWidget>(panel, "opacitySlider").GetValue(), 100);
    EXPECT_EQ(Child<VovudEro::AbstractSliderWidget>(panel, "thicknessSlider").GetValue(), 17);
    EXPECT_EQ(Child<VovudEro::ColorPickerWidget>(panel, "colorPicker").color(), QColor(0, 0, 255));

    // The panel's values go into another arrow whole, with opaque colours.
    PhotoCore::ShapeInfo target(PhotoCore::ArrowInfo(PhotoCore::IToolsId::SHAPE_LINE));
    // The target starts with the tool SHAPE_LINE and ends with SHAPE_ARROW, so the tool is carried
    // over as well. Alphas 40 and 0 become 255, while opacity travels as a separate value.
    panel.FillSettings(target);
    EXPECT_EQ(Base(target).color, Korvel::Proc::Color(0, 0, 255, 255));
    EXPECT_EQ(Base(target).outlineColor, Korvel::Proc::Color(0, 128, 0, 255));
    EXPECT_EQ(Base(target).opacity, 255);
    EXPECT_EQ(Line(target)->thickness, 17);
    EXPECT_EQ(Line(target)->style, 2);
    EXPECT_NEAR(Line(target)->outlineThickness, 0.12, 1e-9);
    EXPECT_EQ(target->GetCurrentToolID(), PhotoCore::IToolsId::SHAPE_ARROW);
}

TEST(ShapeSettingsPanel, OpacityNeverGoesBelowFifteen)
{
    ShapeSettings panel;
    // Values on both sides of the limit: 0, 1 and 14 have to be raised, 15 and 16 already meet it.
    for (const int opacity : {0, 1, 14, 15, 16})
    {
        SCOPED_TRACE(opacity);
        PhotoCore::ShapeInfo marker(PhotoCore::MarkerInfo(PhotoCore::IToolsId::SHAPE_MARKER));
        Base(marker).opacity = std::uint8_t(opacity);
        panel.Setup(marker);
        PhotoCore::ShapeInfo target(PhotoCore::MarkerInfo(PhotoCore::IToolsId::SHAPE_MARKER));
        panel.FillSettings(target);
        EXPECT_GE(Base(target).opacity, 15);

        // The lowest position of the slider, as the user drags it there.
        QSignalSpy preview(&panel, &ShapeSettings::itemPreview);
        auto& slider = Child<VovudEro::AbstractSliderWidget>(panel, "opacitySlider");
        slider.SetValue(50);
        slider.ApplySliderValue(0);
        // Proves that the drag reached the panel; otherwise the check below could pass on the
        // opacity left by Setup.
        ASSERT_FALSE(preview.isEmpty());
        PhotoCore::ShapeInfo shown = panel.GetSettings();
        EXPECT_GE(Base(shown).opacity, 15);
    }
}
