// Painting strokes on the engine as a drawing tool drives them: start, points, stop with or
// without saving, the reports of a failing stroke, the pictures a painter hands to the display
// from its own thread, and the usage event of each paint tool.

#include "../EngineTestSupport.h"

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsBrush.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>

#include <Korvel/Proc/SettingsEffectFlip.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>

#include <boost/exception/get_error_info.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace EngineTest;

namespace
{
// Given for both coordinates this means no point at all. On one axis alone it is an ordinary
// position far past the picture's edge, and the stroke is drawn toward that edge.
constexpr unsigned MAX_POS = IPhotoCoreDrawerPainter::MAX_POS;
constexpr std::uint32_t WIDTH = 60;
constexpr std::uint32_t HEIGHT = 40;
// The index the test brush writes into the mask. Unpainted mask pixels are 0, so any pixel that
// reads VALUE was reached by a stroke.
constexpr std::uint8_t VALUE = 91;

// What the display was sent, with the thread that sent it; the test thread waits for it.
class DisplayRecorder final : public IDrawerEventHandler
{
public:
    struct Shown
    {
        std::string kind;
        FramePtr frame;
        std::thread::id thread;
    };

    void HandleUndo(const DrawerEventUndo&) override {}
    void HandleFrame(const DrawerEventFrame&) override {}
    void HandleChangeToSave(const DrawerEventChangeToSave&) override {}
    // Temporary frames and foregrounds are the two events the recorder keeps, told apart by the
    // kind string. The other handlers are empty, so redraws and undo events don't disturb the
    // counts.
    void HandleFrameTemporary(const DrawerEventFrameTemporary& event) override { Add("temporary", event.frame); }
    void HandleForeground(const DrawerEventForeground& event) override { Add("foreground", event.frame); }
    void HandleToolIdChange(const DrawerEventToolIdChange&) override {}
    void HandleChangeShapeItem(const DrawerEventShapeItem&) override {}

    // Returns a copy of what was shown once count entries are there, or after 10 seconds with
    // fewer, so callers check the size first.
    std::vector<Shown> WaitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_shown.size() >= count; });
        return m_shown;
    }
    // With a count of 0 the condition already holds, so this is a snapshot that doesn't wait. It
    // suits events sent during the engine call itself; those from a worker need WaitFor with a
    // real count.
    std::vector<Shown> Seen() { return WaitFor(0); }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shown.clear();
    }

private:
    void Add(const std::string& kind, const FramePtr& frame)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The handler runs on the thread that sent the event, so the id taken here is the
        // sender's. The tests compare it with the painter's thread and with their own.
        m_shown.push_back({kind, frame, std::this_thread::get_id()});
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Shown> m_shown;
};

// A brush that writes VALUE. With size 3 a point covers one pixel to each side: painting (10, 10)
// touches 9 to 11 on both axes.
SettingsBrush Brush(std::uint32_t size)
{
    SettingsBrush settings;
    settings.size = size;
    settings.index = VALUE;
    return settings;
}

// Painter settings of the given type with their usage event. The event name and the group, stored
// as secondText, are both part of what tells one usage event from another. Tests that need more
// parameters read the statistic settings back, change the copy and set it again.
template <class Settings>
boost::intrusive_ptr<Settings> Tool(const std::string& event = {}, const std::string& group = {})
{
    boost::intrusive_ptr<Settings> settings(new Settings);
    StatisticSettings statistics(event);
    statistics.secondText = group;
    settings->SetStatisticSettings(statistics);
    return settings;
}

// An exception_ptr can't be looked into directly, so it is rethrown and caught. A Korvel exception
// without a description, or an exception of another type, gives an empty string.
std::string DescriptionOf(const boost::exception_ptr& exception)
{
    try
    {
        boost::rethrow_exception(exception);
    }
    catch (const Korvel::Exception& e)
    {
        const std::string* description = boost::get_error_info<Korvel::TagDescription>(e);
        return description ? *description : std::string();
    }
    catch (...)
    {
    }
    return {};
}

class PicCoreEditingStroke : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The picture is opened before the display is registered, so the recorder starts without
        // the events of opening.
        Open(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
        engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(&display);
        engine->SetBrush(Brush(3));
    }
    void TearDown() override
    {
        // One test releases the engine itself, so it may be null here. Otherwise the display has
        // to be unregistered while it still exists, because it is a member of this fixture and the
        // engine knows it by pointer.
        if (engine)
            engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&display);
        EngineFixture::TearDown();
    }

    // Reaches members the tests need beyond the public interface, such as GetUndoStorage and
    // PaintNotifier. The cast is unchecked and relies on the engine being a PhotoCoreImpl.
    PhotoCoreImpl& Impl() { return static_cast<PhotoCoreImpl&>(*engine); }
    // Reads the engine's current mask, so there has to be one. Where it may be missing, the caller
    // tests GetMask first.
    std::uint8_t MaskAt(std::uint32_t x, std::uint32_t y) { return ByteAt(engine->GetMask(), x, y); }

    DisplayRecorder display;
};
}

// The report of a failing start carries the tool's prepared statistic parameters, or the
// picture's when there is no tool or its event is one that is never reported.
TEST_F(PicCoreEditingStroke, AStartThatFailsIsReportedAndReachesTheCaller)
{
    // The plain base settings type names no tool that can paint, so the start fails after the
    // settings were accepted. The extra BRUSH_SIZE parameter lets the report show whose parameters
    // it carries.
    const auto unknownTool = [](const std::string& event) {
        auto settings = Tool<SettingsPainter>(event);
        StatisticSettings statistics = settings->GetStatisticSettings();
        statistics.settings["BRUSH_SIZE"] = "3";
        settings->SetStatisticSettings(statistics);
        return settings;
    };
    const std::string neverReported = IStatisticsEventHandler::NAME_EFFECT_CLICK + IStatisticsEventHandler::SUFFIX_APPLIED;
    struct Case
    {
        ISettingsPainter::ConstPtr settings;
        std::string description;
        std::string reportName;
        bool pictureParams;
    };
    const std::vector<Case> cases{
        {nullptr, "Painter was not initialized yet", "", true},
        {unknownTool("EMPTY_TOOL"), "Unknown painter type (typePaintEmpty)!", "EMPTY_TOOL", false},
        {unknownTool(neverReported), "Unknown painter type (typePaintEmpty)!", neverReported, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reportName);
        engine->PaintInit(c.settings, nullptr);
        // The handlers collect over all the cases, so each case compares with the counts taken
        // just before its own start.
        const int redraws = handlers.plainFrameEvents.load();
        const std::size_t reports = handlers.throwNames.size();
        try
        {
            engine->PaintStart(10, 10);
            ADD_FAILURE() << "the start succeeded: " << c.description;
        }
        catch (const PhotoCoreException& e)
        {
            const std::string* description = boost::get_error_info<Korvel::TagDescription>(e);
            ASSERT_TRUE(description);
            EXPECT_EQ(*description, c.description);
        }
        ASSERT_EQ(handlers.throwNames.size(), reports + 1) << c.description;
        EXPECT_EQ(handlers.throwNames.back(), c.reportName);
        EXPECT_EQ(DescriptionOf(handlers.throwExceptions.back()), c.description);
        if (c.pictureParams)
        {
            // The picture's own parameters: its file path and its width of 60 as text. The tool's
            // BRUSH_SIZE is the mark of the other kind of report.
            EXPECT_EQ(handlers.throwParams.back().at(IStatisticsEventHandler::KEY_FILE_NAME), "/pictures/holiday.jpg");
            EXPECT_EQ(handlers.throwParams.back().at("WIDTH"), "60");
        }
        else
            EXPECT_EQ(handlers.throwParams.back(), (IStatisticsEventHandler::Params{{"BRUSH_SIZE", "3"}}));
        EXPECT_EQ(handlers.plainFrameEvents.load(), redraws + 1) << "the display is redrawn";

        // No painter was made: there is no stroke to paint on or to stop.
        EXPECT_FALSE(engine->Paint(20, 20).frame);
        // Even a forced stop answers false here: force makes a running stroke store an unchanged
        // result, but it can't make up for a missing stroke.
        EXPECT_FALSE(engine->PaintStop(30, 30, true));
        EXPECT_EQ(handlers.throwNames.size(), reports + 1) << "a stop without a stroke reports nothing";
    }
    // The failures went to the exception reports; none of them counts as a use of the tool.
    EXPECT_TRUE(statistics.Events().empty());
}

TEST_F(PicCoreEditingStroke, AStartWithoutAPointGivesTheEmptyPatchAndAStrokeStoresOneMaskStep)
{
    engine->PaintInit(Tool<SettingsPainterSelBrush>(), nullptr);
    // No point is painted, so the patch is empty, but the stroke is running from here on and the
    // next Paint succeeds.
    const auto patch = engine->PaintStart(MAX_POS, MAX_POS);
    EXPECT_FALSE(patch.frame);
    EXPECT_EQ(patch.rect, (Proc::CropInfo{0, 0, 0, 0}));
    const auto painted = engine->Paint(10, 10);
    ASSERT_TRUE(painted.frame) << "the stroke runs";
    // The rectangle reads left, right, top, bottom with the right and bottom ends excluded: 9 to
    // 12 holds the pixels 9, 10 and 11 of the size 3 brush around 10.
    EXPECT_EQ(painted.rect, (Proc::CropInfo{9, 12, 9, 12}));
    EXPECT_TRUE(engine->Paint(30, 10).frame);

    const Index masks = engine->GetCurrentMaskIndex();
    EXPECT_TRUE(engine->PaintStop(40, 10, false));
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks + 1);
    // 10, 30 and 40 were given as points; 20 was not, and is filled because the stroke joins its
    // points with a line. The stop at 40 with a size 3 brush reaches 41, so 50 stays clear.
    for (const std::uint32_t x : {10u, 20u, 30u, 40u})
        EXPECT_EQ(MaskAt(x, 10), VALUE) << "the stop point is painted too: " << x;
    EXPECT_EQ(MaskAt(50, 10), 0);
    EXPECT_FALSE(engine->PaintStop(50, 10, false)) << "the stroke has ended";
    EXPECT_FALSE(engine->Paint(50, 10).frame);

    engine->Undo();
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks) << "one undo takes the whole stroke away";
    EXPECT_TRUE(handlers.throwNames.empty());
}

// A start while a stroke runs stores that stroke first, then paints the new one.
TEST_F(PicCoreEditingStroke, AStartWhilePaintingStoresTheRunningStroke)
{
    engine->PaintInit(Tool<SettingsPainterSelBrush>(), nullptr);
    const Index masks = engine->GetCurrentMaskIndex();
    engine->PaintStart(10, 10);
    engine->Paint(20, 10);
    engine->PaintStart(30, 30);
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks + 1) << "the first stroke is stored";
    // 15 lies between the two points of the first stroke, so the stored mask holds the line
    // between them and not just its ends.
    EXPECT_EQ(MaskAt(15, 10), VALUE);
    EXPECT_EQ(MaskAt(35, 30), 0) << "the new stroke is not stored yet";
    EXPECT_TRUE(engine->PaintStop(40, 30, false));
    // The start stored one mask and this stop the second. Each stroke is an undo step of its own,
    // though PaintStop was called once.
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks + 2);
    EXPECT_EQ(MaskAt(35, 30), VALUE);
}

// The colour brush stores a new picture step: one for a changed stroke, or for a forced stop.
TEST_F(PicCoreEditingStroke, AStopWithoutAPointPaintsNothingAndStoresOnlyAChangeOrWhenForced)
{
    struct Case
    {
        bool paint;
        bool force;
        bool stored;
    };
    const FramePtr original = Picture(PIX_FMT_RGB24, WIDTH, HEIGHT);
    // Painted and not forced stores a step; unpainted stores none; unpainted but forced stores one
    // all the same.
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}})
    {
        engine->PaintInit(Tool<SettingsPainterColorBrush>(), nullptr);
        engine->PaintStart(MAX_POS, MAX_POS);
        if (c.paint)
            engine->Paint(10, 30);
        const Index steps = engine->GetCurrentIndex();
        // True says that a running stroke was ended without a failure, not that something was
        // stored: the unpainted, unforced case answers true as well and leaves the index as it
        // was.
        EXPECT_TRUE(engine->PaintStop(MAX_POS, MAX_POS, c.force));
        EXPECT_EQ(engine->GetCurrentIndex(), steps + (c.stored ? 1 : 0)) << c.paint << c.force;
        const FramePtr picture = Impl().GetUndoStorage()->GetVideo(NO_INDEX);
        for (const std::uint32_t b : {0u, 1u, 2u})
            EXPECT_EQ(ByteAt(picture, 50, 30, b), ByteAt(original, 50, 30, b)) << "no point at the stop";
        // Takes the stored step back so the next case starts from the same picture.
        if (c.stored)
            engine->Undo();
    }
}

// A stop point past an edge of the picture ends the stroke at that edge: the stroke runs toward
// the nearest picture point, and a far coordinate costs no time.
TEST_F(PicCoreEditingStroke, AStopPointOffThePictureEndsTheStrokeAtItsEdge)
{
    struct Case
    {
        unsigned startX, startY, stopX, stopY;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> painted;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> clear;
    };
    // A tool passes positions left of the picture as negative numbers turned unsigned, which makes
    // them very large. The stroke still has to end at x 0 and not at the right edge.
    const unsigned left = static_cast<unsigned>(-20);
    // The stop is moved to the nearest picture point and the line runs there. In the first case
    // (10, 30) goes to (59, 7), which at x 35 is at about y 18; in the second (30, 5) goes to (7,
    // 39), which at y 22 is at about x 18. The clear points would be hit by a line that kept the
    // start's row or column, or ran to the wrong side.
    const std::vector<Case> cases{
        {10, 30, MAX_POS, 7, {{59, 7}, {35, 18}}, {{50, 30}}},
        {30, 5, 7, MAX_POS, {{7, 39}, {18, 22}}, {{30, 39}}},
        {30, 20, left, 20, {{0, 20}, {15, 20}}, {{59, 20}}},
    };
    for (const Case& c : cases)
    {
        // Every case starts on an empty mask, so no pixel painted by an earlier one can be found
        // at the points that must be clear.
        engine->PaintInit(Tool<SettingsPainterSelBrush>(), engine->CreateEmptyMask());
        engine->PaintStart(c.startX, c.startY);
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_TRUE(engine->PaintStop(c.stopX, c.stopY, false));
        const auto took = std::chrono::steady_clock::now() - begin;
        // A line walked pixel by pixel to the coordinate as given would take billions of steps, so
        // even this generous bound tells the two ways apart.
        EXPECT_LT(took, std::chrono::milliseconds(100)) << c.stopX << ", " << c.stopY;
        for (const auto& [x, y] : c.painted)
            EXPECT_EQ(MaskAt(x, y), VALUE) << "(" << x << ", " << y << ") of the stop " << c.stopX << ", " << c.stopY;
        for (const auto& [x, y] : c.clear)
            EXPECT_EQ(MaskAt(x, y), 0) << "(" << x << ", " << y << ") of the stop " << c.stopX << ", " << c.stopY;
    }
}

TEST_F(PicCoreEditingStroke, EachPaintToolSendsItsUsageEventOnce)
{
    const std::string event = IStatisticsEventHandler::NAME_OBJECT_RM_TOOL_APPLIED;
    // Two strokes on different rows, with the same tool and the same statistics texts. Both are
    // stored, but they share one key, so the second sends nothing.
    for (int stroke = 0; stroke < 2; ++stroke)
    {
        engine->PaintInit(Tool<SettingsPainterSelBrush>(event, "objectRemoval"), nullptr);
        engine->PaintStart(10, 10 + 10 * stroke);
        EXPECT_TRUE(engine->PaintStop(30, 10 + 10 * stroke, false));
    }
    auto events = statistics.Events();
    ASSERT_EQ(events.size(), 1u) << "two selection-brush strokes, one event";
    EXPECT_EQ(events[0].name, event);
    EXPECT_FALSE(events[0].once);
    EXPECT_EQ(events[0].params, (IStatisticsEventHandler::Params{{"TOOL_NAME", "BRUSH"}}));

    // An unsaved stroke and a stroke that a new start ends send nothing; the eraser has an event
    // of its own, named after the tool the stroke was started with.
    engine->PaintInit(Tool<SettingsPainterSelEraser>(event, "objectRemoval"), nullptr);
    // First a stroke ended unsaved, then one cut off by another start. The last start leaves an
    // eraser stroke running, which the stop further down ends.
    engine->PaintStart(10, 10);
    engine->PaintStopWithoutSaving(true);
    engine->PaintStart(10, 10);
    engine->PaintStart(20, 10);
    EXPECT_EQ(statistics.Events().size(), 1u);
    // The brush is set while the eraser's stroke is still running. It applies from the next start,
    // so the stop below still reports ERASER.
    engine->PaintInit(Tool<SettingsPainterSelBrush>(event, "objectRemoval"), nullptr);
    EXPECT_TRUE(engine->PaintStop(30, 10, false));
    events = statistics.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].params, (IStatisticsEventHandler::Params{{"TOOL_NAME", "ERASER"}}));

    // The same tool under another statistics text is another key; a tool the settings name
    // themselves is reported as named.
    auto named = Tool<SettingsPainterSelBrush>(event, "retouch");
    StatisticSettings withTool = named->GetStatisticSettings();
    // The painter is still the selection brush. The name in the settings goes before the painter's
    // own, and it is translated for the event: this one arrives as STAMP.
    withTool.settings["TOOL_NAME"] = "typePaintPaintClone";
    named->SetStatisticSettings(withTool);
    engine->PaintInit(named, nullptr);
    engine->PaintStart(10, 30);
    EXPECT_TRUE(engine->PaintStop(20, 30, false));
    events = statistics.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].params, (IStatisticsEventHandler::Params{{"TOOL_NAME", "STAMP"}}));

    // The effects-package tool is never reported.
    auto package = Tool<SettingsPainterSelBrush>(event, "effects");
    StatisticSettings packageStatistics = package->GetStatisticSettings();
    // The group "effects" is new, so this event isn't held back as a repeat. The tool name alone
    // keeps it from being sent.
    packageStatistics.settings["TOOL_NAME"] = "typePaintEffectsPackage";
    package->SetStatisticSettings(packageStatistics);
    engine->PaintInit(package, nullptr);
    engine->PaintStart(10, 35);
    EXPECT_TRUE(engine->PaintStop(20, 35, false));
    EXPECT_EQ(statistics.Events().size(), 3u);
    EXPECT_TRUE(handlers.throwNames.empty());
}

// A stop that fails (here the application's statistics handler) is reported under the stroke's
// event and ends the stroke all the same; the caller gets false, no exception.
TEST_F(PicCoreEditingStroke, AFailingStopIsReportedAndEndsTheStroke)
{
    class FailingStatistics final : public IStatisticsEventHandler
    {
    public:
        // Throws a standard exception and not one of Korvel's, so the stop has to cope with
        // failures of any such type from the application's handler.
        void Track(const std::string&, const Params&) override { throw std::runtime_error("statistics are down"); }
        void TrackOnce(const std::string&, const Params&) override {}
        void HandleStatisticsEvent(const std::string&, const Params&) override {}
    } failing;
    // The statistics handler is given when an engine is created, so this test needs an engine of
    // its own. The recorders leave the old one first and join the new one below, where TearDown
    // expects to find the display.
    engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&display);
    engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&handlers);
    engine->UnregisterCoreEventHandler(&handlers);
    IPhotoCore::Initializer init;
    init.temporaryDir = folder.Path();
    init.frame = Picture(PIX_FMT_RGB24, WIDTH, HEIGHT);
    init.filePath = "/pictures/holiday.jpg";
    init.statisticsHandler = &failing;
    // The counter lives in the lambda and grows with each call, giving swap1, swap2 and so on, so
    // no name comes twice from this generator.
    init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
    engine = IPhotoCore::Create(init);
    engine->RegisterCoreEventHandler(&handlers);
    engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(&handlers);
    engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(&display);
    // The brush set in SetUp belonged to the replaced engine; the new one has to be given its own.
    engine->SetBrush(Brush(3));

    const std::string event = IStatisticsEventHandler::NAME_OBJECT_RM_TOOL_APPLIED;
    auto brush = Tool<SettingsPainterSelBrush>(event, "objectRemoval");
    StatisticSettings withTool = brush->GetStatisticSettings();
    withTool.settings["TOOL_NAME"] = "typePaintSelBrush";
    brush->SetStatisticSettings(withTool);
    engine->PaintInit(brush, nullptr);
    engine->PaintStart(10, 10);
    const Index masks = engine->GetCurrentMaskIndex();
    const int redraws = handlers.plainFrameEvents.load();
    // Starts as true so that the check below can pass only if PaintStop really returned false. Had
    // it thrown, the value would still be true.
    bool stopped = true;
    EXPECT_NO_THROW(stopped = engine->PaintStop(30, 10, false));
    EXPECT_FALSE(stopped);
    // The order inside the stop shows here: the mask is stored first and the event sent
    // afterwards. False therefore doesn't mean the stroke was lost.
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks + 1) << "the stroke was stored before the event failed";
    ASSERT_EQ(handlers.throwNames.size(), 1u);
    EXPECT_EQ(handlers.throwNames[0], event);
    // The settings held typePaintSelBrush and the report says BRUSH, the same translation a usage
    // event gets.
    EXPECT_EQ(handlers.throwParams[0], (IStatisticsEventHandler::Params{{"TOOL_NAME", "BRUSH"}}))
        << "the stroke's statistic parameters, prepared for its event";
    EXPECT_EQ(handlers.plainFrameEvents.load(), redraws + 1);
    EXPECT_FALSE(engine->Paint(40, 10).frame) << "the stroke has ended";
    EXPECT_FALSE(engine->PaintStop(40, 10, false));
    EXPECT_EQ(handlers.throwNames.size(), 1u);
}

TEST_F(PicCoreEditingStroke, StoppingWithoutSavingSendsThePictureBackUnlessTold)
{
    engine->PaintInit(Tool<SettingsPainterSelBrush>(), nullptr);
    const Index masks = engine->GetCurrentMaskIndex();
    engine->PaintStart(10, 10);
    engine->Paint(40, 30);
    // Painting may itself have sent frames to the display. They are dropped so that the one
    // counted below comes from the stop.
    display.Clear();
    engine->PaintStopWithoutSaving(false);
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks) << "nothing stored";
    // No waiting is needed, since the picture is sent during the stop call itself.
    auto shown = display.Seen();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "temporary");
    ASSERT_TRUE(shown[0].frame);
    EXPECT_EQ(Pixels(shown[0].frame), Pixels(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT))) << "the picture, unpainted";

    engine->PaintStopWithoutSaving(true);
    EXPECT_EQ(display.Seen().size(), 1u) << "told to keep the display: nothing is sent";
    engine->PaintStopWithoutSaving(false);
    EXPECT_EQ(display.Seen().size(), 2u) << "without a stroke the picture is sent all the same";
    // Stopping without saving has ended the stroke, so there is nothing left that a forced stop
    // could store.
    EXPECT_FALSE(engine->PaintStop(10, 10, true));
    EXPECT_TRUE(statistics.Events().empty());
}

TEST_F(PicCoreEditingStroke, APaintersPicturesReachTheDisplayOnThePaintersThread)
{
    // The painter will hand over RGB24 pictures. With BGRA asked for as output, the format of the
    // shown frame tells whether it went through the output conversion.
    engine->SetOutputColorSpace(Proc::SettingsColorspaceConverter(std::vector<PixFmt>{PIX_FMT_BGRA}, true));
    const EffectsSettings removal(IEffectSettings::CreateEffectSettings(Proc::SettingsEffectRemoveBackground::CLASS_ID));
    // The same removal, but behind a crop. With the plain removal it shows that the position
    // matters: first in the list it makes the frame a foreground, in second place it stays a
    // temporary one.
    EffectsSettings removalSecond(CropSettings::Create(Proc::SettingsEffectCrop(0, 0, 4, 6)));
    removalSecond.effects.push_back(IEffectSettings::CreateEffectSettings(Proc::SettingsEffectRemoveBackground::CLASS_ID));
    const EffectsSettings crop(CropSettings::Create(Proc::SettingsEffectCrop(0, 0, 4, 6)));
    const EffectsSettings empty;

    engine->Paint(removal, true);
    EXPECT_TRUE(display.Seen().empty()) << "no stroke: nothing happens";

    struct Case
    {
        const EffectsSettings& effects;
        std::string kind;
    };
    for (const Case& c : {Case{removal, "foreground"}, Case{removalSecond, "temporary"}, Case{crop, "temporary"},
                          Case{empty, "temporary"}})
    {
        display.Clear();
        // The notifier is called directly here, without a painter, from a thread whose id the test
        // knows. That keeps the check apart from any painter's own timing.
        const IPhotoCorePainter::FrameNotifier notifier = Impl().PaintNotifier(c.effects);
        std::thread::id painterThread;
        std::thread painter([&] {
            painterThread = std::this_thread::get_id();
            notifier(Picture(PIX_FMT_RGB24, WIDTH, HEIGHT));
        });
        // The join comes before painterThread is read, so the id is written by then. It also means
        // the notifier has returned before the display is looked at.
        painter.join();
        const auto shown = display.WaitFor(1);
        ASSERT_EQ(shown.size(), 1u) << c.kind;
        EXPECT_EQ(shown[0].kind, c.kind);
        EXPECT_EQ(shown[0].thread, painterThread);
        ASSERT_TRUE(shown[0].frame);
        EXPECT_EQ(shown[0].frame->GetPixelFormat(), PIX_FMT_BGRA) << "through the output step";
    }
}

// The same through a real painter: the effects-package painter works out its previews on a
// worker of its own, and the display gets the removal's cut-out as the foreground and a flipped
// picture as a temporary frame from that worker.
TEST_F(PicCoreEditingStroke, AnEffectsPackagePaintersPreviewsComeFromItsWorker)
{
    const FramePtr selection = MakeFilled(PIX_FMT_GRAY8, WIDTH, HEIGHT, 0);
    // Sets x 5 to 16 and y 10 to 19, an area of 12 by 10. The bounds passed below name the same
    // area with their ends excluded: 5 to 17 and 10 to 20.
    for (std::uint32_t y = 10; y < 20; ++y)
        std::fill_n(selection->GetPlane(0).GetRow(y) + 5, 12, std::uint8_t(1));
    engine->Paint(selection, Info(Proc::CropInfo{5, 17, 10, 20}));

    struct Case
    {
        EffectsSettings package;
        std::string kind;
        std::uint32_t width;
        std::uint32_t height;
    };
    // The removal's cut-out has the size of the selected area, 12 by 10, while the flip works on
    // the whole picture and keeps 60 by 40. The sizes thus show which effect made the frame.
    const std::vector<Case> cases{
        {EffectsSettings(RemoveBackgroundSettings::Create(Proc::SettingsEffectRemoveBackground())), "foreground", 12,
         10},
        {EffectsSettings(FlipSettings::Create(Proc::SettingsEffectFlip(false, true))), "temporary", WIDTH, HEIGHT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        boost::intrusive_ptr<SettingsPainterEffectsPackageOneInput> painter(new SettingsPainterEffectsPackageOneInput);
        painter->packageName = "preview";
        engine->PaintInit(painter, nullptr);
        // This painter needs a running stroke but no position: the package given to Paint below is
        // what sets it to work.
        engine->PaintStart(MAX_POS, MAX_POS);
        // Cleared between the start and the package, so the first entry found is a preview of this
        // case's package.
        display.Clear();
        engine->Paint(c.package, false);
        const auto shown = display.WaitFor(1);
        // Ending the stroke waits for the painter's worker.
        engine->PaintStopWithoutSaving(true);
        // At least one, not exactly one: the painter may send more than one preview, and the first
        // is enough to judge by.
        ASSERT_GE(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, c.kind);
        EXPECT_NE(shown[0].thread, std::this_thread::get_id()) << "sent from the painter's worker";
        ASSERT_TRUE(shown[0].frame);
        EXPECT_EQ(shown[0].frame->GetFrameInfo().width, c.width);
        EXPECT_EQ(shown[0].frame->GetFrameInfo().height, c.height);
    }
    EXPECT_TRUE(handlers.throwNames.empty());
}

TEST_F(PicCoreEditingStroke, AFinishedMaskIsStoredAndTheMaskHistoryReset)
{
    // The mask is handed over ready made, with no stroke around it, and still becomes one step of
    // the mask history.
    const Index before = engine->GetCurrentMaskIndex();
    const FramePtr mask = MakeFilled(PIX_FMT_GRAY8, WIDTH, HEIGHT, 0);
    mask->GetPlane(0).GetRow(5)[7] = 90;
    engine->Paint(mask, Info(Proc::CropInfo{7, 8, 5, 6}));
    ASSERT_EQ(engine->GetCurrentMaskIndex(), before + 1);
    EXPECT_EQ(MaskAt(7, 5), 90);
    EXPECT_EQ(engine->GetMaskInfo().bounds, (Proc::CropInfo{7, 8, 5, 6}));
    // Resetting to the index that is already current takes nothing away. The reset to the earlier
    // index below does drop the new mask.
    engine->PaintReset(engine->GetCurrentMaskIndex());
    EXPECT_EQ(MaskAt(7, 5), 90) << "the current mask stays";
    engine->PaintReset(before);
    // There may be no mask at all at the earlier index, so the pixel is read only if one exists.
    // No mask and a mask with 0 at that pixel both count as gone back.
    EXPECT_FALSE(engine->GetMask() && MaskAt(7, 5) != 0) << "back to the mask before";
}

// The painter refers to the engine without holding it: releasing the engine mid-stroke ends the
// stroke unsaved and frees the engine, its painter and everything both held.
TEST_F(PicCoreEditingStroke, ReleasingTheEngineMidStrokeEndsTheStrokeAndFreesBoth)
{
    // TearDown leaves out its own unregistering once the engine is null, so the handlers have to
    // be taken off here while there is still an engine to take them off.
    engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&display);
    engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&handlers);
    engine->UnregisterCoreEventHandler(&handlers);
    // The tool carries an event name, so the empty event list at the end means the stroke wasn't
    // counted, not that it had nothing to send.
    engine->PaintInit(Tool<SettingsPainterSelBrush>(IStatisticsEventHandler::NAME_OBJECT_RM_TOOL_APPLIED),
                      engine->CreateEmptyMask());
    engine->PaintStart(10, 10);
    engine->Paint(40, 30);

    // The test keeps its own references to the undo storage and the brush. They stay readable
    // after the engine is gone, and their counts show who else still holds them.
    const IPhotoCoreUndo::Ptr undo = Impl().GetUndoStorage();
    const boost::intrusive_ptr<IPhotoCoreBrush> brush = engine->GetBrush();
    const Index masks = undo->GetCurrentMaskIndex();
    // Releases the fixture's reference in the middle of the stroke. If the painter held the engine
    // in turn, the two would keep each other alive and the counts below would stay above 1.
    engine.reset();
    EXPECT_EQ(undo->GetRefCount(), 1) << "the engine and its painter have let go of the undo storage";
    EXPECT_EQ(brush->GetRefCount(), 1);
    EXPECT_EQ(undo->GetCurrentMaskIndex(), masks) << "the stroke was not saved";
    EXPECT_TRUE(statistics.Events().empty());
}
