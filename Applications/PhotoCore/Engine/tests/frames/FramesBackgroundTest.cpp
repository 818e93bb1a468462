// The cut-out foreground over the background a background removal left: where it lands, how the
// background grows, and baking it into the picture as one undoable step.

#include "FramesTestSupport.h"

#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

using namespace FramesTest;

namespace
{
// Bytes in RGB order, so blue is the third one. In the BGRA pictures the tests read back, the same
// colour has 255 in byte 0, which is what Blue() checks.
const std::uint8_t BLUE[3] = {0, 0, 255};

// An opaque red square of `side` inside a transparent margin of `margin` on every side.
FramePtr Foreground(std::uint32_t side, std::uint32_t margin = 0, std::uint8_t alpha = 255)
{
    // Foreground(40, 10) gives a 60 x 60 frame whose red square covers columns and rows 10 to 49.
    const std::uint32_t size = side + 2 * margin;
    return MakeFrame(PIX_FMT_BGRA, size, size, [=](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        const bool inside = x >= margin && x < margin + side && y >= margin && y < margin + side;
        // Margin pixels have alpha 0 but a non-zero red byte, so code that judged them by colour
        // instead of alpha would show up in the results.
        if (!inside)
            return std::uint8_t(b == 2 ? 90 : 0);
        return std::uint8_t(b == 2 ? 255 : b == 3 ? alpha : 0);
    });
}

class PicCoreOutputBackground : public FramesFixture
{
protected:
    // A uniform blue background of 100 x 100 whose step carries background settings: a colour,
    // or a picture when `pictureFile` is given.
    void OpenBackground(const std::string& pictureFile = std::string())
    {
        Open(MakeFrame(PIX_FMT_RGB24, 100, 100, [](std::uint32_t, std::uint32_t, std::uint32_t b) { return BLUE[b]; }));
        SettingsCore step;
        step.background = new BackgroundSettings;
        step.background->fileName = pictureFile;
        // The colour is set even when a picture file is named, so a test can tell which of the two
        // decides the padding.
        step.background->color = Proc::Color(0, 255, 0);
        // Turning a uniform picture upside down stores it as it is.
        step.effects.effects.push_back(FlipSettings::Create(Proc::SettingsEffectFlip(true, false)));
        engine->ApplyEffect(step, {});
        // A fatal assertion in a helper leaves only the helper; the calling test carries on after
        // it.
        ASSERT_TRUE(engine->GetSettings(NO_INDEX).background);
    }

    // The position is that of the foreground's centre, as a fraction of the background: 0.5 puts a
    // 40 pixel square on a 100 pixel side at 50 - 20 = 30.
    void AddForeground(const FramePtr& frame, double x = 0.5, double y = 0.5)
    {
        ShapeInfo shape(*ForegroundInfo::Create(IToolsId::BACKGROUND_ERASE));
        // The cast relies on the shape having just been built from a ForegroundInfo. The position
        // is set before SetShape hands the shape and its frame to the engine.
        auto& foreground = static_cast<ForegroundInfo&>(shape.GetImpl());
        foreground.GetPosition().SetX(x);
        foreground.GetPosition().SetY(y);
        engine->SetShape(shape, frame);
        // With exactly one foreground active, the tests can address it as item 0.
        ASSERT_EQ(engine->GetShapeActiveItemCount(SHAPE_TYPE_FOREGROUND), 1u);
    }

    // Takes BGRA bytes and leaves alpha out, so callers check byte 3 themselves where it matters.
    static bool Red(const FramePtr& frame, std::uint32_t x, std::uint32_t y)
    {
        return ByteAt(frame, x, y, 0) == 0 && ByteAt(frame, x, y, 1) == 0 && ByteAt(frame, x, y, 2) == 255;
    }
    static bool Blue(const FramePtr& frame, std::uint32_t x, std::uint32_t y)
    {
        return ByteAt(frame, x, y, 0) == 255 && ByteAt(frame, x, y, 1) == 0 && ByteAt(frame, x, y, 2) == 0;
    }
    static bool Green(const FramePtr& frame, std::uint32_t x, std::uint32_t y)
    {
        return ByteAt(frame, x, y, 0) == 0 && ByteAt(frame, x, y, 1) == 255 && ByteAt(frame, x, y, 2) == 0;
    }
};
}

TEST_F(PicCoreOutputBackground, TheForegroundLandsWhereItsCentreSaysAndTheBackgroundGrowsToHoldIt)
{
    struct Case
    {
        const char* name;
        FramePtr foreground;
        double positionX;
        std::uint32_t width;
        // The foreground's left column in the result and the background's.
        std::uint32_t left;
        std::uint32_t backgroundLeft;
    };
    // Centred on the left edge, the square sticks out by 19 columns: the result is 100 + 19 = 119
    // wide, the background starts at column 19 and the square fills columns 0 to 39. In the margin
    // case the 60 pixel frame starts at 20 and its red part at 20 + 10 = 30, the same place as
    // without a margin.
    for (const Case& c : {Case{"centred 40 x 40", Foreground(40), 0.5, 100, 30, 0},
                          Case{"centre on the left edge", Foreground(40), 0.0, 119, 0, 19},
                          Case{"transparent margins trimmed", Foreground(40, 10), 0.5, 100, 30, 0}})
    {
        SCOPED_TRACE(c.name);
        OpenBackground();
        // Copied deeply before the engine gets the frame, so that trimming or drawing in the
        // shared pixels would show in the comparison at the end.
        const FramePtr stored = c.foreground->Copy(Proc::IDataVideo::COPY_DEEP);
        AddForeground(c.foreground, c.positionX);
        const FramePtr picture = engine->GetVideoRenderable();
        ASSERT_TRUE(picture);
        // The background went in as RGB24; the checks below need the BGRA byte order and its alpha
        // byte.
        ASSERT_EQ(picture->GetPixelFormat(), PIX_FMT_BGRA);
        ASSERT_EQ(picture->GetFrameInfo().width, c.width);
        ASSERT_EQ(picture->GetFrameInfo().height, 100u);
        for (std::uint32_t y = 0; y < 100; ++y)
            for (std::uint32_t x = 0; x < c.width; ++x)
            {
                // The foreground is tested first because it covers part of the background. Its
                // vertical centre stays at 0.5, hence rows 30 to 69. What belongs to neither is
                // padding, which only the left edge case has, in columns 0 to 18.
                const bool onForeground = x >= c.left && x < c.left + 40 && y >= 30 && y < 70;
                const bool onBackground = x >= c.backgroundLeft && x < c.backgroundLeft + 100;
                ASSERT_TRUE(onForeground ? Red(picture, x, y) : onBackground ? Blue(picture, x, y) : Green(picture, x, y))
                    << x << "," << y << ": " << int(ByteAt(picture, x, y, 0)) << " " << int(ByteAt(picture, x, y, 1))
                    << " " << int(ByteAt(picture, x, y, 2));
                ASSERT_EQ(ByteAt(picture, x, y, 3), 255) << "a colour background pads opaque";
            }
        const FramePtr kept = engine->GetShapeItemVideo(0, NO_INDEX);
        EXPECT_EQ(kept->GetFrameInfo().width, stored->GetFrameInfo().width) << "the stored frame is never trimmed";
        EXPECT_EQ(Pixels(kept), Pixels(stored));
        EXPECT_EQ(engine->GetVideoPure()->GetFrameInfo().width, 100u) << "the step's picture stays as it was";
    }
}

// The settings still hold green as colour, so a transparent border proves that a named picture
// file takes precedence over the colour.
TEST_F(PicCoreOutputBackground, APictureBackgroundGrowsWithTransparentPixels)
{
    OpenBackground("beach.png");
    AddForeground(Foreground(40), 0.0);
    const FramePtr picture = engine->GetVideoRenderable();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->GetFrameInfo().width, 119u);
    // Column 5 lies in the 19 added columns. Row 10 is above the square, which spans rows 30 to
    // 69, and row 40 is inside it.
    EXPECT_EQ(ByteAt(picture, 5, 10, 3), 0) << "the new border is transparent";
    EXPECT_EQ(ByteAt(picture, 5, 40, 3), 255) << "the foreground is opaque";
    EXPECT_TRUE(Red(picture, 5, 40));
    EXPECT_EQ(ByteAt(picture, 60, 10, 3), 255) << "the background is opaque";
    EXPECT_TRUE(Blue(picture, 60, 10));
}

TEST_F(PicCoreOutputBackground, ApplyingTheForegroundIsOneStepThatOneUndoTakesBack)
{
    OpenBackground();
    AddForeground(Foreground(40), 0.0);
    // Taken before the apply, as the reference for what must be baked in. With the centre at 0.0
    // it is wider than the stored picture, so the two cannot be confused.
    const FramePtr composed = engine->GetVideoRenderable();
    const Index before = engine->GetCurrentIndex();

    engine->GetBackgroundEngine().ApplyForeground();

    EXPECT_EQ(engine->GetCurrentIndex(), before + 1);
    EXPECT_EQ(engine->GetSettings(NO_INDEX).effects.package.GetCurrentToolID(), IToolsId::BACKGROUND_ERASE);
    EXPECT_FALSE(engine->GetSettings(NO_INDEX).background) << "the new step shows its picture alone";
    // The foreground is now part of the picture, so it has to be hidden or it would be drawn a
    // second time. The equal pure and renderable pictures below confirm that nothing is laid on
    // top.
    EXPECT_FALSE(engine->GetShapeItemInfo(0, NO_INDEX)->IsVisible());
    EXPECT_EQ(Pixels(engine->GetVideoPure()), Pixels(composed));
    EXPECT_EQ(Pixels(engine->GetVideoRenderable()), Pixels(composed));

    // A single undo has to restore the picture, the background settings and the foreground's
    // visibility together.
    engine->Undo();
    EXPECT_EQ(engine->GetCurrentIndex(), before);
    EXPECT_TRUE(engine->GetShapeItemInfo(0, NO_INDEX)->IsVisible()) << "the foreground comes back with the picture";
    EXPECT_TRUE(engine->GetSettings(NO_INDEX).background);
    EXPECT_EQ(engine->GetVideoPure()->GetFrameInfo().width, 100u);
    EXPECT_TRUE(ThrowNames().empty());
}

TEST_F(PicCoreOutputBackground, WithoutAVisibleForegroundNothingIsComposedOrStored)
{
    struct Case
    {
        const char* name;
        FramePtr foreground;
    };
    // The second foreground is a 50 x 50 frame with a red square of alpha 0. It counts as an
    // active item, yet has nothing to show, so having an item is not enough for composing.
    for (const Case& c : {Case{"no foreground", nullptr}, Case{"a foreground without a visible pixel", Foreground(40, 5, 0)}})
    {
        SCOPED_TRACE(c.name);
        OpenBackground();
        if (c.foreground)
            AddForeground(c.foreground);
        const Index before = engine->GetCurrentIndex();

        const FramePtr picture = engine->GetVideoRenderable();
        ASSERT_TRUE(picture);
        EXPECT_EQ(Pixels(picture), Pixels(engine->GetVideoPure())) << "the background alone";

        // Rendering falls back to the plain background, whereas applying with nothing to bake in
        // is an error.
        EXPECT_THROW(engine->GetBackgroundEngine().ApplyForeground(), PhotoCoreException);
        EXPECT_EQ(engine->GetCurrentIndex(), before) << "nothing stored";
        EXPECT_FALSE(engine->IsUndoEnabled() && engine->GetCurrentIndex() != before);
    }
}

TEST_F(PicCoreOutputBackground, AFailedApplyLeavesNeitherThePictureNorTheHiddenForeground)
{
    // Two steps of a 5000 x 5000 BGRA picture fit in memory; the composed third one does not, and
    // no frame can be swapped out when the swap files get no names: storing the step fails after
    // the step went in.
    FramePtr large = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{5000, 5000, 1, 1});
    large->Fill(Proc::Color(0, 0, 255));
    // One frame takes 5000 x 5000 x 4 = 100,000,000 bytes, three take 300,000,000. With a limit
    // above that nothing would be swapped out and the failure this test needs would not occur, so
    // it stops here.
    ASSERT_GT(3 * 5000ull * 5000 * 4, IPhotoCoreUndo::MEMORY_LIMIT);
    // Shared with the generator, which the engine may keep longer than this function runs; atomic,
    // so that it can be flipped while another thread asks for a name.
    auto refuseNames = std::make_shared<std::atomic<bool>>(false);
    IPhotoCore::Initializer init;
    init.versionNumber = "1.0";
    init.temporaryDir = folder.Path();
    init.frame = large;
    init.nameGenerator = [refuseNames, n = 0]() mutable {
        if (*refuseNames)
            throw std::runtime_error("no more swap file names");
        return "swap" + std::to_string(++n);
    };
    engine = IPhotoCore::Create(init);
    // The local pointer and the initializer both refer to the large frame; letting go of them
    // keeps the test itself from holding it in memory.
    large.reset();
    init.frame.reset();
    KeepCoreFormats(*engine);
    SettingsCore step;
    step.background = new BackgroundSettings;
    step.background->color = Proc::Color(0, 255, 0);
    step.effects.effects.push_back(FlipSettings::Create(Proc::SettingsEffectFlip(true, false)));
    engine->ApplyEffect(step, {});
    ASSERT_EQ(engine->GetCurrentIndex(), 1u);
    // Centred, the small square does not enlarge the background, so the composed picture is again
    // 5000 x 5000.
    AddForeground(Foreground(40));
    // Names are refused only from here on, so that the setup steps above cannot fail for want of
    // one.
    const Index before = engine->GetCurrentIndex();
    *refuseNames = true;

    EXPECT_THROW(engine->GetBackgroundEngine().ApplyForeground(), std::runtime_error);

    EXPECT_EQ(engine->GetCurrentIndex(), before) << "the half-stored step is rolled back";
    EXPECT_TRUE(engine->GetShapeItemInfo(0, NO_INDEX)->IsVisible());
    EXPECT_TRUE(engine->GetSettings(NO_INDEX).background);
    // The failed step must be discarded, not merely undone, or a redo could bring it back.
    EXPECT_FALSE(engine->IsRedoEnabled());
    *refuseNames = false;
}
