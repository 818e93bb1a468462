// How the raw parameters of a usage event become the reported ones: suppressed events, dropped
// keys, new names and value words, from a parameter map, from an effect's settings or from a
// property tree.

#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/StatisticsHelper.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;
using Helpers::StatisticsHelper;
using Parameters = StatisticsHelper::Parameters;

const Parameters kUntouched{{"left", "as it was"}};

// A crop that names the implementation to run it.
class NamedCrop final : public CropSettings
{
public:
    using CropSettings::CropSettings;
    using CropSettings::SetImplName;
};

TEST(PicCoreStatisticsPreparation, EventsAreSuppressedRenamedMappedOrCopied)
{
    struct Case
    {
        std::string event;
        Parameters raw;
        bool reported;
        Parameters out;
    };
    const std::vector<Case> cases{
        // Never reported: the output stays as it was.
        {"EFFECT_CLICK_APPLIED", {{"a", "1"}}, false, kUntouched},
        {"EFFECT_REMOVE_BACKGROUND_S_APPLIED", {{"a", "1"}}, false, kUntouched},
        // An event without an entry is copied exactly, technical keys included.
        {"SOMETHING_ELSE",
         {{"implName", "x"}, {"tagEffectSettingsHelper", "y"}, {"Text", "typed"}, {"a", "1"}},
         true,
         {{"implName", "x"}, {"tagEffectSettingsHelper", "y"}, {"Text", "typed"}, {"a", "1"}}},
        {"EFFECT_CLICK", {{"a", "1"}}, true, {{"a", "1"}}},
        {"OBJECT_RM_TOOL_APPLIED", {{"TOOL_NAME", "typePaintSelWand"}}, true, {{"TOOL_NAME", "MAGIC_WAND"}}},
        {"OBJECT_RM_TOOL_APPLIED", {{"TOOL_NAME", "typePaintSomethingNew"}}, true, {{"TOOL_NAME", "typePaintSomethingNew"}}},
        {"BACKGROUND_RM_TOOL_SELECTED", {{"TOOL_NAME", "typePaintSelBrushBackground"}}, true, {{"TOOL_NAME", "BRUSH_BG"}}},
        {"RESIZE", {{"UNITS", "4"}}, true, {{"UNITS", "mm"}}},
        // The highlighter drops its outline colour before the rule list would rename it.
        {"HIGHLIGHTER_ADDED",
         {{"OutlineColor", "YES"}, {"Opacity", "YES"}, {"Width", "NO"}},
         true,
         {{"OPACITY_CHANGE", "YES"}, {"RESIZE", "NO"}}},
        {"FRAME_ADDED", {{"OutlineColor", "YES"}}, true, {{"OUTLINE_COLOR_CHANGE", "YES"}}},
        // A paste without shadow offsets tells that the angle changed.
        {"PASTE_APPLIED", {{"Shadow", "YES"}, {"Visible", "YES"}}, true, {{"SHADOW", "YES"}, {"SHADOW_ANGLE_CHANGE", "YES"}}},
        {"LINE_ADDED",
         {{"Style", "3"}, {"Visible", "NO"}, {"PositionX", "YES"}, {"PositionY", "NO"}},
         true,
         {{"LINE_STYLE", "DASH-DOT"}, {"DELETED", "YES"}, {"LOCATION_CHANGE", "YES"}, {"PRESET_ID_STYLE", "BASIC"}}},
        {"TEXT_ADDED", {{"FontEffects", "5"}, {"Font", "Sans"}}, true, {{"FONT_STYLE", "BOLD&UNDERLINE"}, {"FONT", "Sans"}}},
        {"TEXT_ADDED", {{"FontEffects", "0"}}, true, {{"FONT_STYLE", "NONE"}}},
        // A font style that is no number is reported as it is, and the event is still reported.
        {"TEXT_ADDED", {{"FontEffects", "bold"}, {"Text", "typed"}}, true, {{"FONT_STYLE", "bold"}}},
        {"TEXT_ADDED", {{"FontEffects", "99999999999999999999"}}, true, {{"FONT_STYLE", "99999999999999999999"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.event + " " + (c.raw.empty() ? "" : c.raw.begin()->second));
        std::string name = c.event;
        Parameters out = kUntouched;
        bool reported = false;
        ASSERT_NO_THROW(reported = StatisticsHelper::PrepareStatisticsParameters(name, c.raw, out));
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(name, c.event);
    }
}

TEST(PicCoreStatisticsPreparation, TheSameMapMayBeInputAndOutput)
{
    std::string name = "LINE_ADDED";
    Parameters parameters{{"Style", "1"}, {"Thickness", "YES"}};
    EXPECT_TRUE(StatisticsHelper::PrepareStatisticsParameters(name, parameters, parameters));
    EXPECT_EQ(parameters,
              (Parameters{{"LINE_STYLE", "DASH"}, {"PRESET_ID_STYLE", "BASIC"}, {"WIDTH_CHANGE", "YES"}}));

    name = "ANOTHER";
    parameters = {{"a", "1"}};
    EXPECT_TRUE(StatisticsHelper::PrepareStatisticsParameters(name, parameters, parameters));
    EXPECT_EQ(parameters, (Parameters{{"a", "1"}}));
}

TEST(PicCoreStatisticsPreparation, AnEffectReportsItsSettingsWithoutItsTechnicalKeys)
{
    auto* named = new NamedCrop(Proc::SettingsEffectCrop(2, 4, 6, 8));
    named->SetImplName("FFMPEG");
    const IEffectSettings::ConstPtr crop(named);
    std::string name = "CROP_APPLIED";
    Parameters out{{"kept", "caller"}};
    EXPECT_TRUE(StatisticsHelper::PrepareStatisticsParameters(name, crop, out));
    EXPECT_EQ(out, (Parameters{{"X", "2"}, {"Y", "4"}, {"Width", "6"}, {"Height", "8"}, {"kept", "caller"}}));
    EXPECT_EQ(name, "CROP_APPLIED");

    // A suppressed event leaves the output alone.
    name = "EFFECT_CLICK_APPLIED";
    out = kUntouched;
    EXPECT_FALSE(StatisticsHelper::PrepareStatisticsParameters(name, crop, out));
    EXPECT_EQ(out, kUntouched);
}

TEST(PicCoreStatisticsPreparation, AResizeIsReportedByTheEntryOfItsClassId)
{
    ResizeSettings resize;
    resize.unitOfMeasure = ResizeSettings::UNIT_INCHES;
    const IEffectSettings::ConstPtr settings = resize.Clone();
    std::string name = "RESIZE_APPLIED";
    Parameters out;
    EXPECT_TRUE(StatisticsHelper::PrepareStatisticsParameters(name, settings, out));
    EXPECT_EQ(name, "RESIZE_APPLIED");
    for (const char* dropped : {"implName", "tagEffectSettingsHelper", "frameSize", "resizeMethod", "resizeMode",
                                "scaleFactor"})
        EXPECT_EQ(out.count(dropped), 0u) << dropped;
    EXPECT_EQ(out.at("UOM"), "inches");
    EXPECT_EQ(out.at("resolution"), "-1");
}

TEST(PicCoreStatisticsPreparation, APropertyTreeIsFlattenedOneLevelDeep)
{
    Core::Property tree("settings");
    tree.CreateChildT("on", true);
    tree.CreateChildT("off", false);
    tree.CreateChildT("count", 42);
    tree.CreateChildT("negative", -7);
    tree.CreateChildT("real", 0.25);
    tree.CreateChildT("text", std::string("words"));
    tree.CreateChildT("empty", std::string());
    tree.CreateChildT("ratio", Core::Property::Rational(300, 2));
    tree.Add(Core::Property("valueless"));
    Core::Property& nested = tree.Add(Core::Property("nested"));
    nested.CreateChildT("inner", 1);
    tree.CreateChildT("existing", std::string("from the tree"));
    tree.CreateChildT("count", 43);

    Parameters out{{"existing", "from the caller"}};
    StatisticsHelper::PrepareStatisticsParameters(tree, out);
    EXPECT_EQ(out, (Parameters{{"on", "YES"},
                               {"off", "NO"},
                               {"count", "42"},
                               {"negative", "-7"},
                               {"real", "0.25"},
                               {"text", "words"},
                               {"ratio", "150/1"},
                               {"existing", "from the caller"}}));
}

TEST(PicCoreStatisticsPreparation, OnlyTheEffectsPackagePainterIsNoReportedPaintTool)
{
    EXPECT_FALSE(StatisticsHelper::CheckPaintTool("typePaintEffectsPackage"));
    for (const char* tool : {"typePaintSelBrush", "typePaintSelWand", "typePaintEffectBrush", "typePaintEmpty", "",
                             "typePaintEffectsPackageBlendSource"})
        EXPECT_TRUE(StatisticsHelper::CheckPaintTool(tool)) << tool;
}
}
