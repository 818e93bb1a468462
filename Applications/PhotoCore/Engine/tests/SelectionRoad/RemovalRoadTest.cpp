// Background removal as the user does it through the engine's painting interface: marks, the
// segmentation they start on the engine's worker, a stroke made while it runs, undo a stroke at a
// time and the eraser; and the edge refine and smoothing brushes over a lasso, or without anything
// to refine.

#include "SelectionRoadTestSupport.h"

#include <Korvel/PhotoCore/SettingsPainterSelection.h>

#include <future>

namespace SelectionRoad
{
namespace
{
const Disc OBJECT_DISC{640, 480, 300};
}

TEST_F(SelectionRoadFixture, BackgroundRemovalStrokeByStroke)
{
    OpenPicture(DiscPicture(1280, 960, OBJECT_DISC));
    const Index start = MaskIndex();

    // An object stroke alone is stored as it is.
    UseBrush(15, OBJECT);
    ASSERT_TRUE(Stroke(Object(), {{480, 480}, {800, 480}}));
    ASSERT_EQ(MaskIndex(), start + 1);
    const auto marks = Pixels(CurrentMask());
    EXPECT_EQ(ByteAt(CurrentMask(), 640, 480), OBJECT);
    EXPECT_FALSE(engine->HasPaintedArea({FOUND}));

    // A background stroke: the picture is segmented on the engine's worker, in the background.
    UseBrush(15, BACKGROUND);
    ASSERT_TRUE(Stroke(Background(), {{40, 40}, {300, 40}, {40, 300}}));
    ASSERT_EQ(gate->Completions(1), 1u);
    ASSERT_EQ(MaskIndex(), start + 2);
    EXPECT_GE(ObjectIoU(CurrentMask(), OBJECT_DISC), 0.95);
    EXPECT_EQ(ByteAt(CurrentMask(), 40, 40), BACKGROUND);
    const auto found = Pixels(CurrentMask());

    // Undo goes back a stroke at a time, redo forward again.
    engine->Undo();
    EXPECT_EQ(Pixels(CurrentMask()), marks);
    engine->Undo();
    EXPECT_EQ(MaskIndex(), start);
    engine->Redo();
    engine->Redo();
    EXPECT_EQ(Pixels(CurrentMask()), found);

    // The eraser takes background marks away and the picture is segmented again.
    UseBrush(31, OBJECT);
    ASSERT_TRUE(Stroke(Eraser(), {{40, 40}, {120, 40}}));
    ASSERT_EQ(gate->Completions(2), 2u);
    EXPECT_EQ(MaskIndex(), start + 3);
    EXPECT_EQ(ByteAt(CurrentMask(), 60, 40), 0);
    EXPECT_EQ(ByteAt(CurrentMask(), 200, 40), BACKGROUND);
    EXPECT_GE(ObjectIoU(CurrentMask(), OBJECT_DISC), 0.95);
    engine->Undo();
    EXPECT_EQ(Pixels(CurrentMask()), found);
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(SelectionRoadFixture, AStrokeDuringABackgroundSegmentationIsStoredAfterIt)
{
    OpenPicture(DiscPicture(1280, 960, OBJECT_DISC));
    const Index start = MaskIndex();
    UseBrush(15, OBJECT);
    ASSERT_TRUE(Stroke(Object(), {{480, 480}, {800, 480}}));

    // The background stroke's segmentation runs on the engine's worker, held at its start.
    gate->Close();
    UseBrush(15, BACKGROUND);
    ASSERT_TRUE(Stroke(Background(), {{40, 40}, {300, 40}, {40, 300}}));
    ASSERT_TRUE(gate->WaitHeld());

    // Meanwhile the user marks more of the object, across pixels the segmentation will find.
    UseBrush(15, OBJECT);
    auto stroke = std::async(std::launch::async, [this] { return Stroke(Object(), {{640, 250}, {640, 420}}); });
    // A stroke that does not wait for the segmentation has ended by now; one that waits has not.
    stroke.wait_for(std::chrono::milliseconds(300));
    gate->Open();
    ASSERT_TRUE(stroke.get());
    ASSERT_EQ(gate->Completions(1), 1u);

    // The stroke is its own undo entry after the segmentation's, and its marks are kept.
    EXPECT_EQ(MaskIndex(), start + 3);
    EXPECT_EQ(ByteAt(CurrentMask(), 640, 300), OBJECT);
    EXPECT_EQ(ByteAt(CurrentMask(), 40, 40), BACKGROUND);
    EXPECT_GE(ObjectIoU(CurrentMask(), OBJECT_DISC), 0.95);
    engine->Undo();
    EXPECT_EQ(MaskIndex(), start + 2);
    EXPECT_EQ(ByteAt(CurrentMask(), 640, 300), FOUND);
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(SelectionRoadFixture, RefineAndSmoothingOverALassoHideItInTheSameUndoEntry)
{
    OpenPicture(DiscPicture(200, 150, {100, 75, 50}));
    const std::vector<std::pair<boost::intrusive_ptr<const ISettingsPainter>, std::int32_t>> tools{
        {new SettingsPainterSelBrushRefineRemoveBackground, BAND}, {new SettingsPainterSelSmoothRemoveBackground, 1}};
    for (const auto& [settings, index] : tools)
    {
        const std::string name = settings->GetClassId();
        engine->SetShape(LassoBox(0, 0, 100, 149), nullptr);
        ASSERT_EQ(engine->GetShapeActiveItemCount(SHAPE_TYPE_LASSO), 1u) << name;
        const Index before = MaskIndex();
        UseBrush(9, index);
        ASSERT_TRUE(Stroke(settings, {{100, 20}, {100, 130}})) << name;

        ASSERT_EQ(MaskIndex(), before + 1) << name;
        EXPECT_EQ(ByteAt(CurrentMask(), 30, 75), 255) << name << ": inside the lasso";
        EXPECT_EQ(ByteAt(CurrentMask(), 170, 75), 0) << name << ": outside the lasso";
        EXPECT_EQ(engine->GetShapeActiveItemCount(SHAPE_TYPE_LASSO), 0u) << name;

        // One undo brings back the lasso and the selection before.
        engine->Undo();
        EXPECT_EQ(MaskIndex(), before) << name;
        EXPECT_EQ(engine->GetShapeActiveItemCount(SHAPE_TYPE_LASSO), 1u) << name;
        engine->RemoveShapeAll(SHAPE_TYPE_LASSO);
    }
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(SelectionRoadFixture, RefiningWithNothingToRefineIsRefusedAndReported)
{
    OpenPicture(DiscPicture(200, 150, {100, 75, 50}));
    const Index before = MaskIndex();
    UseBrush(9, BAND);
    EXPECT_FALSE(Stroke(new SettingsPainterSelBrushRefineRemoveBackground, {{100, 75}, {120, 75}}));
    EXPECT_EQ(MaskIndex(), before);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_FALSE(engine->IsPaintStopSlow()) << "the stroke has ended";
    EXPECT_FALSE(engine->PaintStop(NO_POS, NO_POS, false));
}
}
