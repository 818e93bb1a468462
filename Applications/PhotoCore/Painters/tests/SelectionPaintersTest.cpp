// The selection brush and eraser store their working mask as a mask step; the soft brush raises
// and lowers the mask; transparent pixels keep no selection.

#include "PaintersTestSupport.h"

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraser.h>

namespace PaintersTest
{
// Keeps the engine, brush and painter of PainterFixture and adds a view of the working mask. Alpha
// casts by reference, so a test that starts a painter not built on PhotoCorePainterBrush gets
// std::bad_cast instead of a null pointer.
class SelectionPainters : public PainterFixture
{
protected:
    // The mask the painter paints into.
    const FramePtr& Alpha() const { return dynamic_cast<PhotoCorePainterBrush&>(*painter).GetAlpha(); }
};

// Stores three masks in a row, from brush, background brush and eraser, and then walks the history
// back and forth to compare the bytes at each stop.
TEST_F(SelectionPainters, SavedMasksComeBackByteExactThroughUndoAndRedo)
{
    Open(Picture(PIX_FMT_RGB24, 120, 80));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(15, 60, BrushIndex::INDEX_SELECT_FOREGROUND));
    Start(new SettingsPainterSelBrush);
    painter->PaintXY(20, 20);
    painter->PaintXY(90, 60);
    // Taken before Save, so that the stored mask is compared with what was painted and the bytes
    // remain for the undo checks, when this painter has been replaced.
    const auto first = Pixels(Alpha());
    painter->Save(false);
    const Index firstMask = Undo()->GetCurrentMaskIndex();
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), first);
    EXPECT_EQ(Undo()->GetMaskInfo(NO_INDEX).bounds, dynamic_cast<PhotoCorePainterBrush&>(*painter).GetPaintedRect());

    // A second stroke starts from the stored mask: background over part of it, then the eraser.
    brush->SetIndex(BrushIndex::INDEX_SELECT_BACKGROUND);
    Start(new SettingsPainterSelBrush);
    painter->PaintXY(60, 10);
    painter->PaintXY(60, 70);
    const auto second = Pixels(Alpha());
    EXPECT_NE(second, first);
    painter->Save(false);

    Start(new SettingsPainterSelEraser);
    painter->PaintXY(20, 20);
    const auto third = Pixels(Alpha());
    // The first stroke painted this same point, so a zero here comes from the eraser and not from
    // an untouched mask.
    EXPECT_EQ(ByteAt(Alpha(), 20, 20), 0);
    painter->Save(false);
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), third);

    // The history now holds first, second and third. One undo leads from third to second and
    // another to first, whose index must be firstMask again; two redos return to third.
    engine->Undo();
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), second);
    engine->Undo();
    EXPECT_EQ(Undo()->GetCurrentMaskIndex(), firstMask);
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), first);
    engine->Redo();
    engine->Redo();
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), third);

    // Nothing changed: nothing stored, unless forced.
    Start(new SettingsPainterSelBrush);
    // Read after the painter has started, so that the comparison covers the save alone. The forced
    // save may store a step, but its bytes must still be those of the third mask.
    const Index before = Undo()->GetCurrentMaskIndex();
    painter->Save(false);
    EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before);
    painter->Save(true);
    EXPECT_EQ(Pixels(Undo()->GetMask(NO_INDEX)), third);
}

TEST_F(SelectionPainters, OverTransparentPixelsTheBrushStoresNothingAndTheEraserStores)
{
    // Left half fully transparent, right half opaque except column 70, whose alpha is 1.
    Open(MakeFrame(PIX_FMT_BGRA, 120, 80, [](std::uint32_t x, std::uint32_t, std::uint32_t b) {
        // The argument b is the byte within a pixel: 0 to 2 are the colours, always 100, and 3 is
        // alpha. Column 59 gets alpha 0, column 60 gets 255 and column 70 gets 1.
        return static_cast<std::uint8_t>(b < 3 ? 100 : x < 60 ? 0 : x == 70 ? 1 : 255);
    }));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(9));
    Start(new SettingsPainterSelBrush);
    // Both points lie well to the left of column 60, so a brush of size 9 around them touches no
    // opaque pixel.
    painter->PaintXY(20, 40);
    painter->PaintXY(40, 40);
    const Index before = Undo()->GetCurrentMaskIndex();
    painter->Save(false);
    EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before) << "painting only on transparent pixels stores nothing";
    EXPECT_EQ(cv::countNonZero(View(Alpha(), CV_8UC1)), 0) << "and the painting there is cleared";

    // Across the border the transparent part is cleared and the rest stored.
    Start(new SettingsPainterSelBrush);
    // One point on either side of the border at column 60; the second is centred on the column
    // whose alpha is 1.
    painter->PaintXY(50, 40);
    painter->PaintXY(70, 40);
    painter->Save(false);
    // The index counts from before the first stroke, which stored nothing, so this save must add
    // exactly one step. The assertion stops the test here, as the checks below read that stored
    // mask.
    ASSERT_EQ(Undo()->GetCurrentMaskIndex(), before + 1);
    const FramePtr stored = Undo()->GetMask(NO_INDEX);
    const cv::Mat mask = View(stored, CV_8UC1);
    EXPECT_EQ(cv::countNonZero(mask(cv::Rect(0, 0, 60, 80))), 0);
    EXPECT_GT(cv::countNonZero(mask(cv::Rect(60, 0, 60, 80))), 0);
    EXPECT_EQ(ByteAt(stored, 70, 40), 90) << "alpha 1 is not transparent";

    // The eraser over the transparent part (nothing selected there to begin with) stores.
    Start(new SettingsPainterSelEraser, MakeFilled(PIX_FMT_GRAY8, 120, 80, 90));
    // The eraser started from a mask filled with 90 instead of the stored one, so it has something
    // to clear at column 20 even though the pixels there are transparent. The corner, out of the
    // brush's reach, must keep its 90.
    painter->PaintXY(20, 40);
    painter->Save(false);
    EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before + 2);
    EXPECT_EQ(ByteAt(Undo()->GetMask(NO_INDEX), 20, 40), 0);
    EXPECT_EQ(ByteAt(Undo()->GetMask(NO_INDEX), 0, 0), 90);
}

// Painting takes the larger of mask and stamp, erasing the smaller of mask and 255 minus stamp.
// With a stamp value of 55 the eraser's limit is 200: a mask of 230 drops to 200, while one of 150
// stays.
TEST_F(SelectionPainters, TheSoftBrushRaisesAndItsEraserLowersToTheComplement)
{
    // The colour blender lays its colour through the alpha of a BGRA picture.
    Open(Picture(PIX_FMT_BGRA, 60, 40));
    // Columns 0..2 of the stamp: 255, 55, 0.
    const FramePtr stamp = MakeFrame(PIX_FMT_GRAY8, 3, 1, [](std::uint32_t x, std::uint32_t, std::uint32_t) {
        return static_cast<std::uint8_t>(x == 0 ? 255 : x == 1 ? 55 : 0);
    });
    brush = CoreUtil::PhotoCoreBrush::Create(stamp);
    SettingsPainterColorBrush* eraser = new SettingsPainterColorBrush;
    eraser->isEraser = true;
    Start(eraser, MakeFilled(PIX_FMT_GRAY8, 60, 40, 230));
    painter->PaintXY(10, 10); // offsets -1, 0, +1: 255 at 9, 55 at 10, nothing at 11
    EXPECT_EQ(ByteAt(Alpha(), 9, 10), 0);
    EXPECT_EQ(ByteAt(Alpha(), 10, 10), 200);
    EXPECT_EQ(ByteAt(Alpha(), 11, 10), 230);
    EXPECT_EQ(brush->GetIndex(), 255) << "the soft brush paints with the full index";

    Start(eraser, MakeFilled(PIX_FMT_GRAY8, 60, 40, 150));
    painter->PaintXY(10, 10);
    EXPECT_EQ(ByteAt(Alpha(), 10, 10), 150) << "values below the complement stay";

    // The start value 100 lies between the stamp's 55 and 255, so a single click shows both cases:
    // column 9 rises to 255 and column 10 keeps 100.
    Start(new SettingsPainterColorBrush, MakeFilled(PIX_FMT_GRAY8, 60, 40, 100));
    painter->PaintXY(10, 10);
    EXPECT_EQ(ByteAt(Alpha(), 9, 10), 255);
    EXPECT_EQ(ByteAt(Alpha(), 10, 10), 100) << "raising never lowers";
}

TEST(OpacityToIndex, OpacityOutsideThePercentRangeIsClamped)
{
    // Within the range the index is the percentage of 255, rounded: 40 gives 102 exactly, and 50
    // gives 127.5, which becomes 128. Values below 0 end at 0 and values above 100 at 255.
    const std::vector<std::pair<std::int32_t, int>> cases{{-5, 0}, {0, 0}, {40, 102}, {50, 128},
                                                          {100, 255}, {101, 255}, {1000, 255}};
    for (const auto& [opacity, index] : cases)
        EXPECT_EQ(Painters::OpacityToIndex(opacity), index) << opacity;
}
}

namespace PaintersTest
{
namespace
{
// The non-indexed brush with a save of its own, as the painters built on it have.
class CoverageBrush final : public Painters::PhotoCorePainterSelBrushNoneIndexed
{
public:
    // PhotoCorePainterImpl is a virtual base, so the most derived class has to construct it; the
    // call that the intermediate brush makes for it is ignored here.
    explicit CoverageBrush(const Initializer& initializer)
        : PhotoCorePainterImpl(initializer), PhotoCorePainterSelBrushNoneIndexed(initializer)
    {
    }
    // Stores no mask step, so the test looks at the working mask through Alpha.
    void Save(bool) override {}
};
}

// The painters are built by hand from one initializer, because CoverageBrush exists in this test
// alone.
TEST_F(SelectionPainters, TheNonIndexedBrushesRaiseToTheirOpacityAndTheirEraserClears)
{
    Open(Picture(PIX_FMT_BGRA, 60, 40));
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(9));
    boost::intrusive_ptr<SettingsPainterClone> settings(new SettingsPainterClone);
    settings->opacity = 50;
    painterSettings = settings;
    startMask = MakeFilled(PIX_FMT_GRAY8, 60, 40, 0);
    const IPhotoCorePainter::Initializer init{painterSettings, brush, Undo(), engine.get(), blenders,
                                              startMask, cacheInfo, false};
    painter.reset(new CoverageBrush(init));
    // Constructing the painter has already set the shared brush's index from the settings: an
    // opacity of 50 percent becomes 128.
    EXPECT_EQ(brush->GetIndex(), 128);
    // The same two points are painted three times; if the strokes added up, the maximum would
    // climb above 128.
    for (int stroke = 0; stroke < 3; ++stroke)
    {
        painter->PaintXY(10, 20);
        painter->PaintXY(40, 20);
    }
    double maximum = 0;
    cv::minMaxLoc(View(Alpha(), CV_8UC1), nullptr, &maximum);
    EXPECT_EQ(maximum, 128.0) << "repeated strokes never go above the opacity";
    EXPECT_EQ(dynamic_cast<Blender::IBlenderSettingsProvider&>(*painter).CreateDefaultBlenderSettings(),
              Blender::IBlender::Initializer(Blender::IBlender::Initializer::MASK_TYPE_FRAME,
                                             Proc::Color(31, 132, 204, 120)));

    startMask = MakeFilled(PIX_FMT_GRAY8, 60, 40, 200); // the initializer refers to this member
    // The initializer sees the new mask of 200 through its reference, while settings and brush are
    // the ones the first painter used.
    painter.reset(new Painters::PhotoCorePainterSelEraserNonIndexed(init));
    painter->PaintXY(20, 20);
    EXPECT_EQ(ByteAt(Alpha(), 20, 20), 0);
    const Index before = Undo()->GetCurrentMaskIndex();
    painter->Save(false);
    EXPECT_EQ(Undo()->GetCurrentMaskIndex(), before + 1) << "the eraser's save";
    // Compares addresses, not values: the eraser must return the shared default object itself,
    // whereas the brush above returns settings with a mask colour of its own.
    EXPECT_EQ(&dynamic_cast<Blender::IBlenderSettingsProvider&>(*painter).CreateDefaultBlenderSettings(),
              &Blender::IBlenderSettingsProvider::DefaultBlenderSettings());
}
}
