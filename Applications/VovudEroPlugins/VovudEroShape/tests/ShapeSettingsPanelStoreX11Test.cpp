// The colours the shape settings panel starts with, as the shape tools panels give them from the
// program's INI settings store: a fresh store, and the colours a panel of an earlier process saved.

#include <PluginHostTesting/PluginHost.h>

#include "ControlsSupport.h"

#include <Korvel/VovudEro/VovudEroShape/ShapeSettings.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeToolsWidget.h>

#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>
#include <Korvel/VovudEro/PicKitUtil/ColorPickerWidget.h>

#include <Korvel/App/Application.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Gui/RColorPicker.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using VovudEro::VovudEroShape::ShapeSettings;
using VovudEro::VovudEroShape::ShapeToolsWidget;

namespace
{
constexpr const char* SecondProcess = "PICKIT_SHAPE_COLOURS_SECOND_PROCESS";
const std::string PREFIX = "Korvel::VovudEro::VovudEroShape::ShapeToolsWidget_";

std::shared_ptr<PluginHostTesting::HostPaintTool> PaintTool()
{
    static const auto tool = std::make_shared<PluginHostTesting::HostPaintTool>();
    return tool;
}

template <class T>
T& Child(const ShapeToolsWidget& panel, const char* name)
{
    T* child = panel.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        throw std::logic_error(std::string("no child ") + name);
    return *child;
}

struct Shown
{
    QColor fill;
    QColor outline;
    int thickness;
    int opacity;
    bool outlineVisible;
};

Shown ShownBy(const ShapeToolsWidget& panel)
{
    PhotoCore::ShapeInfo shape = panel.Settings().GetSettings();
    const auto* line = dynamic_cast<const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase*>(
        &shape.GetImpl().RenderingSettings());
    const auto& base = dynamic_cast<const PhotoCore::RenderingTypeBase&>(shape.GetImpl().RenderingSettings());
    return {Child<VovudEro::ColorPickerWidget>(panel, "colorPicker").color(),
            Child<VovudEro::ColorPickerWidget>(panel, "outlineColorPicker").color(),
            line ? int(line->thickness) : -1, int(base.opacity),
            Child<QWidget>(panel, "outlinePropertiesBox").isVisibleTo(&panel)};
}

std::int64_t Stored(const std::string& key)
{
    return Korvel::App::Application::Instance()->GetSettingsManager()->GetInt64(key, -1);
}
}

// Runs first in its program: no shape tools panel has loaded or saved a colour yet.
TEST(ShapeSettingsPanelStore, AFreshStoreGivesRedOnOpaqueBlackWidthFourAndAMarkerYellowAtHalfOpacity)
{
    ASSERT_EQ(Stored(PREFIX + "SHAPE_ARROWColor"), -1) << "a panel ran before";

    // Both made before either saves anything.
    ShapeToolsWidget arrow(PhotoCore::IToolsId::SHAPE_ARROW, PaintTool());
    ShapeToolsWidget marker(PhotoCore::IToolsId::SHAPE_MARKER, PaintTool());
    const Shown arrowShows = ShownBy(arrow);
    EXPECT_EQ(arrowShows.fill, QColor(255, 0, 0));
    EXPECT_EQ(arrowShows.outline, QColor(0, 0, 0));
    EXPECT_EQ(arrowShows.thickness, 4);
    EXPECT_EQ(Child<VovudEro::AbstractSliderWidget>(arrow, "thicknessSlider").GetValue(), 4);
    EXPECT_TRUE(arrowShows.outlineVisible);
    // The outline is opaque black, not transparent.
    PhotoCore::ShapeInfo shape = arrow.Settings().GetSettings();
    EXPECT_EQ(dynamic_cast<const PhotoCore::RenderingTypeBase&>(shape.GetImpl().RenderingSettings()).outlineColor,
              Korvel::Proc::Color(0, 0, 0, 255));

    const Shown markerShows = ShownBy(marker);
    EXPECT_EQ(markerShows.fill, QColor(255, 255, 0));
    EXPECT_EQ(markerShows.opacity, 128);
    EXPECT_FALSE(markerShows.outlineVisible);
    EXPECT_FALSE(Child<QWidget>(marker, "thicknessSlider").isVisibleTo(&marker));
}

TEST(ShapeSettingsPanelStore, BlueSavedByTheArrowPanelIsInheritedByALinePanelOfALaterProcess)
{
    if (std::getenv(SecondProcess))
    {
        // The line tool has no colours of its own yet: it takes those the arrow panel loaded.
        EXPECT_EQ(Stored(PREFIX + "SHAPE_LINEColor"), -1);
        ShapeToolsWidget arrow(PhotoCore::IToolsId::SHAPE_ARROW, PaintTool());
        ShapeToolsWidget line(PhotoCore::IToolsId::SHAPE_LINE, PaintTool());
        EXPECT_EQ(ShownBy(arrow).fill, QColor(0, 0, 255));
        EXPECT_EQ(ShownBy(line).fill, QColor(0, 0, 255));
        EXPECT_EQ(ShownBy(line).outline, QColor(0, 0, 0));
        return;
    }
    {
        ShapeToolsWidget arrow(PhotoCore::IToolsId::SHAPE_ARROW, PaintTool());
        // The user picks blue.
        emit Child<VovudEro::ColorPickerWidget>(arrow, "colorPicker").GetColorPicker()->changedColor(QColor(0, 0, 255));
        EXPECT_EQ(ShownBy(arrow).fill, QColor(0, 0, 255));
    }
    EXPECT_EQ(Stored(PREFIX + "SHAPE_ARROWColor"), std::int64_t(Korvel::Proc::Color(0, 0, 255, 255).rgba()));
    EXPECT_EQ(Stored(PREFIX + "SHAPE_ARROWOutlineColor"), std::int64_t(Korvel::Proc::Color(0, 0, 0, 255).rgba()));
    // The store writes its file shortly after a change.
    QTest::qWait(800);
    PicKitUtilTesting::RunTestInSecondProcess(
        SecondProcess, QStringLiteral("ShapeSettingsPanelStore.BlueSavedByTheArrowPanelIsInheritedByALinePanelOfALaterProcess"));
}
