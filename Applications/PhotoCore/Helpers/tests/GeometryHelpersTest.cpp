// The crop rectangle checked and clipped before a crop, shapes following rotation, crop, quarter
// turns and resizes, and a resize's resolution reaching the step once.

#include "ApplyTestSupport.h"

#include <Korvel/PhotoCore/ApplyEffectHelperFactory.h>
#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsEffectRotate.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace ApplyTest;

namespace
{
class PicCoreApplyGeometry : public UndoFixture
{
protected:
    // A rectangle and a text, away from the centre, and a hidden line.
    void DrawShapes()
    {
        // Order matters to the tests: the rectangle and the text become the active items 0 and 1,
        // and the hidden line has index 2 in the full list.
        RectangleInfo rectangle(IToolsId::SHAPE_FRAME);
        rectangle.Settings().width = 0.3;
        rectangle.Settings().height = 0.2;
        undo->SetShape(ShapeInfo(rectangle), nullptr);
        TextInfo text(IToolsId::TEXT);
        text.Settings().text = "note";
        undo->SetShape(ShapeInfo(text), nullptr);
        LineInfo line(IToolsId::SHAPE_LINE);
        // Leaves two active shapes out of three stored, which lets a test see whether hidden ones
        // are touched.
        line.SetVisible(false);
        undo->SetShape(ShapeInfo(line), nullptr);
    }

    std::vector<ShapeInfo> Active() const { return undo->GetShapeActiveItems(SHAPE_TYPE_ALL); }

    Helpers::ApplyEffectHelperFactory factory{timer, undo};
};

// Gives 0 when nothing is thrown and -1 for a PhotoCoreException without a code. Other exceptions
// pass through and fail the test.
std::int32_t ErrorOf(const std::function<void()>& run)
{
    try
    {
        run();
    }
    catch (const PhotoCoreException& e)
    {
        const PhotoCoreError* code = GetPhotoCoreError(e);
        return code ? std::int32_t(*code) : -1;
    }
    return 0;
}
}

TEST_F(PicCoreApplyGeometry, CropRectanglesAreClippedSkippedOrRefused)
{
    struct Case
    {
        std::int32_t x, y, width, height;
        std::optional<Proc::SettingsEffectCrop> clipped; // none: skipped or refused
        std::int32_t error;
    };
    // The first case reaches from -10 to 40 on both axes, which leaves 0 to 40. A rectangle
    // covering the whole frame is skipped, one wholly outside gives error 7, and a negative width
    // gives 6.
    const Case cases[] = {
        {-10, -10, 50, 50, Proc::SettingsEffectCrop(0, 0, 40, 40), 0},
        {90, 0, 50, 100, Proc::SettingsEffectCrop(90, 0, 10, 100), 0},
        // Sums of stored values that pass 32 bits still clip to the frame.
        {0, 10, 50, 0x7FFFFFFF, Proc::SettingsEffectCrop(0, 10, 50, 90), 0},
        {95, 0, 0x7FFFFFFE, 10, Proc::SettingsEffectCrop(95, 0, 5, 10), 0},
        {0x7FFFFFF0, 0, 0x7FFFFFF0, 10, std::nullopt, 7},
        {0, 0, 100, 100, std::nullopt, 0},
        {0, 0, 500, 500, std::nullopt, 0},
        {100, 0, 10, 10, std::nullopt, 7},
        {-20, 0, 10, 10, std::nullopt, 7},
        {0, 0, -1, 5, std::nullopt, 6},
    };
    const FramePtr frame = MakeFilled(PIX_FMT_BGR24, 100, 100, 0);
    for (const Case& c : cases)
    {
        // The settings store unsigned values, so -10 is kept as 4294967286; the check has to read
        // it as signed again.
        const Proc::SettingsEffectCrop stored(std::uint32_t(c.x), std::uint32_t(c.y), std::uint32_t(c.width),
                                              std::uint32_t(c.height));
        const IEffectSettings::Ptr settings = CropSettings::Create(stored);
        const auto helper = factory.Create(settings->GetClassId());
        EXPECT_EQ(ErrorOf([&] { helper->PrepareEffect({frame}, settings, core); }), c.error) << c.x << "," << c.width;
        // After a refusal the state of the settings is left open, so nothing more is compared.
        if (c.error != 0)
            continue;
        const auto& now = dynamic_cast<const Proc::SettingsEffectCrop&>(settings->GetEffectSettings());
        const bool skipped = (settings->GetHelperSettings().applyMode & HelperSettings::APPLY_SKIP) != 0;
        EXPECT_EQ(skipped, !c.clipped) << c.x << "," << c.width;
        // A skipped crop must keep the rectangle it was stored with, even one of 500 by 500.
        EXPECT_TRUE(now == (c.clipped ? *c.clipped : stored)) << c.x << "," << c.width;
        // With the skip bit masked out, the apply mode has to be the same for clipped and skipped
        // crops.
        EXPECT_EQ(settings->GetHelperSettings().applyMode & ~HelperSettings::APPLY_SKIP, 18);
    }
}

TEST_F(PicCoreApplyGeometry, RotationCropsTheShapesToTheCentredRegionWhenTheSizeChanges)
{
    const FramePtr image = MakeFilled(PIX_FMT_BGR24, 100, 50, 0);
    Open(image);
    DrawShapes();
    const std::vector<ShapeInfo> before = Active();
    ASSERT_EQ(before.size(), 2u);
    // Default settings are enough: ProcessShape takes the region from the sizes of the frames, not
    // from the angle.
    const IEffectSettings::Ptr rotate = RotateSettings::Create(Proc::SettingsEffectRotate());
    const auto helper = factory.Create(rotate->GetClassId());

    helper->ProcessShape(*undo, MakeFilled(PIX_FMT_BGR24, 100, 50, 0), rotate);
    EXPECT_EQ(Active().size(), 2u);
    EXPECT_TRUE(Active()[0] == before[0]) << "the same size leaves the shapes alone";
    // The count includes the hidden line, so a shape added by mistake would show here.
    EXPECT_EQ(undo->GetShapeItemCount(SHAPE_TYPE_ALL), 3u);

    helper->ProcessShape(*undo, MakeFilled(PIX_FMT_BGR24, 60, 40, 0), rotate);
    const std::vector<ShapeInfo> after = Active();
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(after[i] == before[i].Crop(image->GetFrameInfo(), ROI{20, 5, 60, 40})) << i;
    EXPECT_FALSE(after[0] == before[0].Crop(image->GetFrameInfo(), ROI{0, 0, 60, 40})) << "the region is centred";
    EXPECT_FALSE(undo->GetShapeItemInfo(2, NO_INDEX).GetImpl().IsVisible()) << "hidden shapes stay as they were";
}

TEST_F(PicCoreApplyGeometry, CropMovesTheShapesByTheClippedOrigin)
{
    const FramePtr image = MakeFilled(PIX_FMT_BGR24, 100, 50, 0);
    Open(image);
    DrawShapes();
    const std::vector<ShapeInfo> before = Active();
    // Reaches from -5 to 30 horizontally, so clipping turns it into origin 0 and width 30.
    const IEffectSettings::Ptr crop = CropSettings::Create(Proc::SettingsEffectCrop(std::uint32_t(-5), 10, 35, 30));
    const auto helper = factory.Create(crop->GetClassId());
    // Needed before ProcessShape, which reads the origin that this call clips and writes into the
    // settings.
    helper->PrepareEffect({image}, crop, core);
    helper->ProcessShape(*undo, MakeFilled(PIX_FMT_BGR24, 30, 30, 0), crop);
    const std::vector<ShapeInfo> after = Active();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(after[i] == before[i].Crop(image->GetFrameInfo(), ROI{0, 10, 30, 30})) << i;
    // A centred region would start at (100 - 30) / 2 = 35; the crop's own origin has to win.
    EXPECT_FALSE(after[0] == before[0].Crop(image->GetFrameInfo(), ROI{35, 10, 30, 30})) << "not a centred region";
}

TEST_F(PicCoreApplyGeometry, QuarterTurnsRewriteEveryShapeEvenWhenTheSizeStays)
{
    // A square frame turned by half keeps its size, so a helper that returned early on equal sizes
    // would fail here.
    Open(MakeFilled(PIX_FMT_BGR24, 80, 80, 0));
    DrawShapes();
    const std::vector<ShapeInfo> before = Active();
    const std::uint32_t states = undo->GetShapeItemCount(SHAPE_TYPE_ALL);
    Proc::SettingsEffectTranspose half(2);
    const IEffectSettings::Ptr transpose = TransposeSettings::Create(half);
    factory.Create(transpose->GetClassId())->ProcessShape(*undo, MakeFilled(PIX_FMT_BGR24, 80, 80, 0), transpose);
    const std::vector<ShapeInfo> after = Active();
    ASSERT_EQ(after.size(), before.size());
    // Shapes are replaced at their places, not appended, so the count stays the same.
    EXPECT_EQ(undo->GetShapeItemCount(SHAPE_TYPE_ALL), states);
    for (std::size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_TRUE(after[i] == before[i].Transpose(Conf::FrameInfo{80, 80, 1, 1}, half)) << i;
        // Guards against a turn that does nothing, which would let the comparison above prove
        // little.
        EXPECT_FALSE(after[i] == before[i]) << i;
    }
}

TEST_F(PicCoreApplyGeometry, AResizeCarriesItsResolutionOnceAndScalesTheShapes)
{
    const FramePtr image = MakeFilled(PIX_FMT_BGR24, 100, 50, 0);
    Open(image);
    DrawShapes();
    const std::vector<ShapeInfo> before = Active();
    auto resize = ResizeSettings::Create(Proc::SettingsResizer());
    dynamic_cast<ResizeSettings&>(*resize).resolution = 300.0;
    const auto helper = factory.Create(resize->GetClassId());
    helper->PrepareEffect({image}, resize, core);
    EXPECT_DOUBLE_EQ(core.passThrough.resolution, 300.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<ResizeSettings&>(*resize).resolution, -1.0);
    // A marker value: if the second call carried the resolution again, 300 would replace 72.
    core.passThrough.resolution = 72.0;
    helper->PrepareEffect({image}, resize, core);
    EXPECT_DOUBLE_EQ(core.passThrough.resolution, 72.0) << "the resolution reaches the step once";

    // Only the width doubles, so the two axes have to be scaled separately.
    helper->ProcessShape(*undo, MakeFilled(PIX_FMT_BGR24, 200, 50, 0), resize);
    const std::vector<ShapeInfo> after = Active();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(after[i] == before[i].Resize(image->GetFrameInfo(), Conf::FrameInfo{200, 50, 1, 1})) << i;
}
