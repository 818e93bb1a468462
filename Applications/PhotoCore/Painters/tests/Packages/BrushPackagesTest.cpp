// Effects packages painted with the brush: a foreground and a background list blended through a
// shape mask or the painted mask. Moving the shape reruns neither list; the cached results are
// reused by the next painter of the same step and frame, and never after the picture changed.

#include "PackagesTestSupport.h"

#include <Korvel/PhotoCore/EffectsPackageWithBrushSettings.h>

using namespace PackagesTest;

namespace
{
constexpr std::uint32_t kWidth = 40;
constexpr std::uint32_t kHeight = 30;

// Foreground: + fg (counted by AddValueEffect<1>), background: + bg (AddValueEffect<2>), inside an
// ellipse at (x, 0.5) of 0.3 x 0.4 of the picture.
IEffectSettings::Ptr MaskBlender(double x, int fg = 50, int bg = 100)
{
    SettingsEffectMaskBlender settings;
    settings.foregroundEffects.push_back(Add(fg));
    settings.backgroundEffects.push_back(AddOtherSettings::Create(ValueProc<2>(bg)));
    settings.mask.SetShape(Proc::SettingsEffectShapeMask::SHAPE_ELLIPSE);
    settings.mask.SetX(x);
    settings.mask.SetY(0.5);
    settings.mask.SetWidth(0.3);
    settings.mask.SetHeight(0.4);
    return EffectsPackageWithBrushSettings::Create(settings);
}

class PicCoreEffectPaintersPackageBrush : public PackageFixture
{
protected:
    void SetUp() override
    {
        PackageFixture::SetUp();
        OpenPicture(Picture(PIX_FMT_RGB24, kWidth, kHeight));
        engine->SetBrush(SettingsBrush{});
        AddValueEffect<1>::runs = 0;
        AddValueEffect<2>::runs = 0;
    }
    void Paint(const IEffectSettings::Ptr& effect)
    {
        const std::size_t before = previews.Temporary().size();
        engine->Paint(Package({effect}, "brush"), false);
        for (int i = 0; i < 5000 && previews.Temporary().size() == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(previews.Temporary().size(), before + 1) << "no preview";
    }
    static int Runs(int list) { return list == 1 ? AddValueEffect<1>::runs.load() : AddValueEffect<2>::runs.load(); }
};
}

TEST_F(PicCoreEffectPaintersPackageBrush, MovingTheShapeRerunsOnlyMaskAndBlend)
{
    const FramePtr source = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);
    Begin(PainterSettings<SettingsPainterOneInputEffectBrush>("brush"));
    Paint(MaskBlender(0.25));
    Paint(MaskBlender(0.75));
    Drop();

    EXPECT_EQ(Runs(1), 1) << "the foreground list ran again";
    EXPECT_EQ(Runs(2), 1) << "the background list ran again";
    const std::vector<FramePtr> shown = previews.Temporary();
    ASSERT_EQ(shown.size(), 2u);
    const std::uint32_t left = kWidth / 4, right = kWidth * 3 / 4, middle = kHeight / 2;
    for (std::uint32_t b = 0; b < 3; ++b)
    {
        EXPECT_EQ(ByteAt(shown[0], left, middle, b), std::uint8_t(ByteAt(source, left, middle, b) + 50)) << b;
        EXPECT_EQ(ByteAt(shown[0], right, middle, b), std::uint8_t(ByteAt(source, right, middle, b) + 100)) << b;
        EXPECT_EQ(ByteAt(shown[1], left, middle, b), std::uint8_t(ByteAt(source, left, middle, b) + 100)) << b;
        EXPECT_EQ(ByteAt(shown[1], right, middle, b), std::uint8_t(ByteAt(source, right, middle, b) + 50)) << b;
    }
    EXPECT_EQ(Pixels(Undo().GetVideo(NO_INDEX)), Pixels(source));
}

TEST_F(PicCoreEffectPaintersPackageBrush, ThePainterAfterAnUnsavedOneReusesTheResultsOfTheSameFrame)
{
    Begin(PainterSettings<SettingsPainterOneInputEffectBrush>("brush"));
    Paint(MaskBlender(0.25));
    Drop();
    Begin(PainterSettings<SettingsPainterOneInputEffectBrush>("brush"));
    Paint(MaskBlender(0.75));
    Drop();

    EXPECT_EQ(Runs(1), 1);
    EXPECT_EQ(Runs(2), 1);
    const std::vector<FramePtr> shown = previews.Temporary();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(Pixels(shown[0]), Pixels(shown[1])) << "the shape moved";
}

// An unsaved painter leaves its results in the engine's cache slot; after an effect, an undo or a
// crop the picture is another one, and the next painter must make its own.
TEST_F(PicCoreEffectPaintersPackageBrush, ResultsOfAnUnsavedPainterAreNotReusedOnAnotherPicture)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"an effect", [this] { ApplyStep(SettingsCore(Add(7))); }},
        {"an undo",
         [this] {
             Undo().GetUndoManager()->Undo();
         }},
        // A smaller picture: results of the old size must not be blended into it.
        {"a crop", [this] { ApplyStep(SettingsCore(CropSettings::Create(Proc::SettingsEffectCrop(4, 2, 32, 24)))); }},
    };
    // The undo case starts on a step of its own.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "an undo")
            ApplyStep(SettingsCore(Add(3)));
        Begin(PainterSettings<SettingsPainterOneInputEffectBrush>("brush"));
        Paint(MaskBlender(0.25));
        Drop();
        c.change();
        const FramePtr current = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);

        Begin(PainterSettings<SettingsPainterOneInputEffectBrush>("brush"));
        Paint(MaskBlender(0.25));
        Drop();
        const FramePtr shown = previews.Temporary().back();
        const Conf::FrameInfo size = current->GetFrameInfo();
        ASSERT_EQ(shown->GetFrameInfo().width, size.width);
        ASSERT_EQ(shown->GetFrameInfo().height, size.height);
        const std::uint32_t left = size.width / 4, right = size.width * 3 / 4, middle = size.height / 2;
        for (std::uint32_t b = 0; b < 3; ++b)
        {
            EXPECT_EQ(ByteAt(shown, left, middle, b), std::uint8_t(ByteAt(current, left, middle, b) + 50)) << b;
            EXPECT_EQ(ByteAt(shown, right, middle, b), std::uint8_t(ByteAt(current, right, middle, b) + 100)) << b;
        }
    }
}

TEST_F(PicCoreEffectPaintersPackageBrush, SavingWithoutPaintingOrPreviewStoresNothing)
{
    const Index steps = Undo().GetVideoCount();
    Begin(PainterSettings<SettingsPainterOneInputEffectBrush>("brush"));
    EXPECT_TRUE(engine->PaintStop(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS, false));
    EXPECT_EQ(Undo().GetVideoCount(), steps);

    Begin(PainterSettings<SettingsPainterOneInputEffectBrush>("brush"));
    Paint(MaskBlender(0.25));
    ASSERT_TRUE(Commit());
    EXPECT_EQ(Undo().GetVideoCount(), steps + 1);
    EXPECT_EQ(Pixels(Undo().GetVideo(NO_INDEX)), Pixels(previews.Temporary().back()));
}

TEST_F(PicCoreEffectPaintersPackageBrush, PreviewsFollowTheMaskPaintedMeanwhile)
{
    // With the painted mask as alpha the foreground shows where the brush went.
    const FramePtr source = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);
    SettingsBrush brushSettings;
    brushSettings.size = 4;
    engine->SetBrush(brushSettings);
    auto settings = PainterSettings<SettingsPainterOneInputEffectBrush>("brush");
    settings->opacity = 100;
    engine->PaintInit(settings, nullptr);
    engine->PaintStart(2, 2);
    IEffectSettings::Ptr painted = MaskBlender(0.5);
    dynamic_cast<SettingsEffectMaskBlender&>(painted->GetEffectSettingsRef()).useExternalMask = true;
    // Strokes and previews meet: every request runs while the stroke goes on.
    for (std::uint32_t x = 2; x < kWidth - 2; ++x)
    {
        engine->Paint(x, 2);
        engine->Paint(Package({painted}, "brush"), false);
    }
    // The last request comes after the last point: its pass sees the whole stroke.
    engine->Paint(Package({painted}, "brush"), false);
    Drop();

    ASSERT_FALSE(previews.Temporary().empty());
    const FramePtr shown = previews.Temporary().back();
    for (std::uint32_t b = 0; b < 3; ++b)
    {
        EXPECT_EQ(ByteAt(shown, kWidth / 2, 2, b), std::uint8_t(ByteAt(source, kWidth / 2, 2, b) + 50)) << b;
        EXPECT_EQ(ByteAt(shown, kWidth / 2, kHeight - 3, b),
                  std::uint8_t(ByteAt(source, kWidth / 2, kHeight - 3, b) + 100))
            << b;
    }
}
