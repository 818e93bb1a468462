/*
 * Fixes what usage events look like when they are reported. Raw parameters, mostly setting names
 * with YES or NO for "changed", go through the entry registered under the event's name. The entry
 * first runs a preprocessing step that merges or derives keys, then drops unwanted keys and
 * renames the remaining keys and values. Both the event name and the parameters are changed in
 * place. Later tests call the preprocessing helpers directly to check their rules without the
 * renaming.
 */
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/StatisticsHelper.h>

#include <Korvel/Proc/SettingsResizer.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace Korvel::PhotoCore;
using Helpers::StatisticsHelper;
using Helpers::StatisticsShapeHelper;
using Parameters = StatisticsHelper::Parameters;

// The event as the entry of its name reports it.
Parameters Reported(std::string eventName, Parameters raw)
{
    // Process may overwrite the name it is given, so the lookup key is kept to compare with
    // afterwards. An unknown event would make at() throw.
    const std::string entry = eventName;
    StatisticsHelper::GetStatEventList().at(entry).Process(eventName, raw);
    EXPECT_EQ(eventName, entry) << "no entry renames its event";
    return raw;
}

TEST(StatisticsEvents, ShapeEventsAreReportedByTheirEntries)
{
    // The whole reported map is compared, so a key that should have been dropped fails the case
    // just as a missing one does.
    struct Case
    {
        std::string event;
        Parameters raw;
        Parameters reported;
    };
    // In the first case style 3 becomes DASH-DOT, and Visible turns into its opposite: YES is
    // reported as DELETED NO. The preset style is not in the input; a line without an arrow shape
    // gets BASIC, while arrow shape 2 gives TAPERED. For pasted pictures the shadow angle counts
    // as unchanged only if both offsets say NO; with just one of them present it is YES.
    const std::vector<Case> cases{
        {"LINE_ADDED",
         {{"Style", "3"}, {"Visible", "YES"}, {"Thickness", "4"}},
         {{"DELETED", "NO"}, {"LINE_STYLE", "DASH-DOT"}, {"PRESET_ID_STYLE", "BASIC"}, {"WIDTH_CHANGE", "4"}}},
        // A style the mapping lacks and a yes/no in another letter case pass unchanged.
        {"LINE_ADDED",
         {{"Style", "7"}, {"Visible", "yes"}},
         {{"DELETED", "yes"}, {"LINE_STYLE", "7"}, {"PRESET_ID_STYLE", "BASIC"}}},
        {"ARROW_ADDED",
         {{"ArrowShape", "2"}, {"PositionX", "NO"}, {"RotationAngle", "YES"}, {"Visible", "NO"}},
         {{"DELETED", "YES"}, {"LOCATION_CHANGE", "YES"}, {"PRESET_ID_STYLE", "TAPERED"}}},
        {"FRAME_ADDED",
         {{"OutlineColor", "YES"}, {"Width", "NO"}, {"Height", "NO"}, {"PositionDefault", "NO"}},
         {{"LOCATION_CHANGE", "NO"}, {"OUTLINE_COLOR_CHANGE", "YES"}, {"RESIZE", "NO"}}},
        {"HIGHLIGHTER_ADDED",
         {{"OutlineColor", "YES"}, {"Width", "YES"}, {"Opacity", "NO"}},
         {{"OPACITY_CHANGE", "NO"}, {"RESIZE", "YES"}}},
        {"TEXT_BALLOON_ADDED",
         {{"TextColor", "YES"}, {"OutlineColor", "YES"}, {"Width", "YES"}, {"Length", "NO"}, {"PositionY", "NO"}},
         {{"LENGTH_CHANGE", "NO"}, {"LOCATION_CHANGE", "NO"}}},
        {"TEXT_ADDED",
         {{"Text", "my secret words"}, {"FontEffects", "5"}, {"Font", "Sans"}, {"Visible", "YES"}},
         {{"DELETED", "NO"}, {"FONT", "Sans"}, {"FONT_STYLE", "BOLD&UNDERLINE"}}},
        {"PASTE_APPLIED",
         {{"ShadowOffsetX", "NO"}, {"ShadowOffsetY", "NO"}, {"Shadow", "YES"}, {"Scale", "YES"}, {"Style", "1"}},
         {{"SHADOW", "YES"}, {"SHADOW_ANGLE_CHANGE", "NO"}}},
        {"PASTE_APPLIED", {{"ShadowOffsetX", "NO"}}, {{"SHADOW_ANGLE_CHANGE", "YES"}}},
        {"RESIZE", {{"UNITS", "3"}, {"WIDTH", "640"}}, {{"UNITS", "inches"}, {"WIDTH", "640"}}},
        {Korvel::Proc::SettingsResizer::CLASS_ID,
         {{"UOM", "2"}, {"frameSize", "1"}, {"resizeMethod", "2"}, {"resizeMode", "a"}, {"scaleFactor", "1.5"},
          {"implName", "x"}, {"tagEffectSettingsHelper", "y"}, {"width", "10"}},
         {{"UOM", "cm"}, {"width", "10"}}},
        {"OBJECT_RM_TOOL_APPLIED", {{"TOOL_NAME", "typePaintSelWand"}}, {{"TOOL_NAME", "MAGIC_WAND"}}},
        {"BACKGROUND_RM_TOOL_SELECTED", {{"TOOL_NAME", "typePaintSelEraserBackground"}}, {{"TOOL_NAME", "ERASER"}}},
        {"RETOUCH_TOOL_SELECTED", {{"TOOL_NAME", "typePaintEffectBlenderWithBrush"}}, {{"TOOL_NAME", "BRUSH"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(Reported(c.event, c.raw), c.reported);
    }
}

TEST(StatisticsEvents, NoEntryReportsTheTypedTextOrTheFilteredKeys)
{
    const auto& list = StatisticsHelper::GetStatEventList();
    // The table above has a case for each of these entries; a new entry should get one too.
    ASSERT_EQ(list.size(), 12u);
    for (const auto& [name, entry] : list)
    {
        SCOPED_TRACE(name);
        // An empty name in an entry means that the event keeps its own.
        EXPECT_TRUE(entry.eventName.empty());
        // What the user typed must not leave the program through any event, so this is tried on
        // every entry and not only on those for text. A key no entry knows passes through
        // unchanged.
        const Parameters reported =
            Reported(name, {{"Text", "typed"}, {"implName", "impl"}, {"tagEffectSettingsHelper", "h"}, {"kept", "1"}});
        EXPECT_EQ(reported.count("Text"), 0u);
        EXPECT_EQ(reported.count("implName"), 0u);
        EXPECT_EQ(reported.count("tagEffectSettingsHelper"), 0u);
        EXPECT_EQ(reported.at("kept"), "1");
    }
}

TEST(StatisticsEvents, EntryRenamesTheEventAndTheFirstReportedKeyWins)
{
    using StatEvent = StatisticsHelper::StatEvent;
    // Two raw keys are reported under the same name. Although b is written first in the input, a
    // is handled first: its 1 is mapped to "one", and the 2 of b does not replace it.
    const StatEvent entry({"drop"},
                          {{"a", StatEvent::StatParameter({{"1", "one"}}, "same")},
                           {"b", StatEvent::StatParameter({}, "same")}},
                          "RENAMED", &StatEvent::Stub);
    std::string name = "RAW";
    Parameters parameters{{"b", "2"}, {"a", "1"}, {"drop", "x"}};
    entry.Process(name, parameters);
    EXPECT_EQ(name, "RENAMED");
    EXPECT_EQ(parameters, (Parameters{{"same", "one"}}));

    // The preprocessing function is called without a check for an empty one, so an entry that
    // needs no such step has to pass Stub.
    const StatEvent empty({}, {}, "", StatEvent::Preprocess());
    EXPECT_THROW(empty.Process(name, parameters), std::bad_function_call);
}

TEST(StatisticsEvents, PositionKeysCollapseIntoOneChangeFlag)
{
    struct Case
    {
        Parameters raw;
        Parameters collapsed;
    };
    // One YES among the position keys is enough for YES; anything else, such as an angle of 1.5,
    // counts as NO. Without position keys nothing is added, and a flag that is already there wins
    // over the keys, which are removed all the same.
    const std::vector<Case> cases{
        {{}, {}},
        {{{"PositionX", "NO"}, {"PositionY", "NO"}}, {{"LOCATION_CHANGE", "NO"}}},
        {{{"PositionX", "NO"}, {"PositionDefault", "YES"}}, {{"LOCATION_CHANGE", "YES"}}},
        {{{"RotationAngle", "1.5"}}, {{"LOCATION_CHANGE", "NO"}}},
        {{{"PositionY", "YES"}, {"LOCATION_CHANGE", "kept"}}, {{"LOCATION_CHANGE", "kept"}}},
    };
    for (const auto& c : cases)
    {
        Parameters parameters = c.raw;
        StatisticsShapeHelper::ProcessStatisticsParametersBalloon(parameters);
        EXPECT_EQ(parameters, c.collapsed);
    }
}

TEST(StatisticsEvents, FontEffectsNameTheirBits)
{
    // Bit values are 1 bold, 2 italic, 4 underline and 8 strikethrough, joined in that order: 10 =
    // 2 + 8 gives ITALIC&STRIKETHROUGH. Zero has a name of its own, and a text that is no number
    // is left as it is.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0", "NONE"}, {"1", "BOLD"}, {"15", "BOLD&ITALIC&UNDERLINE&STRIKETHROUGH"}, {"10", "ITALIC&STRIKETHROUGH"},
        {"bold", "bold"}, {"", ""}};
    for (const auto& [raw, reported] : cases)
    {
        Parameters parameters{{"FontEffects", raw}};
        StatisticsShapeHelper::ProcessStatisticsParametersText(parameters);
        EXPECT_EQ(parameters.at("FontEffects"), reported) << raw;
    }
}

TEST(StatisticsEvents, LineKeepsAStyleAlreadyGiven)
{
    // A preset style already present is not overwritten by the one the arrow shape would give, but
    // the arrow shape is still removed.
    Parameters parameters{{"PRESET_ID_STYLE", "CUSTOM"}, {"ArrowShape", "1"}};
    StatisticsShapeHelper::ProcessStatisticsParametersLine(parameters);
    EXPECT_EQ(parameters, (Parameters{{"PRESET_ID_STYLE", "CUSTOM"}}));
}

TEST(StatisticsEvents, FiltersAndNamesKeepTheirTexts)
{
    using Names = IStatisticsEventHandler;
    // These lists are compared as vectors, so reordering them fails as well as changing a text.
    EXPECT_EQ(StatisticsHelper::GetFilteredEvents(),
              (std::vector<std::string>{"EFFECT_REMOVE_BACKGROUND_S_APPLIED", "EFFECT_CLICK_APPLIED"}));
    EXPECT_EQ(StatisticsHelper::GetFilteredStatisticSettings(), std::vector<std::string>{"BACKGROUND_RM_APPLIED"});
    EXPECT_EQ(StatisticsHelper::GetFilteredParameters(),
              (std::vector<std::string>{"implName", "tagEffectSettingsHelper", "Text"}));
    EXPECT_EQ(StatisticsHelper::GetFilteredPaintTool(), std::vector<std::string>{"typePaintEffectsPackage"});
    // Texts are sent as they are, misspellings included.
    EXPECT_EQ(Names::NAME_SELECTON_TOOL_APPLIED, "SELECTON_TOOL_APPLIED");
    EXPECT_EQ(Names::KEY_SAVING_IMAGE_DEL_METADATA_CHHANGED, "DEL_METADATA_CHHANGED");
    EXPECT_EQ(Names::VAL_HINT_NAME_OBLECT_RM, "OBLECT_RM");
    EXPECT_EQ(Names::KEY_SAVING_IMAGE_ADDED_PIXMAPS, "PIXMAP_TEXTS");
    // The constant's name and its text differ, so the value cannot be derived from the identifier.
    EXPECT_EQ(Names::NAME_FILE_OPEN_ERROR, "OPEN");
    EXPECT_EQ(Names::VAL_RESIZE_UNITS_PERCENTS, "percent");
}
}
