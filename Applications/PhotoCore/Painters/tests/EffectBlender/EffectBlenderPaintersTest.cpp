// The effect blenders on an engine: the alloy of a package blended in through the painted mask,
// the previews of the worker, the undo entries of a stroke, effects changed before the first
// painted pixel, and the worker's end.

#include "EffectPaintersTestSupport.h"

#include <Korvel/PhotoCore/Painters/PhotoCorePainterEffectBlender.h>

namespace EffectPaintersTest
{
namespace
{
// Painter is the settings class of either the brush or the eraser. Left without effects the
// package is empty, and a test can then change it in the middle of a stroke.
template <class Painter>
boost::intrusive_ptr<Painter> BlenderSettings(std::vector<IEffectSettings::Ptr> effects = {})
{
    boost::intrusive_ptr<Painter> settings(new Painter);
    settings->SetCurrentTool(IToolsId::EFFECTS);
    settings->core.effects.package.name = "Glow";
    settings->core.effects.package.presetName = "Soft";
    settings->core.effects.effects = std::move(effects);
    return settings;
}

// An RGB24 picture whose bytes stay below 200, so that adding 40 never wraps.
FramePtr Photo()
{
    // The largest byte is 39 * 3 + 29 * 2 + 2 * 10 = 195, so one addition of 40 gives at most 235.
    return MakeFrame(PIX_FMT_RGB24, 40, 30, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        return static_cast<std::uint8_t>(x * 3 + y * 2 + b * 10);
    });
}

// Byte b of pixel (x, y) in a copy of plane 0 of a 40-pixel-wide RGB24 picture.
std::uint8_t At(const std::vector<std::uint8_t>& pixels, std::uint32_t x, std::uint32_t y, std::uint32_t b = 0)
{
    // Rows follow each other without padding: pixel (11, 8) starts at byte (8 * 40 + 11) * 3 =
    // 993.
    return pixels[(y * 40 + x) * 3 + b];
}
}

class EffectBlender : public EffectPainterFixture
{
};

TEST_F(EffectBlender, AFirstStrokeStoresThreeEntriesInOneStepAndALaterStrokeTwo)
{
    const FramePtr picture = Photo();
    OpenPicture(picture);
    const std::vector<std::uint8_t> original = Pixels(picture);
    engine->SetBrush(Brush(7));
    engine->PaintInit(BlenderSettings<SettingsPainterEffectBlenderWithBrush>(), nullptr);
    // Later indexes are given relative to this one: start + 1 is the full-effect frame and start +
    // 2 the blended result.
    const Index start = engine->GetCurrentIndex();

    ASSERT_TRUE(engine->PaintStart(8, 8).frame);
    engine->Paint(14, 8);
    engine->Paint(Package({new AddFortySettings}), false);
    // Waiting for the preview makes sure that the worker has computed the alloy before the stroke
    // stops. The run count of 1 below then means that the save used that alloy and made no second
    // one.
    display.WaitFor(1);
    ASSERT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));
    EXPECT_EQ(AddForty::runs, 1) << "one alloy for the package";

    ASSERT_EQ(engine->GetCurrentIndex(), start + 2) << "the full-effect step and the result step";
    EXPECT_EQ(Pixels(Undo()->GetVideo(start + 1)), Mapped(picture, [](int v) { return v + 40; }));
    const SettingsCore& stored = Undo()->GetSettings(NO_INDEX);
    // These two indexes tie the result to its sources: the picture the package started from and
    // the frame with the effect applied everywhere. The second stroke below depends on both.
    EXPECT_EQ(stored.effects.package.packageIndex, start);
    EXPECT_EQ(stored.effects.package.effectIndex, start + 1);
    const std::vector<std::uint8_t> first = Pixels(Undo()->GetVideo(NO_INDEX));
    // The stroke runs from x = 8 to 14 in row 8, so (11, 8) lies in its middle, while (30, 25) is
    // far beyond the brush.
    EXPECT_EQ(At(first, 11, 8), At(original, 11, 8) + 40);
    EXPECT_EQ(At(first, 30, 25), At(original, 30, 25));
    ASSERT_TRUE(engine->GetMask());
    EXPECT_EQ(ByteAt(engine->GetMask(), 11, 8), 255) << "the mask is stored with the result";

    engine->Undo();
    EXPECT_EQ(engine->GetCurrentIndex(), start) << "one undo takes the whole stroke";
    EXPECT_EQ(Pixels(engine->GetVideo()), original);
    engine->Redo();
    ASSERT_EQ(engine->GetCurrentIndex(), start + 2);

    // The engine's painter settings followed the package: the next stroke finds the stored
    // full-effect frame and blends against the picture the package started from.
    ASSERT_TRUE(engine->PaintStart(8, 22).frame);
    engine->Paint(14, 22);
    ASSERT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));
    EXPECT_EQ(AddForty::runs, 1) << "no new alloy";
    ASSERT_EQ(engine->GetCurrentIndex(), start + 3) << "only the result step";
    const std::vector<std::uint8_t> second = Pixels(Undo()->GetVideo(NO_INDEX));
    // Blending over the first result would give 80 here. The value stays at 40 because the stored
    // full-effect frame is blended with the starting picture again, through a mask that now holds
    // both strokes.
    EXPECT_EQ(At(second, 11, 8), At(original, 11, 8) + 40) << "not applied twice";
    EXPECT_EQ(At(second, 11, 22), At(original, 11, 22) + 40);
    EXPECT_EQ(At(second, 30, 25), At(original, 30, 25));

    engine->Undo();
    EXPECT_EQ(engine->GetCurrentIndex(), start + 2);
    EXPECT_EQ(Pixels(engine->GetVideo()), first);

    // The eraser lowers the mask where it goes: the picture shows through again.
    engine->Redo();
    // No mask is passed, yet the second stroke's area keeps its effect below, so the eraser works
    // on the mask already stored. The run count also stays at 1, although these settings are new
    // and list the effect themselves.
    engine->PaintInit(BlenderSettings<SettingsPainterEffectBlenderWithErase>({new AddFortySettings}), nullptr);
    // A single stamp of 7 pixels around (11, 8) erases there and does not reach row 22.
    engine->PaintStart(11, 8);
    ASSERT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));
    EXPECT_EQ(AddForty::runs, 1);
    ASSERT_EQ(engine->GetCurrentIndex(), start + 4);
    const std::vector<std::uint8_t> erased = Pixels(Undo()->GetVideo(NO_INDEX));
    EXPECT_EQ(At(erased, 11, 8), At(original, 11, 8));
    EXPECT_EQ(At(erased, 11, 22), At(original, 11, 22) + 40);
    EXPECT_TRUE(handlers.throwNames.empty());
}

TEST_F(EffectBlender, PreviewsComeFromTheWorkerAndAStrengthChangeOnlyBlendsAgain)
{
    const FramePtr picture = Photo();
    OpenPicture(picture);
    const std::vector<std::uint8_t> original = Pixels(picture);
    engine->SetBrush(Brush(7));
    engine->PaintInit(BlenderSettings<SettingsPainterEffectBlenderWithBrush>(), nullptr);
    engine->PaintStart(20, 15);
    EXPECT_EQ(AddForty::runs, 0) << "an empty package: the alloy is the picture";

    // The package changes while the stroke is open. The mask already has the stamp at (20, 15), so
    // there is something to preview.
    engine->Paint(Package({new AddFortySettings}), false);
    const auto full = display.WaitFor(1);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(At(full[0].pixels, 20, 15), At(original, 20, 15) + 40);
    EXPECT_EQ(AddForty::runs, 1);

    // The second argument of Package ends up as blendSource, checked at the end: 0 shows the alloy
    // in full and a higher value lets more of the picture through.
    engine->Paint(Package({new AddFortySettings}, 128), false);
    const auto half = display.WaitFor(2);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(AddForty::runs, 1) << "a strength change makes no new alloy";
    // Opacity 255 - 128 of the alloy.
    EXPECT_NEAR(At(half[1].pixels, 20, 15), At(original, 20, 15) + 40 * 127 / 255.0, 1.0);
    EXPECT_EQ(At(half[1].pixels, 2, 2), At(original, 2, 2)) << "outside the mask";

    engine->Paint(Package({new AddFortySettings}, 128), false);
    ASSERT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));
    const auto pictures = display.Pictures();
    // The stop comes before this count, so a request still waiting for the worker would have shown
    // up as a third picture.
    ASSERT_EQ(pictures.size(), 2u) << "the same package again asks for nothing";
    for (const auto& shown : pictures)
    {
        EXPECT_NE(shown.thread, std::this_thread::get_id()) << "previews come from the worker";
        EXPECT_FALSE(shown.foreground);
    }
    EXPECT_EQ(pictures.back().pixels, Pixels(Undo()->GetVideo(NO_INDEX))) << "the last preview is what is stored";
    EXPECT_EQ(Undo()->GetSettings(NO_INDEX).effects.package.blendSource, 128);
    // The result is the current entry and the full-effect frame the one right before it.
    EXPECT_EQ(Undo()->GetSettings(NO_INDEX).effects.package.effectIndex, engine->GetCurrentIndex() - 1);
}

// Started without a point the stroke only changes the package: with no mask there is nothing to
// preview; over a given mask the alloy is computed on the worker.
TEST_F(EffectBlender, AStrokeWithoutAPointOnlyPreviewsOverAMask)
{
    const FramePtr picture = Photo();
    OpenPicture(picture);
    engine->SetBrush(Brush(7));
    engine->PaintInit(BlenderSettings<SettingsPainterEffectBlenderWithBrush>(), nullptr);
    EXPECT_FALSE(engine->PaintStart(NO_POINT, NO_POINT).frame);
    // The choice made at the start holds for the whole stroke: a later point inside the picture
    // does not begin a mask.
    EXPECT_FALSE(engine->Paint(5, 5).frame) << "started without a point: the mask stays";
    engine->Paint(Package({new AddFortySettings}), false);
    // Having nothing to store counts as success, so the stop returns true although the index stays
    // at 0.
    EXPECT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));
    EXPECT_EQ(engine->GetCurrentIndex(), 0u) << "nothing painted, nothing stored";
    EXPECT_TRUE(display.Pictures().empty());
    EXPECT_EQ(AddForty::runs, 0);

    const FramePtr left = MakeFrame(PIX_FMT_GRAY8, 40, 30, [](std::uint32_t x, std::uint32_t, std::uint32_t) {
        return static_cast<std::uint8_t>(x < 20 ? 255 : 0);
    });
    // The given mask selects the left half, columns 0 to 19, so the stroke has an area to blend
    // without painting one.
    engine->PaintInit(BlenderSettings<SettingsPainterEffectBlenderWithBrush>(), left);
    engine->PaintStart(NO_POINT, NO_POINT);
    // Starting over a mask with an empty package runs no effect; the package set next does.
    EXPECT_EQ(AddForty::runs, 0);
    engine->Paint(Package({new AddFortySettings}), false);
    const auto shown = display.WaitFor(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(AddForty::runs, 1);
    EXPECT_NE(shown[0].thread, std::this_thread::get_id());
    const std::vector<std::uint8_t> original = Pixels(picture);
    EXPECT_EQ(At(shown[0].pixels, 5, 5), At(original, 5, 5) + 40);
    EXPECT_EQ(At(shown[0].pixels, 30, 5), At(original, 30, 5));
    // The stroke ends without a save, as this test is about previews alone.
    engine->PaintStopWithoutSaving(true);
}

TEST_F(EffectBlender, EffectsChangedBeforeTheFirstPaintedPixelAreTheOnesStored)
{
    const FramePtr picture = Photo();
    OpenPicture(picture);
    const std::vector<std::uint8_t> original = Pixels(picture);
    engine->SetBrush(Brush(7));
    engine->PaintInit(BlenderSettings<SettingsPainterEffectBlenderWithBrush>({new AddFortySettings}), nullptr);
    // Started where the brush misses the picture: the mask is still empty when the effects change.
    engine->PaintStart(unsigned(-20), unsigned(-20));
    // The package is replaced while the mask is still empty. No alloy of the first effect may
    // survive this, or the stored pixels would be 40 higher and not 10.
    engine->Paint(Package({new AddTenSettings}), false);
    EXPECT_TRUE(display.Pictures().empty()) << "nothing painted yet, nothing to preview";
    // The segment comes from (-20, -20) and enters the picture near its top left corner, so this
    // is the first move that paints. It ends at (11, 8), well short of (30, 25), which must stay
    // as it was.
    engine->Paint(11, 8);
    ASSERT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));

    const std::vector<std::uint8_t> stored = Pixels(Undo()->GetVideo(NO_INDEX));
    EXPECT_EQ(At(stored, 11, 8), At(original, 11, 8) + 10) << "the new effects, not the first ones";
    EXPECT_EQ(At(stored, 30, 25), At(original, 30, 25));
    // The stop served the worker's last request: the stroke showed what it stored.
    const auto shown = display.Pictures();
    ASSERT_EQ(shown.size(), 1u) << "the first painted pixels preview the changed effects";
    // Preview and stored result are compared byte for byte, so both must come from the same alloy
    // and the same mask.
    EXPECT_EQ(shown[0].pixels, stored);
}

TEST_F(EffectBlender, DestroyingThePainterMidPreviewWaitsForTheWorker)
{
    OpenPicture(Photo());
    engine->SetBrush(Brush(7));
    engine->PaintInit(BlenderSettings<SettingsPainterEffectBlenderWithBrush>(), nullptr);
    engine->PaintStart(20, 15);
    engine->Paint(Package({new GateSettings}), false);
    // The wait has a limit, so a worker that does not start fails the test and does not hang it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Gate::started && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(Gate::started);

    // The gate opens about 100 ms later from another thread, because this one is about to block in
    // PaintStopWithoutSaving while the worker is held inside the effect.
    std::thread opener([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Gate::open = true;
    });
    engine->PaintStopWithoutSaving(true);
    // If the call returned without waiting for the worker, the effect would still be held at the
    // gate and this flag would be false.
    EXPECT_TRUE(Gate::finished) << "the painter went before its worker ended";
    EXPECT_EQ(display.Pictures().size(), 1u) << "the preview under way was delivered";
    // A std::thread that is still joinable when destroyed ends the program. The checks between its
    // start and this join are therefore EXPECT, which goes on after a failure, and not ASSERT,
    // which would return past the join.
    opener.join();
    EXPECT_EQ(engine->GetCurrentIndex(), 0u);
}

TEST_F(EffectBlender, AfterAStoppedRunTheAlloyStillHasTheEffect)
{
    const FramePtr picture = Photo();
    OpenPicture(picture);
    // These flags are static and may keep values from an earlier test, so they are reset before
    // the run starts. Nothing here sets release to true: the run is to be ended by Stop.
    Slow::started = false;
    Slow::release = false;
    engine->ApplyEffect(Step({IEffectSettings::Ptr(new TestEffectSettings<703, 0>)}, false), {});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Slow::started && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Stop is called once the effect is known to be running, so it interrupts a run under way and
    // not one still waiting to begin.
    controller->Stop();
    ASSERT_EQ(controller->Completions(1), std::vector<int>{3});

    engine->SetBrush(Brush(7));
    engine->PaintInit(BlenderSettings<SettingsPainterEffectBlenderWithBrush>({new AddFortySettings}), nullptr);
    engine->PaintStart(20, 15);
    ASSERT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));
    // Index 1 is the full-effect frame and directly follows the picture at 0, so the stopped run
    // left no entry behind. Every pixel must be 40 higher: a stop request still in force would
    // have cut the alloy short.
    EXPECT_EQ(Pixels(Undo()->GetVideo(1)), Mapped(picture, [](int v) { return v + 40; }));
}

// A package that shrinks the picture: the alloy no longer fits it, so the blend of the result
// fails after the full-effect frame was added, and the save must leave nothing behind.
TEST_F(EffectBlender, AFailedSaveStoresNothing)
{
    const FramePtr picture = Photo();
    OpenPicture(picture);
    engine->SetBrush(Brush(7));
    // The mask is 255 everywhere, so the stroke has something to save although it starts without a
    // point and paints nothing.
    engine->PaintInit(BlenderSettings<SettingsPainterEffectBlenderWithBrush>({new QuarterSettings}),
                      MakeFilled(PIX_FMT_GRAY8, 40, 30, 255));
    engine->PaintStart(NO_POINT, NO_POINT);
    // Read after the start, so the comparison below covers what the failed stop does to the masks
    // and nothing earlier.
    const Index masks = engine->GetCurrentMaskIndex();
    EXPECT_FALSE(engine->PaintStop(NO_POINT, NO_POINT, true));
    EXPECT_EQ(engine->GetCurrentIndex(), 0u);
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks);
    EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(picture)) << "the full-effect frame became the picture";
    // The index alone would not show an entry left behind in the history; undo must be unavailable
    // too.
    EXPECT_FALSE(engine->IsUndoEnabled());
    EXPECT_EQ(handlers.throwNames.size(), 1u) << "the failure is reported";
}

// The worker swaps the alloy and reads the mask while the stroke goes on painting on the engine's
// thread (a data race without the painter's frame lock, which ThreadSanitizer reports).
TEST_F(EffectBlender, PaintingWhileTheWorkerPreviewsKeepsEveryPreviewWhole)
{
    const FramePtr picture = Photo();
    OpenPicture(picture);
    const std::vector<std::uint8_t> original = Pixels(picture);
    engine->SetBrush(Brush(5));
    engine->PaintInit(BlenderSettings<SettingsPainterEffectBlenderWithBrush>(), nullptr);
    engine->PaintStart(2, 2);
    for (unsigned i = 0; i < 30; ++i)
    {
        // The strength alternates between 1 and 0, so this call differs from the previous pass and
        // keeps the worker busy with new blends.
        engine->Paint(Package({new AddFortySettings}, i % 2 ? 0 : 1), false);
        // At i = 0 the point is (2, 2), where the stroke started, so that move may return no
        // frame. Every later point reaches pixels not painted before.
        EXPECT_TRUE(engine->Paint(2 + i, 2 + (i % 20)).frame || i == 0);
        // One or two additions of 40, depending on i, make the worker swap alloys while the mask
        // is growing.
        engine->Paint(Package(i % 3 ? std::vector<IEffectSettings::Ptr>{new AddFortySettings, new AddFortySettings}
                                    : std::vector<IEffectSettings::Ptr>{new AddFortySettings}),
                      false);
        // Reads the picture on the engine's thread while the worker may be blending, which adds
        // one more chance for the two to meet.
        engine->GetVideo();
    }
    ASSERT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));
    const auto pictures = display.Pictures();
    ASSERT_FALSE(pictures.empty());
    for (const auto& shown : pictures)
        for (std::size_t i = 0; i < original.size(); ++i)
        {
            // A whole preview raises a byte by 0 outside the mask, up to 40 with one effect and up
            // to 80 with two. Around the path the picture's bytes stay near 145 or below, so even
            // 80 more fits in a byte, and a value outside these bounds means a mixed or damaged
            // frame.
            const int difference = int(shown.pixels[i]) - int(original[i]);
            ASSERT_TRUE(difference >= 0 && difference <= 80) << "byte " << i << " off by " << difference;
        }
    EXPECT_EQ(pictures.back().pixels, Pixels(Undo()->GetVideo(NO_INDEX)));
}
}

namespace EffectPaintersTest
{
// Painting only over fully transparent pixels stores nothing; the effect brush does not even
// apply its package (the blender's previews still run: its mask is not empty).
TEST_F(EffectBlender, PaintingOnlyOverTransparentPixelsStoresNothing)
{
    const std::vector<ISettingsPainter::Ptr> painters{
        BlenderSettings<SettingsPainterEffectBlenderWithBrush>({new AddFortySettings}),
        ISettingsPainter::Ptr(new SettingsPainterEffectBrush)};
    for (const ISettingsPainter::Ptr& settings : painters)
    {
        SCOPED_TRACE(settings->GetClassId());
        // The test framework sets the fixture up once for the whole test, so it is renewed by hand
        // to give each painter a fresh engine and empty lists of pictures and failures. The
        // framework's own TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        // BGRA, transparent on the left half.
        OpenPicture(MakeFrame(PIX_FMT_BGRA, 40, 30, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
            return static_cast<std::uint8_t>(b == 3 ? (x < 20 ? 0 : 255) : x + y + b);
        }));
        engine->SetBrush(Brush(5));
        engine->PaintInit(settings, nullptr);
        // The stroke runs from x = 5 to 10 with a brush of 5, so it reaches about column 12 and
        // stays inside the transparent columns 0 to 19.
        engine->PaintStart(5, 15);
        engine->Paint(10, 15);
        engine->Paint(Package({new AddFortySettings}, 1), false);
        EXPECT_TRUE(engine->PaintStop(NO_POINT, NO_POINT, false));
        EXPECT_EQ(engine->GetCurrentIndex(), 0u);
        // Pictures are checked for the effect brush alone, since the blender does send previews
        // here.
        if (settings->GetClassId() == SettingsPainterEffectBrush::CLASS_ID)
        {
            EXPECT_TRUE(display.Pictures().empty());
        }
        EXPECT_TRUE(handlers.throwNames.empty());
    }
}
}
