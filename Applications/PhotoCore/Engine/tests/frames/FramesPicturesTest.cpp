// The pictures the engine hands out: the current picture with the overlay of the current mask,
// the output conversion, cut-outs through a mask, the full scene and previews.

#include "FramesTestSupport.h"

#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>

#include <Korvel/Proc/SettingsEffectBlendPalette.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace FramesTest;

namespace
{
// Counts the palette effects made for blenders; they are the palette plug-in's own.
std::atomic<int> paletteEffects{0};

// Registered under DEFAULT, it counts the request and then asks the factory for the KORVEL
// implementation by name. Asking for DEFAULT here would lead back into this function. The unnamed
// factory data is ignored.
boost::intrusive_ptr<Proc::ITwoInputEffectVideo> CountedPalette(
    const boost::intrusive_ptr<const Proc::IEffectFactory>& factory,
    const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
{
    ++paletteEffects;
    return factory->CreateTwoInputEffectVideo(Proc::SettingsEffectBlendPalette::CLASS_ID, Proc::ImplNames::KORVEL,
                                              nullptr);
}

// Here the rectangle holds edges, not distances: left and top belong to it, right and bottom do
// not. {10, 20, 5, 15} therefore sets columns 10 to 19 and rows 5 to 14.
FramePtr Square(std::uint32_t width, std::uint32_t height, const Proc::CropInfo& square, std::uint8_t value)
{
    return MakeFrame(PIX_FMT_GRAY8, width, height, [&](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        return PictureDrawable::Inside(square, x, y) ? value : std::uint8_t(0);
    });
}

// A drawable that renders the scene it is given, as it is.
class SceneDrawable final : public IDrawable
{
public:
    // Ignores the region, so it suits only requests for the whole scene, and hands out the stored
    // frame itself rather than a copy.
    FramePtr Render(const Proc::CropInfo&) override { return scene; }

    FramePtr scene;
};

class PicCoreOutputFrames : public FramesFixture
{
};
}

TEST_F(PicCoreOutputFrames, TheMaskOfTheCurrentToolIsShownInPaletteColoursAndOnlyByGetVideo)
{
    // The static makes the registration run once per process, even when the test is repeated. It
    // must come before the engine makes its first palette blender, otherwise that blender would go
    // uncounted.
    static const bool registered = [] {
        InitializeMediaCore();
        Registry().RegisterTwoInputVideoEffect(Proc::SettingsEffectBlendPalette::CLASS_ID, Proc::ImplNames::DEFAULT,
                                               &CountedPalette, 0);
        return true;
    }();
    (void)registered;
    const FramePtr picture = Picture(PIX_FMT_RGB24, 40, 30);
    Open(picture);
    // The tool is chosen before the mask is loaded because the mask belongs to the tool current at
    // that moment. Switching the tool further down hides the overlay again.
    engine->SetCurrentTool(IToolsId::OBJECT_ERASE);
    // Value 255 is opaque black in the brush palette.
    const Proc::CropInfo square{10, 20, 5, 15};
    engine->LoadMask(WritePgm(File("mask.pgm"), Square(40, 30, square, 255)));
    // The counter is shared by the whole process and may already be above 0, so only the
    // difference counts. It is read before the first GetVideo, so a blender made by either
    // GetVideo call below would fail the check.
    const int blendersAfterOpening = paletteEffects;

    const FramePtr overlaid = engine->GetVideo();
    ASSERT_TRUE(overlaid);
    ASSERT_EQ(overlaid->GetPixelFormat(), PIX_FMT_RGB24);
    for (std::uint32_t y = 0; y < 30; ++y)
        for (std::uint32_t x = 0; x < 40; ++x)
            for (std::uint32_t b = 0; b < 3; ++b)
                ASSERT_EQ(ByteAt(overlaid, x, y, b), PictureDrawable::Inside(square, x, y) ? 0 : ByteAt(picture, x, y, b))
                    << x << "," << y;
    EXPECT_EQ(Pixels(engine->GetVideoPure()), Pixels(picture)) << "no overlay without asking for it";
    // A second request has to give the same bytes, which would fail if the first had blended the
    // overlay into the stored picture.
    EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(overlaid));
    EXPECT_EQ(paletteEffects, blendersAfterOpening) << "one blender for one overlay description, not one per picture";
    EXPECT_EQ(Pixels(engine->GetVideoOriginal()), Pixels(picture));

    engine->SetCurrentTool(IToolsId::COPYPASTE);
    EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(picture)) << "the mask belongs to another tool";
    // Still false with COPYPASTE current: the mask counts here although GetVideo no longer shows
    // it.
    EXPECT_FALSE(engine->IsVideoRenderable()) << "a mask exists";
    EXPECT_TRUE(ThrowNames().empty());
}

TEST_F(PicCoreOutputFrames, WhileAStrokeIsPaintedThePicturesAreThePaintersOwn)
{
    const FramePtr picture = Picture(PIX_FMT_RGB24, 60, 40);
    Open(picture);
    SettingsBrush brush;
    brush.size = 7;
    brush.index = 255;
    engine->SetBrush(brush);
    // The order is brush, PaintInit, PaintStart, then Paint. The stroke runs along row 10 from
    // column 10 to 30, which with size 7 stays well inside the 60 x 40 picture.
    engine->PaintInit(new SettingsPainterSelBrush, nullptr);
    ASSERT_TRUE(engine->PaintStart(10, 10).frame);
    engine->Paint(30, 10);

    const FramePtr painted = engine->GetVideo();
    ASSERT_TRUE(painted);
    EXPECT_NE(Pixels(painted), Pixels(picture)) << "the stroke shows";
    // Unlike the mask overlay, a running stroke is part of the pure picture too.
    EXPECT_EQ(Pixels(engine->GetVideoPure()), Pixels(painted));

    engine->PaintStopWithoutSaving(true);
    EXPECT_EQ(Pixels(engine->GetVideoPure()), Pixels(picture)) << "no stroke, the stored picture";
}

TEST_F(PicCoreOutputFrames, PicturesLeaveInTheOutputFormatTheApplicationChose)
{
    Open(Picture(PIX_FMT_RGB24, 8, 6));
    engine->SetOutputColorSpace(Proc::SettingsColorspaceConverter({PIX_FMT_BGRA}, true));
    EXPECT_EQ(engine->GetVideo()->GetPixelFormat(), PIX_FMT_BGRA);

    // A second engine is needed to see the default, since the output format of the fixture's
    // engine has just been changed.
    IPhotoCore::Initializer init;
    init.temporaryDir = folder.Path();
    init.frame = Picture(PIX_FMT_RGB24, 8, 6);
    init.nameGenerator = [] { return "fresh"; };
    const IPhotoCore::Ptr fresh = IPhotoCore::Create(init);
    EXPECT_EQ(fresh->GetVideo()->GetPixelFormat(), PIX_FMT_ARGB) << "ARGB until told otherwise";
    // An unknown name gives null rather than an exception.
    EXPECT_EQ(fresh->GetVideoPackage("no such package"), nullptr);

    // A named step's picture is handed out as stored, without the conversion.
    SettingsCore step(FlipSettings::Create(Proc::SettingsEffectFlip(true, false)));
    // The name goes on the step's package before ApplyEffect; GetVideoPackage looks the picture up
    // by it.
    step.effects.package.name = "upside down";
    engine->ApplyEffect(step, {});
    const FramePtr named = engine->GetVideoPackage("upside down");
    ASSERT_TRUE(named);
    // The engine's output format is still BGRA at this point, so RGB24 shows that the conversion
    // was skipped.
    EXPECT_EQ(named->GetPixelFormat(), PIX_FMT_RGB24);
}

TEST_F(PicCoreOutputFrames, AMaskCutsOutTheSelectedPixelsToTheirBox)
{
    const FramePtr picture = Picture(PIX_FMT_RGB24, 12, 8);
    Open(picture);
    // Column 0 holds 0, the block 3..8 x 2..5 the value 90, everything else 7.
    const FramePtr mask = MakeFrame(PIX_FMT_GRAY8, 12, 8, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        return std::uint8_t(x == 0 ? 0 : x >= 3 && x < 9 && y >= 2 && y < 6 ? 90 : 7);
    });

    // One selection and the cut-out expected from it. The box holds edges in the picture, right
    // and bottom exclusive, so {3, 9, 2, 6} means a cut-out of 6 x 4 pixels.
    struct Case
    {
        const char* name;
        // An empty list selects every mask value except 0.
        std::vector<std::uint8_t> values;
        Proc::CropInfo box;
        PixFmt format;
    };
    // The format follows from whether the selection fills its box. Value 7 covers columns 1 to 11
    // except the block of 90, so unselected pixels remain inside the box and the result needs
    // alpha: BGRA. The empty list takes 7 and 90 together, which fill the same box without a gap,
    // so RGB24 is enough.
    for (const Case& c : {Case{"the value 90 fills its box", {90}, {3, 9, 2, 6}, PIX_FMT_RGB24},
                          Case{"0 selects exactly the unmasked column", {0}, {0, 1, 0, 8}, PIX_FMT_RGB24},
                          Case{"7 leaves a hole in its box", {7}, {1, 12, 0, 8}, PIX_FMT_BGRA},
                          Case{"every value but 0", {}, {1, 12, 0, 8}, PIX_FMT_RGB24}})
    {
        MaskedVideoSettings settings;
        settings.frame = picture;
        settings.mask = mask;
        settings.rect = Proc::CropInfo{0, 12, 0, 8};
        settings.maskValues = c.values;
        const FramePtr cut = engine->GetVideoMasked(settings);
        ASSERT_TRUE(cut) << c.name;
        EXPECT_EQ(cut->GetFrameInfo().width, c.box.right - c.box.left) << c.name;
        EXPECT_EQ(cut->GetFrameInfo().height, c.box.bottom - c.box.top) << c.name;
        EXPECT_EQ(cut->GetPixelFormat(), c.format) << c.name;
        for (std::uint32_t y = c.box.top; y < c.box.bottom; ++y)
            for (std::uint32_t x = c.box.left; x < c.box.right; ++x)
            {
                // Pixel (0, 0) of the cut-out is the top-left corner of the box, so picture
                // coordinates are shifted by it.
                const std::uint32_t cx = x - c.box.left, cy = y - c.box.top;
                if (c.format == PIX_FMT_RGB24)
                {
                    ASSERT_EQ(ByteAt(cut, cx, cy, 0), ByteAt(picture, x, y, 0)) << c.name;
                    continue;
                }
                // The mask is read in picture coordinates. The lookup works only for a case that
                // lists its values: with an empty list it would find nothing selected, but that
                // case is RGB24 and has already left through the branch above.
                const std::uint8_t value = ByteAt(mask, x, y);
                const bool selected = std::find(c.values.begin(), c.values.end(), value) != c.values.end();
                ASSERT_EQ(ByteAt(cut, cx, cy, 3), selected ? 255 : 0) << c.name << " at " << x << "," << y;
                // Colour is compared only where selected; the colour bytes in the hole are left
                // open.
                if (selected)
                {
                    ASSERT_EQ(ByteAt(cut, cx, cy, 2), ByteAt(picture, x, y, 0)) << c.name << ": BGRA, red third";
                }
            }
    }
    EXPECT_EQ(Pixels(engine->GetVideoPure()), Pixels(picture)) << "the picture keeps its pixels";

    MaskedVideoSettings nothing;
    nothing.frame = picture;
    nothing.mask = mask;
    nothing.rect = Proc::CropInfo{0, 12, 0, 8};
    // The mask holds only 0, 7 and 90, so 200 matches no pixel.
    nothing.maskValues = {200};
    EXPECT_EQ(engine->GetVideoMasked(nothing), nullptr) << "nothing selected";
    // Settings without a mask fall back to the engine's current one, and none has been loaded
    // here.
    EXPECT_EQ(engine->GetVideoMasked(MaskedVideoSettings()), nullptr) << "no current mask";
}

TEST_F(PicCoreOutputFrames, ACutOutOfAPictureWithAlphaKeepsItsAlphaWhereSelected)
{
    // Alpha runs from 100 to 105 by column while the colour bytes stay at 55 or below, so a
    // mixed-up channel or a shifted column shows in the value.
    const FramePtr picture = MakeFrame(PIX_FMT_BGRA, 6, 4, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        return std::uint8_t(b == 3 ? 100 + x : 10 * x + y + b);
    });
    // The copy must be deep: a second pointer to the same pixels would compare the picture with
    // itself and hide any write into it.
    const FramePtr untouched = picture->Copy(Proc::IDataVideo::COPY_DEEP);
    Open(picture);
    MaskedVideoSettings settings;
    settings.frame = picture;
    settings.mask = Square(6, 4, Proc::CropInfo{1, 5, 1, 3}, 90);
    settings.rect = Proc::CropInfo{0, 6, 0, 4};
    const FramePtr cut = engine->GetVideoMasked(settings);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->GetFrameInfo().width, 4u);
    // The mask selects columns 1 to 4 and rows 1 to 2, so this is picture pixel (1, 1) with alpha
    // 100 + 1. The selection fills its box, yet the alpha is the picture's own and not 255.
    EXPECT_EQ(ByteAt(cut, 0, 0, 3), 101) << "the picture's own alpha";
    // Cut-out pixel (3, 1) is picture pixel (4, 2), whose first byte is 10 * 4 + 2 + 0 = 42.
    EXPECT_EQ(ByteAt(cut, 3, 1, 0), ByteAt(picture, 4, 2, 0));
    EXPECT_EQ(Pixels(picture), Pixels(untouched)) << "the cut-out's alpha is never written into the given picture";
}

TEST_F(PicCoreOutputFrames, TheFullSceneTakesThePicturesColoursWhereItIsFullyTransparent)
{
    const FramePtr picture = Picture(PIX_FMT_RGB24, 10, 8);
    Open(picture);
    PictureDrawable drawable;
    drawable.picture = picture;
    // Columns 5 to 8, rows 4 to 6. The drawable's default rectangle covers columns 2 to 5, rows 1
    // to 3, so the two do not overlap.
    drawable.erased = Proc::CropInfo{5, 9, 4, 7};
    engine->SetDrawable(&drawable);

    // For GetVideoFull the four numbers are distances from the edges, so all zeros ask for the
    // whole scene.
    const FramePtr scene = engine->GetVideoFull(Proc::CropInfo{});
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->GetPixelFormat(), PIX_FMT_BGRA);
    for (std::uint32_t y = 0; y < 8; ++y)
        for (std::uint32_t x = 0; x < 10; ++x)
        {
            const bool erased = PictureDrawable::Inside(drawable.erased, x, y);
            const bool drawn = PictureDrawable::Inside(drawable.rectangle, x, y);
            ASSERT_EQ(ByteAt(scene, x, y, 3), erased ? 0 : 255) << "the rendered alpha stays, at " << x << "," << y;
            // The drawable leaves 77 in the colour bytes of erased pixels, so the picture's
            // colours must have replaced it. The scene is BGRA and the picture RGB24, hence byte b
            // against byte 2 - b.
            for (std::uint32_t b = 0; b < 3; ++b)
                ASSERT_EQ(ByteAt(scene, x, y, b), drawn && !erased ? 200 + b : ByteAt(picture, x, y, 2 - b))
                    << x << "," << y << " byte " << b;
        }

    // A region: the distances from the edges reach the drawable, the picture shows through in it.
    const FramePtr region = engine->GetVideoFull(Proc::CropInfo{4, 1, 3, 0});
    ASSERT_TRUE(region);
    // 10 columns less 4 on the left and 1 on the right leave 5; 8 rows less 3 at the top and 0 at
    // the bottom leave 5.
    EXPECT_EQ(region->GetFrameInfo().width, 5u);
    EXPECT_EQ(region->GetFrameInfo().height, 5u);
    EXPECT_EQ(drawable.lastRegion, (Proc::CropInfo{4, 1, 3, 0}));
    EXPECT_EQ(ByteAt(region, 3, 2, 0), ByteAt(picture, 7, 5, 2)) << "erased pixel (7, 5) shows the picture";

    // The cut-out of the current mask comes from the scene of the mask's rectangle.
    engine->LoadMask(WritePgm(File("mask.pgm"), Square(10, 8, Proc::CropInfo{2, 4, 1, 3}, 90)));
    const FramePtr cut = engine->GetVideoMasked(MaskedVideoSettings());
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->GetFrameInfo().width, 2u);
    // The mask covers columns 2 to 3 and rows 1 to 2, so this is scene pixel (2, 1), the corner of
    // the drawn rectangle, whose blue byte is 200 + 0.
    EXPECT_EQ(ByteAt(cut, 0, 0, 0), 200) << "the drawn rectangle is part of the scene";
    EXPECT_TRUE(ThrowNames().empty());
}

TEST_F(PicCoreOutputFrames, TheFullSceneFindsATransparentPixelWhereverItsAlphaByteLies)
{
    struct Point
    {
        std::uint32_t x, y;
    };
    struct Case
    {
        PixFmt format;
        std::uint32_t width, height;
        // Empty for a scene that is opaque throughout.
        std::optional<Point> erased;
    };
    // In the small scenes, x = 5 lies inside a group of four, x = 19 is the last pixel of the
    // fifth group, and (20, 6) is the single pixel left over in the last row, the very end of the
    // frame.
    std::vector<Case> cases;
    // 21 pixels a row: five groups of four and one more.
    for (const PixFmt format : {PIX_FMT_ARGB, PIX_FMT_ABGR, PIX_FMT_RGBA, PIX_FMT_BGRA})
        for (const std::optional<Point> erased : {std::optional<Point>(), std::optional<Point>(Point{5, 0}),
                                                  std::optional<Point>(Point{19, 3}),
                                                  std::optional<Point>(Point{20, 6})})
            cases.push_back({format, 21, 7, erased});
    // Large enough to be read in bands side by side: in the first band, the last, or none.
    for (const std::optional<Point> erased :
         {std::optional<Point>(), std::optional<Point>(Point{3, 0}), std::optional<Point>(Point{1000, 599})})
        cases.push_back({PIX_FMT_ARGB, 1001, 600, erased});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(int(c.format)) + " " + std::to_string(c.width) + "x" + std::to_string(c.height)
                     + (c.erased ? " erased at " + std::to_string(c.erased->x) + "," + std::to_string(c.erased->y)
                                 : " opaque"));
        const FramePtr picture = Picture(PIX_FMT_RGB24, c.width, c.height);
        Open(picture);
        // Position of alpha in the drawable's format; the scene the engine returns is BGRA, where
        // it is always byte 3.
        const std::uint32_t alphaByte = c.format == PIX_FMT_ARGB || c.format == PIX_FMT_ABGR ? 0 : 3;
        const auto transparent = [&](std::uint32_t x, std::uint32_t y) {
            return c.erased && c.erased->x == x && c.erased->y == y;
        };
        SceneDrawable drawable;
        // All colour bytes are 9, so the expected value of an opaque pixel does not depend on the
        // channel order of the format.
        drawable.scene = MakeFrame(c.format, c.width, c.height, [&](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
            return std::uint8_t(b != alphaByte ? 9 : transparent(x, y) ? 0 : 255);
        });
        engine->SetDrawable(&drawable);
        const FramePtr scene = engine->GetVideoFull(Proc::CropInfo{});
        // The engine outlives the drawable, which dies at the end of this pass, so it is detached
        // first. This comes before the assertions because a failing one returns at once.
        engine->SetDrawable(nullptr);
        ASSERT_TRUE(scene);
        ASSERT_EQ(scene->GetPixelFormat(), PIX_FMT_BGRA);
        // The rendered alpha stays; the picture's colours show where it is 0.
        for (std::uint32_t y = 0; y < c.height; ++y)
            for (std::uint32_t x = 0; x < c.width; ++x)
                for (std::uint32_t b = 0; b < 4; ++b)
                {
                    const std::uint8_t expected = b == 3 ? (transparent(x, y) ? 0 : 255)
                                                  : transparent(x, y) ? ByteAt(picture, x, y, 2 - b)
                                                                      : 9;
                    // A plain comparison lets only a mismatch reach the test framework; the large
                    // scenes have 1001 * 600 * 4 = 2,402,400 bytes each.
                    if (ByteAt(scene, x, y, b) != expected)
                        FAIL() << x << "," << y << " byte " << b << ": " << int(ByteAt(scene, x, y, b)) << ", not "
                               << int(expected);
                }
    }
}

TEST_F(PicCoreOutputFrames, WithoutADrawableTheSceneIsReportedOnceAndNull)
{
    Open(Picture(PIX_FMT_RGB24, 10, 8));
    EXPECT_EQ(engine->GetVideoFull(Proc::CropInfo{}), nullptr);
    EXPECT_EQ(ThrowNames(), std::vector<std::string>{"SCENE_RENDERING"});

    // Without a picture, Render counts the call and returns null: the second way to end up without
    // a scene.
    PictureDrawable empty;
    engine->SetDrawable(&empty);
    EXPECT_EQ(engine->GetVideoFull(Proc::CropInfo{}), nullptr);
    EXPECT_EQ(empty.renders, 1);
    EXPECT_EQ(ThrowNames().size(), 2u);
    // ThrowNames takes the same non-recursive mutex, so it must not be called after this line.
    std::lock_guard<std::mutex> lock(handlers.mutex);
    try
    {
        // Rethrowing is how the stored exception is read. It cannot return normally, and another
        // exception type would escape the catch and fail the test.
        boost::rethrow_exception(handlers.throwExceptions.back());
    }
    catch (const PhotoCoreException& e)
    {
        EXPECT_EQ(ErrorCodeOf(e), 8);
    }
}

TEST_F(PicCoreOutputFrames, PreviewsCoverTheSizeAndAreCroppedAboutTheCentre)
{
    // Columns tell where they came from: byte 0 is x / 4.
    const FramePtr wide = MakeFrame(PIX_FMT_RGB24, 1000, 500, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        return std::uint8_t(b == 0 ? x / 4 : b == 1 ? y / 2 : 128);
    });
    Open(wide);
    const Conf::FrameInfo size{200, 200, 1, 1};

    // To cover 200 x 200 the larger of 200/1000 and 200/500 is used, 0.4, which gives 400 x 200.
    // The 200 surplus columns are cut evenly, 100 on each side. The tolerances below leave room
    // for resampling.
    const FramePtr plain = engine->GetVideoPreview(wide, size);
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->GetFrameInfo().width, 200u);
    ASSERT_EQ(plain->GetFrameInfo().height, 200u);
    // Scaled to 400 x 200 and cropped at x 100: preview column 0 is picture column 250.
    EXPECT_NEAR(ByteAt(plain, 0, 100, 0), 250 / 4, 2);
    // Preview column 199 is column 299 of the scaled picture, and 299 / 0.4 is about 747.
    EXPECT_NEAR(ByteAt(plain, 199, 100, 0), 747 / 4, 2);
    EXPECT_NEAR(ByteAt(plain, 100, 199, 1), 249, 3);

    // A flip as the effect, cropped before or after it: the same picture, mirrored.
    EffectsSettings mirror(IEffectSettings::ConstPtr(FlipSettings::Create(Proc::SettingsEffectFlip(false, true))));
    // A centred crop is symmetric, columns 100 to 299 of 400, so mirroring before or after it
    // keeps the same columns.
    for (const std::int32_t cropMode : {1, 2})
    {
        PreviewPolicy policy;
        policy.cropMode = cropMode;
        const FramePtr flipped = engine->GetVideoEffectPreview(mirror, size, policy, NO_INDEX);
        ASSERT_TRUE(flipped) << "crop mode " << cropMode;
        ASSERT_EQ(flipped->GetFrameInfo().width, 200u) << "crop mode " << cropMode;
        EXPECT_NEAR(ByteAt(flipped, 0, 100, 0), ByteAt(plain, 199, 100, 0), 1) << "crop mode " << cropMode;
        EXPECT_NEAR(ByteAt(flipped, 199, 100, 0), ByteAt(plain, 0, 100, 0), 1) << "crop mode " << cropMode;
    }
    PreviewPolicy uncropped;
    // The default policy does not crop, so the whole covering size of 400 x 200 comes back.
    EXPECT_EQ(engine->GetVideoEffectPreview(mirror, size, uncropped, NO_INDEX)->GetFrameInfo().width, 400u);

    // Resized into 300 x 100 onto a transparent colour: 200 x 100 of picture, bands of 50 either side.
    PreviewPolicy onto;
    // Fitting takes the smaller of 300/1000 and 100/500, 0.2, so the picture lies in columns 50 to
    // 249 and the background fills the rest.
    onto.resizeMode = 1;
    onto.background = Proc::Color(0, 0, 0, 0);
    const FramePtr fitted = engine->GetVideoEffectPreview(EffectsSettings(), Conf::FrameInfo{300, 100, 1, 1}, onto, NO_INDEX);
    ASSERT_TRUE(fitted);
    ASSERT_EQ(fitted->GetPixelFormat(), PIX_FMT_BGRA);
    ASSERT_EQ(fitted->GetFrameInfo().width, 300u);
    ASSERT_EQ(fitted->GetFrameInfo().height, 100u);
    EXPECT_EQ(ByteAt(fitted, 10, 50, 3), 0);
    EXPECT_EQ(ByteAt(fitted, 290, 50, 3), 0);
    EXPECT_EQ(ByteAt(fitted, 150, 50, 3), 255);
    // Column 51 is the picture's second scaled column, about column 5 of the original, where x / 4
    // is 1. Red is byte 2 here because the result is BGRA.
    EXPECT_NEAR(ByteAt(fitted, 51, 50, 2), 1, 2) << "the picture's first columns follow the band";
    EXPECT_TRUE(ThrowNames().empty());
}
