// The second inputs of blend and grab-cut runs, the grab-cut result stored as a selection mask,
// and the position a background removal settled on kept with the step.

#include "ApplyTestSupport.h"

#include <Korvel/PhotoCore/ApplyEffectHelperFactory.h>
#include <Korvel/PhotoCore/IPhotoCoreBrush.h>
#include <Korvel/PhotoCore/InputHelpers.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <Korvel/Proc/SettingsEffectGrabCut.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>

#include <gtest/gtest.h>

#include <string>

using namespace ApplyTest;

namespace
{
constexpr std::uint8_t FOUND = IPhotoCoreBrush::INDEX_SELECT_FOUND;
constexpr std::uint8_t FOREGROUND = IPhotoCoreBrush::INDEX_SELECT_FOREGROUND;

// Copies plane 0 row by row, taking GetRowWidth() bytes from each, so padding between rows stays
// out of the result. Two frames can then be compared as strings. The string carries no dimensions,
// just the bytes.
std::string Bytes(const FramePtr& frame)
{
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    std::string bytes;
    for (std::uint32_t row = 0; row < plane.GetRowCount(); ++row)
        bytes.append(reinterpret_cast<const char*>(plane.GetRow(row)), plane.GetRowWidth());
    return bytes;
}

// A mask whose values cycle through 0, 89 (found), 90 (foreground) and 7.
FramePtr MarkedMask(std::uint32_t width, std::uint32_t height)
{
    // Each row starts two places further in the cycle than the one above: row 0 begins 0, 89, 90,
    // 7 and row 1 begins 90, 7, 0, 89. A result shifted by one row or one column therefore
    // differs.
    return MakeFrame(PIX_FMT_GRAY8, width, height, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        const std::uint8_t values[] = {0, FOUND, FOREGROUND, 7};
        return values[(x + 2 * y) % 4];
    });
}

// The strokes of a run: 200 everywhere, with a found mark at (12, 9).
FramePtr RunStrokes(std::uint32_t width, std::uint32_t height)
{
    return MakeFrame(PIX_FMT_GRAY8, width, height, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        // The point (12, 9) lies inside the rectangle of the first test, so that run shows that
        // found marks are dropped from the strokes as well as from the selection. The value 200
        // does not occur in MarkedMask, which makes copied strokes recognisable.
        return std::uint8_t(x == 12 && y == 9 ? FOUND : 200);
    });
}

// A background removal that ends at its settings' position.
class SettledRemoval final : public TestEffectBase<Proc::IOneInputEffectVideo>
{
public:
    explicit SettledRemoval(const Proc::SettingsEffectRemoveBackground& settings) : m_settings(settings) {}
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }
    // Leaves the frame alone, because the test needs nothing from the effect but the settings it
    // reports afterwards.
    void Process(FramePtr&) override {}

private:
    // Held by value, so the reference returned by GetSettingsBase stays valid as long as the
    // effect does.
    Proc::SettingsEffectRemoveBackground m_settings;
};

class PicCoreApplyInputs : public UndoFixture
{
protected:
    // Puts the strokes and their rectangle where the helper looks for a run's own mask. CropInfo
    // is given as left, right, top, bottom, with right and bottom exclusive: {10, 20, 5, 15}
    // covers x 10 to 19 and y 5 to 14.
    IEffectSettings::Ptr GrabCutRun(const FramePtr& strokes, const Proc::CropInfo& rectangle)
    {
        IEffectSettings::Ptr settings = IEffectSettings::CreateEffectSettings(Proc::SettingsEffectGrabCut::CLASS_ID);
        settings->HelperSetting().maskFrame = strokes;
        settings->HelperSetting().maskInfo = Info(rectangle);
        return settings;
    }

    // The mark mask the grab-cut effect would read.
    FramePtr MarksOf(const boost::intrusive_ptr<Helpers::IApplyEffectHelper>& helper, const IEffectSettings::Ptr& settings)
    {
        // The image is a deep copy, so preparation cannot alter the stored step. The second slot
        // starts as null and is filled by PrepareFrames with the marks returned below.
        IPhotoCoreDrawer::IDataVideoList frames{undo->GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP), nullptr};
        helper->PrepareFrames(frames, settings, core);
        return frames[1];
    }

    // Adds one foreground item per call; the first test calls it twice and expects two items.
    void DrawForeground(bool visible)
    {
        ForegroundInfo foreground(IToolsId::NONE);
        foreground.SetVisible(visible);
        undo->SetShape(ShapeInfo(foreground), nullptr);
    }

    // Built on the same undo manager the tests fill, so a helper finds the selection and the
    // shapes a test has just added.
    Helpers::ApplyEffectHelperFactory factory{timer, undo};
};
}

// Follows one helper through both halves of a run: PrepareFrames merges the selection with the
// strokes, then Postprocess turns the segmentation into a mask step.
TEST_F(PicCoreApplyInputs, GrabCutReadsTheCurrentMaskWithoutFoundMarksAndTheRunsStrokes)
{
    const FramePtr selection = MarkedMask(40, 30);
    undo->Add(SettingsCore(), MakeFilled(PIX_FMT_BGR24, 40, 30, 50), selection, Info());
    const Proc::CropInfo rectangle{10, 20, 5, 15};
    const FramePtr strokes = RunStrokes(40, 30);
    const IEffectSettings::Ptr settings = GrabCutRun(strokes, rectangle);
    const auto helper = factory.Create(settings->GetClassId());
    const FramePtr marks = MarksOf(helper, settings);

    // Strokes win inside the rectangle, the selection wins outside, and found marks become 0 in
    // both. (11, 9) gives 200, (12, 9) goes from 89 to 0, (1, 0) goes from 89 to 0, and (2, 0)
    // keeps its foreground mark 90.
    FramePtr expected = MakeFrame(PIX_FMT_GRAY8, 40, 30, [&](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        const bool inRun = x >= 10 && x < 20 && y >= 5 && y < 15;
        const std::uint8_t value = inRun ? ByteAt(strokes, x, y) : ByteAt(selection, x, y);
        return value == FOUND ? std::uint8_t(0) : value;
    });
    EXPECT_EQ(Bytes(marks), Bytes(expected));
    // Compared with a newly built mask and not with the selection variable, because a change made
    // to a shared frame would show in both and go unnoticed.
    EXPECT_EQ(Bytes(undo->GetMask(NO_INDEX)), Bytes(MarkedMask(40, 30))) << "the stored selection stays";
    EXPECT_EQ(strokes->GetFrameInfo().width, 40u) << "the run's own mask is not narrowed";

    // The segmentation finds one more pixel; no foreground mark is left.
    const Index masks = undo->GetCurrentMaskIndex();
    const Index steps = undo->GetVideoCount();
    FramePtr result = MakeFilled(PIX_FMT_GRAY8, 40, 30, 0);
    // Marks the last pixel of the 40 x 30 result, so the stored mask must be complete down to its
    // final byte.
    result->GetPlane(0).GetRow(29)[39] = FOUND;
    // Taken before Postprocess, which leaves the result pointer null.
    const std::string resultBytes = Bytes(result);
    // Two visible shapes are needed to tell hiding the last one from hiding both.
    DrawForeground(true);
    DrawForeground(true);
    helper->Postprocess(result);

    EXPECT_FALSE(result) << "no image step";
    EXPECT_EQ(undo->GetVideoCount(), steps);
    EXPECT_EQ(undo->GetCurrentMaskIndex(), masks + 1) << "one mask step";
    EXPECT_EQ(Bytes(undo->GetMask(NO_INDEX)), resultBytes);
    const auto foregrounds = undo->GetShapeItems(SHAPE_TYPE_FOREGROUND);
    ASSERT_EQ(foregrounds.size(), 2u);
    EXPECT_TRUE(foregrounds[0]->IsVisible());
    EXPECT_FALSE(foregrounds[1]->IsVisible()) << "the last one is hidden";
}

// Each case fails one of the two conditions for hiding a shape: the first result still holds
// foreground marks, the second has none but its last shape is already hidden. The shape list must
// come out unchanged both times.
TEST_F(PicCoreApplyInputs, GrabCutLeavesForegroundShapesWhileForegroundMarksRemainOrWhenHidden)
{
    struct Case
    {
        const char* name;
        std::uint8_t resultValue;
        bool lastVisible;
        std::uint32_t expectedStates;
    };
    for (const Case& c : {Case{"foreground left", FOREGROUND, true, 1}, Case{"already hidden", 0, false, 1}})
    {
        undo->Add(SettingsCore(), MakeFilled(PIX_FMT_BGR24, 20, 20, 50), nullptr, Info());
        DrawForeground(c.lastVisible);
        const IEffectSettings::Ptr settings = GrabCutRun(RunStrokes(20, 20), Proc::CropInfo{0, 5, 0, 5});
        const auto helper = factory.Create(settings->GetClassId());
        MarksOf(helper, settings);
        FramePtr result = MakeFilled(PIX_FMT_GRAY8, 20, 20, c.resultValue);
        // Counted anew in each round, since the undo manager keeps the shapes of the round before.
        const std::size_t before = undo->GetShapeItems(SHAPE_TYPE_FOREGROUND).size();
        const ShapeInfo last = undo->GetShapeItems(SHAPE_TYPE_FOREGROUND).back();
        helper->Postprocess(result);
        EXPECT_EQ(undo->GetShapeItems(SHAPE_TYPE_FOREGROUND).size(), before) << c.name;
        EXPECT_TRUE(undo->GetShapeItems(SHAPE_TYPE_FOREGROUND).back() == last) << c.name;
    }
}

TEST_F(PicCoreApplyInputs, AnEmptyRunRectangleHasNothingToCopy)
{
    // Three kinds of empty rectangle: default constructed, the explicit Empty(), and a reversed
    // one whose left edge 8 lies beyond its right edge 3. The marks must then be the selection
    // without its found values, with no 200 from the strokes.
    for (const Proc::CropInfo& empty : {Proc::CropInfo{}, Proc::CropInfo::Empty(), Proc::CropInfo{8, 3, 2, 6}})
    {
        undo->Add(SettingsCore(), MakeFilled(PIX_FMT_BGR24, 16, 12, 50), MarkedMask(16, 12), Info());
        const IEffectSettings::Ptr settings = GrabCutRun(RunStrokes(16, 12), empty);
        FramePtr marks;
        ASSERT_NO_THROW(marks = MarksOf(factory.Create(settings->GetClassId()), settings)) << empty.left;
        FramePtr expected = MarkedMask(16, 12);
        for (std::uint32_t y = 0; y < 12; ++y)
            for (std::uint32_t x = 0; x < 16; ++x)
                if (ByteAt(expected, x, y) == FOUND)
                    expected->GetPlane(0).GetRow(y)[x] = 0;
        EXPECT_EQ(Bytes(marks), Bytes(expected)) << empty.left;
    }

    // Without a selection the marks are the strokes alone.
    undo->Add(SettingsCore(), MakeFilled(PIX_FMT_BGR24, 16, 12, 50), nullptr, Info());
    // This rectangle covers x 2 and 3 in row 1, so exactly two pixels of 200 are expected on a
    // mask of zeros. The found mark at (12, 9) lies outside it.
    const IEffectSettings::Ptr settings = GrabCutRun(RunStrokes(16, 12), Proc::CropInfo{2, 4, 1, 2});
    const FramePtr marks = MarksOf(factory.Create(settings->GetClassId()), settings);
    ASSERT_EQ(marks->GetPixelFormat(), PIX_FMT_GRAY8);
    FramePtr expected = MakeFilled(PIX_FMT_GRAY8, 16, 12, 0);
    expected->GetPlane(0).GetRow(1)[2] = expected->GetPlane(0).GetRow(1)[3] = 200;
    EXPECT_EQ(Bytes(marks), Bytes(expected));
}

TEST_F(PicCoreApplyInputs, BlendBringsTheSecondInputToTheFirstsFormat)
{
    const IEffectSettings::Ptr settings = new TestEffectSettings<72, IEffectSettings::INPUT_TWO>();
    for (const PixFmt second : {PIX_FMT_BGRA, PIX_FMT_RGB24})
    {
        // Byte 3 exists only in BGRA, where it makes the picture opaque; RGB24 has bytes 0 to 2
        // and is 200 throughout. With equal colour bytes, the expected value does not depend on
        // channel order.
        const FramePtr opaque = MakeFrame(second, 4, 4, [](std::uint32_t, std::uint32_t, std::uint32_t b) {
            return std::uint8_t(b == 3 ? 255 : 200);
        });
        IPhotoCoreDrawer::IDataVideoList frames{MakeFilled(PIX_FMT_RGB24, 8, 8, 1), opaque};
        // Keeps the original pointer, so the check below proves that the first frame was not
        // replaced by a converted copy.
        const FramePtr first = frames[0];
        factory.Create(Proc::SettingsEffectImageBlender::CLASS_ID)->PrepareFrames(frames, settings, core);
        EXPECT_EQ(frames[0], first);
        EXPECT_EQ(frames[0]->GetFrameInfo().width, 8u) << "nothing is shrunk";
        EXPECT_EQ(frames[1]->GetPixelFormat(), PIX_FMT_RGB24);
        EXPECT_EQ(ByteAt(frames[1], 3, 3, 1), 200);
    }
}

TEST_F(PicCoreApplyInputs, PrepareGivesTheMaskToACopyOfTheSourceFrame)
{
    // The values run from 0 to 200 across the six columns, so column 5 holds the 200 that the
    // checks look for.
    const FramePtr mask = MakeFrame(PIX_FMT_GRAY8, 6, 4, [](std::uint32_t x, std::uint32_t, std::uint32_t) {
        return std::uint8_t(x * 40);
    });
    Helpers::BlendHelper helper(timer, undo);

    const FramePtr rgb = MakeFilled(PIX_FMT_RGB24, 6, 4, 10);
    // Starts as a second pointer to the caller's frame. Prepare has to point it at a copy, or the
    // extra planes would end up on the original.
    FramePtr prepared = rgb;
    helper.Prepare(prepared, mask);
    EXPECT_NE(prepared, rgb);
    EXPECT_EQ(rgb->GetExtraPlanesCount(), 0u) << "the caller's frame is untouched";
    ASSERT_EQ(prepared->GetExtraPlanesCount(), 2u);
    const auto& view = static_cast<const Proc::IDataVideo&>(*prepared);
    EXPECT_EQ(view.GetPlane(1).GetRow(0)[5], 200) << "the mask";
    // Byte 5 * 3 + 2 = 17 is the last of the 18 bytes in a row of six RGB24 pixels, so the mask
    // value must have reached the third byte of the last pixel.
    EXPECT_EQ(view.GetPlane(2).GetRow(0)[5 * 3 + 2], 200) << "the mask spread over the frame's pixel bytes";

    const FramePtr bgra = MakeFilled(PIX_FMT_BGRA, 6, 4, 255);
    FramePtr withAlpha = bgra;
    helper.Prepare(withAlpha, mask);
    EXPECT_EQ(ByteAt(withAlpha, 5, 0, 3), 200) << "the mask as alpha";
    EXPECT_EQ(ByteAt(bgra, 5, 0, 3), 255) << "the caller's frame keeps its alpha";
}

TEST_F(PicCoreApplyInputs, BackgroundRemovalKeepsThePositionItSettledOn)
{
    Proc::SettingsEffectRemoveBackground stored;
    stored.SetSmooth(3);
    stored.SetScaleX(1.5);
    const IEffectSettings::Ptr effect = IEffectSettings::CreateEffectSettings(Proc::SettingsEffectRemoveBackground::CLASS_ID);
    effect->SetEffectSettings(stored);
    SettingsCore step(effect);
    // Differs from the stored settings in position and in smoothness, 9 against 3. Copying the
    // whole object back would therefore be caught by the smoothness check.
    Proc::SettingsEffectRemoveBackground settled;
    settled.SetPositionX(0.3);
    settled.SetPositionY(0.7);
    settled.SetSmooth(9);
    const auto helper = factory.Create(Proc::SettingsEffectRemoveBackground::CLASS_ID);
    helper->PostprocessEffect(step, new SettledRemoval(settled));

    const auto& now = dynamic_cast<const Proc::SettingsEffectRemoveBackground&>(
        IEffectSettings::Find(step.effects.effects, Proc::SettingsEffectRemoveBackground::CLASS_ID)->GetEffectSettings());
    EXPECT_DOUBLE_EQ(now.GetPositionX(), 0.3);
    EXPECT_DOUBLE_EQ(now.GetPositionY(), 0.7);
    EXPECT_EQ(now.GetSmooth(), 3) << "the other fields stay as stored";
    EXPECT_DOUBLE_EQ(now.GetScaleX(), 1.5);

    // A step without a background removal has nothing to update, and the helper must accept that
    // quietly.
    SettingsCore without;
    EXPECT_NO_THROW(helper->PostprocessEffect(without, new SettledRemoval(settled)));
}
