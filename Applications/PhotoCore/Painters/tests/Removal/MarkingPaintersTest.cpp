// The object and background marks of background removal and their eraser: when a stroke is only
// stored, when the engine segments the picture from the marks, what the user gets back by undo,
// and what happens to a stroke while a segmentation still runs.

#include "RemovalTestSupport.h"

#include <Korvel/Index.h>

#include <array>
#include <chrono>
#include <future>

namespace RemovalTest
{
namespace
{
const Disc OBJECT_DISC{640, 480, 300};
// A stroke across the disc's middle, and one along the picture's top left.
const std::vector<std::pair<unsigned, unsigned>> OBJECT_STROKE{{480, 480}, {800, 480}};
const std::vector<std::pair<unsigned, unsigned>> BACKGROUND_STROKE{{40, 40}, {300, 40}, {40, 300}};
}

TEST_F(RemovalFixture, BackgroundRemovalAsAUserDoesIt)
{
    OpenPicture(DiscPicture(1280, 960, OBJECT_DISC));
    UseBrush(15, OBJECT);
    const Index start = Undo()->GetCurrentMaskIndex();

    // The object stroke alone is stored as it is.
    Stroke(Object(), OBJECT_STROKE);
    EXPECT_EQ(LastOutcome(), Outcome::Stored);
    ASSERT_EQ(Undo()->GetCurrentMaskIndex(), start + 1);
    const auto marks = Pixels(Undo()->GetMask(NO_INDEX));
    EXPECT_EQ(ByteAt(Undo()->GetMask(NO_INDEX), 640, 480), OBJECT);
    EXPECT_EQ(Undo()->GetMaskPixelCount({FOUND}), 0u);

    // The background stroke segments the picture on the engine's worker (1280 x 960 runs in the
    // background): the found area with the marks is the object.
    UseBrush(15, BACKGROUND);
    Stroke(Background(), BACKGROUND_STROKE);
    EXPECT_EQ(LastOutcome(), Outcome::Segmenting);
    ASSERT_EQ(gate->Completions(1), 1u);
    const FramePtr segmented = Undo()->GetMask(NO_INDEX);
    EXPECT_GE(ObjectIoU(segmented, OBJECT_DISC), 0.95);
    EXPECT_EQ(ByteAt(segmented, 40, 40), BACKGROUND) << "the marks are kept";
    EXPECT_EQ(ByteAt(segmented, 640, 480), OBJECT);
    EXPECT_GT(gate->maxima.load(), 0) << "a background run reports its progress";
    const auto found = Pixels(segmented);

    // Undo goes back a stroke at a time.
    engine->Undo();
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), marks);
    engine->Undo();
    EXPECT_EQ(Undo()->GetCurrentMaskIndex(), start);
    engine->Redo();
    engine->Redo();
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), found);

    // The eraser of the object index takes background marks away, and the picture is segmented again.
    UseBrush(31, OBJECT);
    Stroke(Eraser(), {{40, 40}, {120, 40}});
    EXPECT_EQ(LastOutcome(), Outcome::Segmenting);
    ASSERT_EQ(gate->Completions(2), 2u);
    const FramePtr again = Undo()->GetMask(NO_INDEX);
    EXPECT_EQ(ByteAt(again, 60, 40), 0);
    EXPECT_EQ(ByteAt(again, 200, 40), BACKGROUND);
    EXPECT_GE(ObjectIoU(again, OBJECT_DISC), 0.95);
    engine->Undo();
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), found);
}

TEST_F(RemovalFixture, UpToOneMegapixelTheSegmentationIsWaitedForBeyondItRunsInTheBackground)
{
    struct Case
    {
        std::uint32_t width;
        bool waited;
    };
    for (const Case& c : {Case{1024, true}, Case{1025, false}})
    {
        const Disc disc{int(c.width / 2), 512, 300};
        OpenPicture(DiscPicture(c.width, 1024, disc));
        UseBrush(15, OBJECT);
        Stroke(Object(), {{400, 512}, {600, 512}});
        UseBrush(15, BACKGROUND);
        const Index before = Undo()->GetCurrentMaskIndex();
        gate->Close();
        if (c.waited)
        {
            // Held at its start, a waited run would hold the stroke's end too: let it through.
            gate->Open();
            Stroke(Background(), {{30, 30}, {200, 30}});
            EXPECT_EQ(gate->Completions(0), 1u) << "the run ended before the stroke did";
            EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before + 1);
            EXPECT_EQ(gate->maxima.load(), 0) << "a waited run reports no progress";
        }
        else
        {
            Stroke(Background(), {{30, 30}, {200, 30}});
            ASSERT_TRUE(gate->WaitHeld());
            EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before) << "the stroke ended while the run waits";
            gate->Open();
            ASSERT_EQ(gate->Completions(1), 1u);
            EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before + 1);
            EXPECT_GT(gate->maxima.load(), 0);
        }
        EXPECT_EQ(LastOutcome(), Outcome::Segmenting) << c.width;
        EXPECT_GE(ObjectIoU(Undo()->GetMask(NO_INDEX), disc), 0.95) << c.width;
        painter.reset();
        engine.reset();
        gate = new GatedController;
    }
}

TEST(RemovalPictureSize, OnlyPicturesOfAtMostOneMegapixelAreSegmentedWhileTheCallerWaits)
{
    using Removal = Painters::PhotoCorePainterCommonRemoveBackground;
    const struct
    {
        std::uint32_t width, height;
        bool waited;
    } cases[] = {{1024, 1024, true}, {1025, 1024, false}, {65536, 65536, false}, {65536, 65537, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Removal::WaitsForSegmentation(Conf::FrameInfo{c.width, c.height, 1, 1}), c.waited)
            << c.width << " x " << c.height;
}

TEST_F(RemovalFixture, AStrokeWhileASegmentationRunsKeepsItsMarksInAnUndoEntryOfItsOwn)
{
    const Disc disc{640, 480, 300};
    OpenPicture(DiscPicture(1280, 960, disc));
    UseBrush(15, OBJECT);
    Stroke(Object(), OBJECT_STROKE);
    const auto objectMarks = Pixels(Undo()->GetMask(NO_INDEX));
    UseBrush(15, BACKGROUND);
    gate->Close();
    Stroke(Background(), BACKGROUND_STROKE);
    ASSERT_TRUE(gate->WaitHeld());
    ASSERT_EQ(LastOutcome(), Outcome::Segmenting);
    const Index before = Undo()->GetCurrentMaskIndex();

    // The engine refuses the next segmentation while its worker holds the undo entry of the
    // running one: the stroke's end waits for that run to end.
    Start(Background());
    painter->PaintXY(1200, 900);
    painter->PaintXY(1200, 700);
    auto saved = std::async(std::launch::async, [&] { painter->Save(false); });
    EXPECT_EQ(saved.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before) << "nothing is stored into the running step";
    gate->Open();
    ASSERT_EQ(saved.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    saved.get();
    EXPECT_EQ(LastOutcome(), Outcome::Refused);
    ASSERT_EQ(gate->Completions(1), 1u);

    // The marks lie over the segmentation, one undo entry each.
    ASSERT_EQ(Undo()->GetCurrentMaskIndex(), before + 2);
    const FramePtr marked = Undo()->GetMask(NO_INDEX);
    EXPECT_EQ(ByteAt(marked, 1200, 800), BACKGROUND);
    EXPECT_EQ(ByteAt(marked, 40, 40), BACKGROUND);
    EXPECT_GE(ObjectIoU(marked, disc), 0.95);
    engine->Undo();
    const FramePtr segmented = Undo()->GetMask(NO_INDEX);
    EXPECT_EQ(ByteAt(segmented, 1200, 800), 0) << "the refused stroke's marks are undone alone";
    EXPECT_GE(ObjectIoU(segmented, disc), 0.95);
    engine->Undo();
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), objectMarks);
}

TEST(MarkingChanges, OnlyWhatTheStrokeChangedIsLaidOverTheCurrentMask)
{
    InitializeMediaCore();
    // current: the run's result; start: what the stroke started from; mask: the stroke's end.
    const FramePtr current = MakeFrame(PIX_FMT_GRAY8, 4, 1, [](std::uint32_t x, std::uint32_t, std::uint32_t) {
        return std::uint8_t(std::array<int, 4>{FOUND, FOUND, OBJECT, 0}[x]);
    });
    const FramePtr start = MakeFrame(PIX_FMT_GRAY8, 4, 1, [](std::uint32_t x, std::uint32_t, std::uint32_t) {
        return std::uint8_t(std::array<int, 4>{0, BACKGROUND, OBJECT, 0}[x]);
    });
    const FramePtr mask = MakeFrame(PIX_FMT_GRAY8, 4, 1, [](std::uint32_t x, std::uint32_t, std::uint32_t) {
        return std::uint8_t(std::array<int, 4>{0, 0, OBJECT, BACKGROUND}[x]);
    });
    using Common = Painters::PhotoCorePainterCommonRemoveBackground;
    EXPECT_EQ(Pixels(Common::ChangesOver(current, start, mask)),
              (std::vector<std::uint8_t>{FOUND, 0, OBJECT, BACKGROUND}));
    EXPECT_EQ(Common::ChangesOver(nullptr, start, mask), mask);
}

TEST_F(RemovalFixture, WhichStrokesNeedASegmentation)
{
    OpenPicture(DiscPicture(40, 30, {20, 15, 8}));
    struct Case
    {
        const char* name;
        std::uint8_t brushIndex;
        std::uint8_t current; // the current mask, but for two corners
        std::uint8_t corner;  // at (0, 0)
        std::uint8_t far;     // at (39, 29)
        std::uint8_t painted; // what the stroke wrote at (5, 5)
        bool emptyRect;
        bool segments;
    };
    const std::vector<Case> cases{
        {"first object marks, no background", OBJECT, 0, 0, 0, OBJECT, false, false},
        {"background stroke, object marks only so far", BACKGROUND, 0, OBJECT, 0, BACKGROUND, false, true},
        {"object stroke over found pixels", OBJECT, FOUND, BACKGROUND, 0, OBJECT, false, false},
        {"object stroke over nothing", OBJECT, 0, BACKGROUND, OBJECT, OBJECT, false, true},
        {"background stroke over found pixels", BACKGROUND, FOUND, OBJECT, BACKGROUND, BACKGROUND, false, true},
        {"more background where background exists", BACKGROUND, 0, OBJECT, BACKGROUND, BACKGROUND, false, false},
        {"object marks only, their eraser's stroke", OBJECT, 0, OBJECT, 0, 0, true, false},
        {"both kinds, an empty rectangle", BACKGROUND, 0, OBJECT, BACKGROUND, 0, true, true},
    };
    for (const Case& c : cases)
    {
        UseBrush(3, c.brushIndex);
        FramePtr current = MakeFilled(PIX_FMT_GRAY8, 40, 30, c.current);
        current->GetPlane(0).GetRow(0)[0] = c.corner;
        current->GetPlane(0).GetRow(29)[39] = c.far;
        Undo()->AddMask(current, Info(Proc::CropInfo{0, 40, 0, 30}));
        FramePtr stroke = current->Copy(Proc::IDataVideo::COPY_DEEP);
        if (c.painted != 0)
            stroke->GetPlane(0).GetRow(5)[5] = c.painted;
        const MaskInfo info(c.emptyRect ? Proc::CropInfo::Empty() : Proc::CropInfo{5, 6, 5, 6},
                            MaskInfo::MaskInfoEx(Painters::PaletteBlenderSettings()));
        EXPECT_EQ(Painters::PhotoCorePainterCommonRemoveBackground::NeedsSegmentation(*engine, Undo(), stroke, info),
                  c.segments)
            << c.name;
    }
}

TEST_F(RemovalFixture, TheEraserClearsOnlyValuesAboveItsOwn)
{
    OpenPicture(DiscPicture(40, 30, {20, 15, 8}));
    UseBrush(1, OBJECT);
    for (const std::uint8_t value : {FOUND, OBJECT, BACKGROUND, std::uint8_t(200)})
    {
        Start(Eraser(), MakeFilled(PIX_FMT_GRAY8, 40, 30, value));
        painter->PaintXY(10, 10);
        EXPECT_EQ(ByteAt(dynamic_cast<PhotoCorePainterBrush&>(*painter).GetAlpha(), 10, 10), value > OBJECT ? 0 : value)
            << int(value);
    }
}
}
