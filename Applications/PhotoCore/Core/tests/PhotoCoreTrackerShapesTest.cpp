// The shape events an application pulls from an engine: one per drawn shape, telling what the
// user changed since drawing it.

#include "StatisticsTestSupport.h"

#include <Korvel/PhotoCore/PhotoCoreTracker.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <algorithm>

using namespace StatisticsTest;

namespace
{
using StatEvent = IPhotoCoreTracker::StatEvent;

// A new state of the stored shape at the store position `item`.
template <class Shape, class Edit>
void Change(const IPhotoCore::Ptr& engine, std::size_t item, Edit change)
{
    ShapeInfo shape(engine->GetShapeItems(SHAPE_TYPE_ALL).at(item).GetImpl());
    change(dynamic_cast<Shape&>(shape.GetImpl()));
    engine->SetShape(shape, nullptr);
}

template <class Shape, class Setup>
void Add(const IPhotoCore::Ptr& engine, IToolsId::Value tool, Setup setup)
{
    Shape shape(tool);
    setup(shape);
    engine->SetShape(ShapeInfo(shape), nullptr);
}

const StatEvent* Find(const std::vector<StatEvent>& events, const std::string& id, const std::string& name)
{
    const auto found = std::find_if(events.begin(), events.end(),
                                    [&](const StatEvent& e) { return e.id == id && e.name == name; });
    return found == events.end() ? nullptr : &*found;
}

class PicCoreStatisticsShapes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = OpenEngine(folder, &statistics);
        // A pasted picture first: it is not one of the reported shapes and takes no position.
        Add<PixmapInfo>(engine, IToolsId::COPYPASTE, [](PixmapInfo&) {});
        Add<ArrowInfo>(engine, IToolsId::SHAPE_ARROW, [](ArrowInfo&) {});
        Add<LineInfo>(engine, IToolsId::SHAPE_LINE, [](LineInfo&) {});
        Add<RectangleInfo>(engine, IToolsId::SHAPE_FRAME, [](RectangleInfo& frame) { frame.SetPresetId("frame-7"); });
        Add<MarkerInfo>(engine, IToolsId::SHAPE_MARKER, [](MarkerInfo&) {});
        Add<TextInfo>(engine, IToolsId::TEXT, [](TextInfo& text) {
            text.Settings().text = "my secret words";
            text.Settings().font = "Sans";
            text.Settings().fontEffects = 5;
        });
        Add<BalloonInfo>(engine, IToolsId::TEXT, [](BalloonInfo&) {});
    }

    TemporaryFolder folder;
    RecordingHandler statistics;
    IPhotoCore::Ptr engine;
};

TEST_F(PicCoreStatisticsShapes, EveryShapeReportsWhatChangedSinceItWasDrawn)
{
    // Restyle the line, move it and delete it; move the arrow; thicken the frame's outline.
    Change<LineInfo>(engine, 2, [](LineInfo& line) { line.Settings().style = 3; });
    Change<LineInfo>(engine, 2, [](LineInfo& line) { line.GetPosition().SetX(0.75); });
    Change<LineInfo>(engine, 2, [](LineInfo& line) { line.Remove(false); });
    Change<ArrowInfo>(engine, 1, [](ArrowInfo& arrow) { arrow.GetPosition().SetY(0.1); });
    Change<RectangleInfo>(engine, 3, [](RectangleInfo& frame) { frame.Settings().outlineThickness = 4.0; });

    std::vector<StatEvent> events;
    engine->GetTrackerEngine().GetShapesStatEvents(events);

    ASSERT_EQ(events.size(), 6u);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"shape_0", "ARROW_ADDED"}, {"shape_1", "LINE_ADDED"}, {"shape_2", "FRAME_ADDED"},
        {"shape_3", "HIGHLIGHTER_ADDED"}, {"shape_4", "TEXT_ADDED"}, {"shape_5", "TEXT_BALLOON_ADDED"}};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(events[i].id, expected[i].first);
        EXPECT_EQ(events[i].name, expected[i].second);
    }

    // The tool that drew a shape is compared like any attribute.
    const Params lineParams{{"COLOR_CHANGE", "NO"},        {"DELETED", "YES"},          {"InfoTypeBaseToolName", "NO"},
                            {"LENGTH_CHANGE", "NO"},       {"LINE_STYLE", "DASH-DOT"},  {"LOCATION_CHANGE", "YES"},
                            {"OPACITY_CHANGE", "NO"},      {"OUTLINE_COLOR_CHANGE", "NO"}, {"OUTLINE_WIDTH_CHANGE", "NO"},
                            {"PRESET_ID_STYLE", "BASIC"}, {"WIDTH_CHANGE", "NO"}};
    EXPECT_EQ(events[1].params, lineParams);

    Params arrowParams = lineParams;
    arrowParams["DELETED"] = "NO";
    arrowParams["LINE_STYLE"] = "SOLID";
    EXPECT_EQ(events[0].params, arrowParams);

    const Params& frame = events[2].params;
    EXPECT_EQ(frame.at("PRESET_ID"), "frame-7");
    EXPECT_EQ(frame.at("OUTLINE_WIDTH_CHANGE"), "YES");
    EXPECT_EQ(frame.at("LOCATION_CHANGE"), "NO");
    EXPECT_EQ(frame.at("RESIZE"), "NO");

    // The typed text is left out; the box size of a text has no reported name.
    EXPECT_EQ(events[4].params, (Params{{"ALIGNMENT_CHANGE", "NO"},
                                        {"BACKGROUND_OPACITY_CHANGE", "NO"},
                                        {"BORDER_OPACITY_CHANGE", "NO"},
                                        {"BORDER_SIZE_CHANGE", "NO"},
                                        {"COLOR_CHANGE", "NO"},
                                        {"DELETED", "NO"},
                                        {"FONT", "Sans"},
                                        {"FONT_STYLE", "BOLD&UNDERLINE"},
                                        {"Height", "NO"},
                                        {"InfoTypeBaseToolName", "NO"},
                                        {"LOCATION_CHANGE", "NO"},
                                        {"OPACITY_CHANGE", "NO"},
                                        {"OUTLINE_COLOR_CHANGE", "NO"},
                                        {"OUTLINE_WIDTH_CHANGE", "NO"},
                                        {"SIZE_CHANGE", "NO"},
                                        {"Width", "NO"}}));
    EXPECT_EQ(events[5].params,
              (Params{{"AdjustSizeByText", "NO"}, {"DELETED", "NO"}, {"InfoTypeBaseToolName", "NO"}, {"LOCATION_CHANGE", "NO"}}));

    // The statistics handler was not involved: pulled events are not pushed.
    EXPECT_TRUE(statistics.Events().empty());
}

TEST_F(PicCoreStatisticsShapes, UnchangedShapesReportNoChangeAndTheirRawStyle)
{
    std::vector<StatEvent> events;
    engine->GetTrackerEngine().GetShapesStatEvents(events);
    ASSERT_EQ(events.size(), 6u);

    // Values that are no change flags: the raw style words and the preset style.
    const std::vector<std::string> valueKeys{"LINE_STYLE", "FONT", "FONT_STYLE", "SHADOW", "PRESET_ID", "PRESET_ID_STYLE"};
    for (const StatEvent& event : events)
    {
        SCOPED_TRACE(event.id + " " + event.name);
        EXPECT_EQ(event.params.count("PRESET_ID"), event.name == "FRAME_ADDED" ? 1u : 0u);
        EXPECT_EQ(event.params.at("DELETED"), "NO");
        for (const auto& [key, value] : event.params)
        {
            if (std::find(valueKeys.begin(), valueKeys.end(), key) == valueKeys.end())
            {
                EXPECT_EQ(value, "NO") << key;
            }
            EXPECT_EQ(value.find("secret"), std::string::npos) << key;
            EXPECT_NE(key, "Text");
            EXPECT_NE(key, "ToolName");
            EXPECT_NE(key, "Index");
            EXPECT_NE(key, "ZValue");
        }
    }
    EXPECT_EQ(events[0].params.at("LINE_STYLE"), "SOLID");
    EXPECT_EQ(events[4].params.at("FONT"), "Sans");
    EXPECT_EQ(events[4].params.at("FONT_STYLE"), "BOLD&UNDERLINE");
}

TEST_F(PicCoreStatisticsShapes, RepeatedCallsRefreshTheElementOfTheSamePositionAndName)
{
    IPhotoCoreTracker& tracker = engine->GetTrackerEngine();
    std::vector<StatEvent> events;
    tracker.GetShapesStatEvents(events);
    tracker.GetShapesStatEvents(events);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].params.at("DELETED"), "NO");

    // Deleting the first shape keeps its position: its element is refreshed.
    Change<ArrowInfo>(engine, 1, [](ArrowInfo& arrow) { arrow.Remove(false); });
    tracker.GetShapesStatEvents(events);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].params.at("DELETED"), "YES");

    // The same list over the next picture, whose first shape is a line: "shape_0" of another
    // name is a new element, and the elements of shapes that are gone stay.
    TemporaryFolder otherFolder;
    RecordingHandler otherStatistics;
    IPhotoCore::Ptr other = OpenEngine(otherFolder, &otherStatistics, "/pictures/other.png");
    Add<LineInfo>(other, IToolsId::SHAPE_LINE, [](LineInfo& line) { line.Settings().style = 2; });
    const std::vector<StatEvent> before = events;
    other->GetTrackerEngine().GetShapesStatEvents(events);
    ASSERT_EQ(events.size(), 7u);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(events[i].params, before[i].params) << i;
    EXPECT_EQ(events[6].id, "shape_0");
    EXPECT_EQ(events[6].name, "LINE_ADDED");
    EXPECT_EQ(events[6].params.at("LINE_STYLE"), "DOT");
    ASSERT_NE(Find(events, "shape_1", "LINE_ADDED"), nullptr);
    EXPECT_EQ(Find(events, "shape_1", "LINE_ADDED")->params.count("LOCATION_CHANGE"), 1u);
}

TEST_F(PicCoreStatisticsShapes, ShapesWithoutAnEventGiveNoNameAndNoParameters)
{
    Add<ForegroundInfo>(engine, IToolsId::NONE, [](ForegroundInfo&) {});
    Add<LassoInfo>(engine, IToolsId::NONE, [](LassoInfo&) {});
    const std::vector<ShapeInfo> stored = engine->GetShapeItems(SHAPE_TYPE_ALL);
    ASSERT_EQ(stored.size(), 9u);

    StatisticsHandlerList handlers;
    SettingsSave save;
    PhotoCoreTracker tracker(*engine, *engine, save, handlers);
    for (std::size_t item : {7u, 8u})
    {
        Params params{{"left", "as it was"}};
        EXPECT_EQ(tracker.GetShapeStatParams(stored[item], params), "") << item;
        EXPECT_EQ(params, (Params{{"left", "as it was"}})) << item;
    }

    // The pasted picture is reported as a paste, without the attributes a paste does not report.
    Params paste;
    EXPECT_EQ(tracker.GetShapeStatParams(stored[0], paste), "PASTE_APPLIED");
    EXPECT_EQ(paste.at("SHADOW"), "NO");
    EXPECT_EQ(paste.at("SHADOW_ANGLE_CHANGE"), "NO");
    // A nested attribute (the scale) is compared by its values, not by its class id.
    EXPECT_EQ(paste, (Params{{"InfoTypeBaseToolName", "NO"},
                             {"LOCATION_CHANGE", "NO"},
                             {"OUTLINE", "NO"},
                             {"OUTLINE_COLOUR_CHANGE", "NO"},
                             {"ROUNDED_CORNERS", "NO"},
                             {"SHADOW", "NO"},
                             {"SHADOW_ANGLE_CHANGE", "NO"},
                             {"SHADOW_BLUR_CHANGE", "NO"},
                             {"SHADOW_COLOUR_CHANGE", "NO"},
                             {"ScaleX", "NO"},
                             {"ScaleY", "NO"}}));

    std::vector<StatEvent> events;
    tracker.GetShapesStatEvents(events);
    EXPECT_EQ(events.size(), 6u);
}
}
