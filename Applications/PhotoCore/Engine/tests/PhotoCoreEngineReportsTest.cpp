// What the engine reports besides pictures: usage events of editing steps, the parameters of
// error reports, the debug input and the tool stamped on stored shapes.

#include "EngineTestSupport.h"

#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

using namespace EngineTest;

namespace
{
using AddSettings = TestEffectSettings<201, 0>;
using StoppableSettings = TestEffectSettings<202, 0>;
using FailSettings = TestEffectSettings<203, 0>;

class PicCoreEngineReports : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A static local is initialised once per process, so the effects are registered by the
        // first test only and later tests rely on that registration. The number in each CLASS_ID
        // has to match the one in the settings types above, since it ties a step to its effect.
        static const bool registered = [] {
            Registry().RegisterOneInputVideoEffect(TestProcSettings<201>::CLASS_ID, "ADD",
                                                   &OneInputTestEffect<AddToBytes<1>>::Create, 0);
            Registry().RegisterOneInputVideoEffect(TestProcSettings<202>::CLASS_ID, "STOPPABLE",
                                                   &SlowEffect::Create, 0);
            Registry().RegisterOneInputVideoEffect(TestProcSettings<203>::CLASS_ID, "FAIL",
                                                   &OneInputTestEffect<Fail>::Create, 0);
            return true;
        }();
        (void)registered;
        // These flags are shared by all tests. A `started` left true would let a test go past its
        // wait before its own effect runs.
        Slow::started = false;
        Slow::release = false;
    }

    // Works on a copy of the step. The name becomes the root of the event's name, and `once` comes
    // back as the event's own `once`.
    static SettingsCore Named(SettingsCore step, const std::string& name, bool once = false)
    {
        step.effects.statisticSettings.name = name;
        step.effects.statisticSettings.flag = once;
        return step;
    }
};
}

TEST_F(PicCoreEngineReports, AStepReportsItsUsageEventAppliedOrCanceled)
{
    // Three steps are applied and two events expected: one applied, none for the unnamed step, one
    // canceled.
    Open();
    SettingsCore step = Named(Step({new AddSettings, new AddSettings}), "MY$ADD", true);
    step.effects.statisticSettings.settings["LEVEL"] = "3";
    engine->ApplyEffect(step, {});

    engine->ApplyEffect(Named(Step({new AddSettings}), ""), {});

    engine->ApplyEffect(Named(Step({new StoppableSettings}, false), "SLOW"), {});
    // Stopping before the effect has begun would not test cancelling a running one. The wait also
    // needs `ApplyEffect` to return while the effect is still at work.
    while (!Slow::started)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    controller->Stop();
    // One completion for each of the three steps; the events are read only after this.
    controller->Completions(3);

    const auto events = statistics.Events();
    ASSERT_EQ(events.size(), 2u) << "a step without an event name reports nothing";
    // The "$" of "MY$ADD" does not appear in the reported name, and the outcome is added as a
    // suffix.
    EXPECT_EQ(events[0].name, "MYADD_APPLIED");
    EXPECT_TRUE(events[0].once);
    // An effect used twice is listed twice, and the step's own LEVEL stands beside the list.
    EXPECT_EQ(events[0].params, (IStatisticsEventHandler::Params{{"EFFECTS", "BLOCKS_TEST_201_S,BLOCKS_TEST_201_S"},
                                                                 {"LEVEL", "3"}}));
    EXPECT_EQ(events[1].name, "SLOW_CANCELED");
    EXPECT_FALSE(events[1].once);
}

TEST_F(PicCoreEngineReports, AStepsEventCarriesItsEffectsSettingsAndItsOwnParametersAsPreparedForReports)
{
    // The crop keeps 4 of the 8 columns and all 6 rows, which gives the Width and Height expected
    // below.
    Open(Picture(PIX_FMT_RGB24, 8, 6));
    // The step's own parameters go through the entry of its event: resize units by their words.
    SettingsCore step = Named(Step({CropSettings::Create(Proc::SettingsEffectCrop(0, 0, 4, 6))}),
                              IStatisticsEventHandler::NAME_RESIZE);
    step.effects.statisticSettings.settings[IStatisticsEventHandler::KEY_RESIZE_UNITS] = "2";
    engine->ApplyEffect(step, {});
    controller->Completions(1);

    const auto events = statistics.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, IStatisticsEventHandler::NAME_RESIZE + IStatisticsEventHandler::SUFFIX_APPLIED);
    // The crop's settings, without the technical keys, beside the effect list and the prepared units.
    EXPECT_EQ(events[0].params,
              (IStatisticsEventHandler::Params{{"EFFECTS", "EFFECT_CROP_S"},
                                               {"X", "0"},
                                               {"Y", "0"},
                                               {"Width", "4"},
                                               {"Height", "6"},
                                               {IStatisticsEventHandler::KEY_RESIZE_UNITS,
                                                IStatisticsEventHandler::VAL_RESIZE_UNITS_CM}}));
}

TEST_F(PicCoreEngineReports, AFailedStepCarriesTheProgramErrorParameters)
{
    Open(Picture(PIX_FMT_RGB24, 8, 6));
    // Width and height are those of the opened 8 x 6 picture, and the parameters can be asked for
    // before anything has failed.
    const auto expected = IStatisticsEventHandler::Params{{"FILE_NAME", "/pictures/holiday.jpg"}, {"WIDTH", "8"}, {"HEIGHT", "6"}};
    EXPECT_EQ(engine->GetTrackerEngine().GetProgramErrorParams(), expected);

    engine->ApplyEffect(Named(Step({new FailSettings}), "BROKEN"), {});

    // Checked directly after `ApplyEffect`, so the failure has to be reported before that call
    // returns.
    ASSERT_EQ(handlers.throwParams.size(), 1u);
    auto withEffects = expected;
    // The report of a failed step is the general set with the step's effect list added.
    withEffects["EFFECTS"] = "BLOCKS_TEST_203_S";
    EXPECT_EQ(handlers.throwParams[0], withEffects);
}

TEST_F(PicCoreEngineReports, TheDebugSliderChoosesTheMaskThatAClickResets)
{
    Open();
    IDebug& debug = engine->GetDebug();
    // The slider's value is kept as it is, negative ones included; it is only put to use as a mask
    // number by the click.
    debug.SliderValueChange(-7, "slider");
    EXPECT_EQ(debug.GetDebugInfo(), -7);
    debug.SliderValueChange(5, "slider");
    EXPECT_EQ(debug.GetDebugInfo(), 5);

    debug.ButtonClick("button");  // there is no mask 5
    ASSERT_EQ(handlers.throwNames, std::vector<std::string>{""});

    // Mask 0 exists, so this click succeeds. The list of errors keeps the earlier entry, and a
    // size still at 1 means that nothing was added.
    debug.SliderValueChange(0, "slider");
    debug.ButtonClick("button");
    EXPECT_EQ(handlers.throwNames.size(), 1u);
}

TEST_F(PicCoreEngineReports, AStoredShapeCarriesTheEnginesToolAndTheCallersShapeStaysAsItWas)
{
    Open();
    // The engine's tool differs from the shape's on purpose, so the checks can tell which of the
    // two was stored.
    engine->SetCurrentTool(IToolsId::SHAPE_ARROW);
    RectangleInfo rectangle(IToolsId::SHAPE_FRAME);
    rectangle.SetCurrentTool(IToolsId::SHAPE_FRAME);
    const ShapeInfo shape(rectangle);

    engine->SetShape(shape, nullptr);
    // The same shape goes in by both routes. `SetShapes` adds to what is stored, hence two items
    // below.
    engine->SetShapes({shape});

    const auto stored = engine->GetShapeItems(ShapeType(2047));
    ASSERT_EQ(stored.size(), 2u);
    for (const ShapeInfo& item : stored)
        EXPECT_EQ(item.GetImpl().GetCurrentToolID(), IToolsId::SHAPE_ARROW);
    // The tool is stamped on the engine's copy, so the caller's shape keeps SHAPE_FRAME.
    EXPECT_EQ(shape.GetImpl().GetCurrentToolID(), IToolsId::SHAPE_FRAME);
}
