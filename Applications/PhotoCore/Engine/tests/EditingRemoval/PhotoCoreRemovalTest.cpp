// Background removal on the engine: the selected object becomes the frame of a foreground shape
// and the step's picture the new background; shapes follow a background of another size; a
// removal that has nothing new to do runs nothing; failures leave nothing behind.

#include "RemovalTestSupport.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <cmath>

using namespace RemovalTest;

namespace
{
// 200 x 120 with a disc of radius 20 around (60, 50): a 41 x 41 cut-out centred on
// ((40 + 81) / 2 / 200, (30 + 71) / 2 / 120).
constexpr Disc kDisc{60, 50, 20};
// The disc covers columns 40 to 80, so its box ends at the exclusive edge 81 and its centre lies
// half a pixel past pixel 60, at 60.5.
constexpr double kDiscCentreX = 60.5 / 200;
constexpr double kDiscCentreY = 50.5 / 120;

// A removal implementation that hands back no cut-out, as when the effect produced nothing.
class NoCutOut final : public TestEffectBase<Proc::IVarInputEffectVideo>
{
public:
    FramePtr Process(const std::vector<FramePtr>&) override { return nullptr; }
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }
    void SetSettings(const Proc::Settings& settings) override
    {
        // Casting to a reference throws std::bad_cast when the settings belong to another effect,
        // so a wrong pairing does not pass unnoticed.
        m_settings = dynamic_cast<const Proc::SettingsEffectRemoveBackground&>(settings);
    }
    using TestEffectBase::SetSettings;

    // Has the form of the factory function that the registry takes; both arguments are ignored
    // because the effect makes no frames.
    static boost::intrusive_ptr<Proc::IVarInputEffectVideo> Create(const boost::intrusive_ptr<const Proc::IEffectFactory>&,
                                                                  const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
    {
        return new NoCutOut;
    }

private:
    Proc::SettingsEffectRemoveBackground m_settings;
};

// Removal settings that name one implementation of the effect.
class RemovalNamed final : public RemoveBackgroundSettings
{
public:
    // The name has to match one given to the registry; RemovalWithoutCutOut uses the same string
    // for both.
    explicit RemovalNamed(const std::string& implName) { SetImplName(implName); }
};

IEffectSettings::Ptr RemovalWithoutCutOut()
{
    // A local static is initialised once, so the implementation is registered on the first call
    // only, however many cases ask for these settings.
    static const bool registered = [] {
        Registry().RegisterVarInputVideoEffect(Proc::SettingsEffectRemoveBackground::CLASS_ID, "ENGINE_TEST_NO_CUT_OUT",
                                               &NoCutOut::Create, 0);
        return true;
    }();
    (void)registered;
    return IEffectSettings::Ptr(new RemovalNamed("ENGINE_TEST_NO_CUT_OUT"));
}

class PicCoreEditingRemoval : public RemovalFixture
{
};
}

// Each case opens its own engine and checks the cut-out first, then where the result went: into a
// new step when there is a background, straight to the foreground handler when there is none.
TEST_F(PicCoreEditingRemoval, TheCutOutBecomesTheForegroundAndTheBackgroundThePictureOfTheStep)
{
    struct Case
    {
        const char* name;
        // When false, colour and stepFormat are not looked at.
        bool background;
        Proc::Color colour;
        // The colour with alpha 128 needs a fourth byte, so its step is BGRA, while the opaque one
        // is expected as RGB24.
        PixFmt stepFormat;
    };
    const std::vector<Case> cases{
        {"no background", false, {}, PIX_FMT_NONE},
        {"opaque colour", true, Proc::Color(30, 140, 220), PIX_FMT_RGB24},
        {"translucent colour", true, Proc::Color(200, 40, 10, 128), PIX_FMT_BGRA},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenPhoto(200, 120);
        Select(kDisc);
        const Index before = engine->GetCurrentIndex();
        engine->ApplyEffect(c.background ? WithColour(Removal(), c.colour) : Step({Removal()}), {});
        // In these tests 2 ends a run that succeeded and 4 one that failed. The call waits up to
        // 20 seconds for the value.
        EXPECT_EQ(controller->Completions(1), std::vector<int>{2});

        const std::vector<ShapeInfo> shapes = Foregrounds();
        ASSERT_EQ(shapes.size(), 1u);
        const FramePtr cutOut = ForegroundFrame(shapes[0]);
        ASSERT_TRUE(cutOut);
        EXPECT_EQ(cutOut->GetPixelFormat(), PIX_FMT_BGRA);
        // Columns 40 to 80 inclusive make 41 pixels, and rows 30 to 70 do the same.
        EXPECT_EQ(cutOut->GetFrameInfo().width, 41u);
        EXPECT_EQ(cutOut->GetFrameInfo().height, 41u);
        // The box starts at (40, 30), so its pixel (20, 20) is (60, 50) of the photo. The photo is
        // RGB and the cut-out BGRA; ColourAt puts the bytes into one order before they are
        // compared.
        EXPECT_EQ(ColourAt(cutOut, 20, 20), Proc::Color(ByteAt(photo, 60, 50, 0), ByteAt(photo, 60, 50, 1),
                                                        ByteAt(photo, 60, 50, 2), 255));
        // The corner is (40, 30) of the photo: 20 * 20 + 20 * 20 = 800 exceeds the squared radius
        // of 400, so it is outside the disc and must be transparent.
        EXPECT_EQ(ColourAt(cutOut, 0, 0).alpha(), 0);
        EXPECT_TRUE(shapes[0]->IsVisible());
        EXPECT_NEAR(shapes[0]->GetPosition().GetX(), kDiscCentreX, 1e-9);
        EXPECT_NEAR(shapes[0]->GetPosition().GetY(), kDiscCentreY, 1e-9);

        if (c.background)
        {
            EXPECT_EQ(engine->GetCurrentIndex(), before + 1);
            const FramePtr step = engine->GetVideoPure();
            EXPECT_EQ(step->GetPixelFormat(), c.stepFormat);
            EXPECT_EQ(step->GetFrameInfo().width, 200u);
            // Two opposite corners and the disc's centre: the colour must also cover the place
            // where the object was.
            for (const auto& [x, y] : {std::pair{0u, 0u}, {60u, 50u}, {199u, 119u}})
                EXPECT_EQ(ColourAt(step, x, y), c.colour) << x << "," << y;
            // With a background the result arrives as a step, so no cut-out may be sent on its
            // own.
            EXPECT_TRUE(foregrounds.Frames().empty());
            // The photo the removal read is stored as it was.
            engine->Undo();
            EXPECT_EQ(Pixels(engine->GetVideoPure()), Pixels(photo));
        }
        else
        {
            // Nothing to put behind it: the picture stays, and the cut-out is handed out at once.
            EXPECT_EQ(engine->GetCurrentIndex(), before);
            ASSERT_EQ(foregrounds.Frames().size(), 1u);
            EXPECT_EQ(Pixels(foregrounds.Frames()[0]), Pixels(cutOut));
        }
        // Ends this case's engine by hand so that the next case starts afresh. The framework calls
        // TearDown once more after the test, which then finds no engine and has nothing to
        // unregister.
        TearDown();
        // A controller keeps its completion values for life, so Completions(1) of the next case
        // would be met by this run's value. It has to be replaced before the next OpenPhoto, which
        // hands it to the engine.
        controller = new RecordingController;
        // The first case leaves one frame here, and without clearing it the next case would fail
        // its check for none.
        foregrounds.Clear();
    }
}

// Shape positions are fractions of the picture, so when the picture changes size they must be
// worked out anew for each shape to stay on the same spot of the photo.
TEST_F(PicCoreEditingRemoval, APictureBehindALargerBackgroundReLaysEveryShapeOnTheCentredPhoto)
{
    struct Case
    {
        const char* file;
        // Zero in limitWidth turns the limit off; see where removal.background->limit is set.
        std::uint32_t limitWidth;
        std::uint32_t limitHeight;
        std::uint32_t width;
        std::uint32_t height;
    };
    // A 1200 x 800 picture: the photo (1000 x 600) sits at (100, 100) of it. Limited to 600 x 400,
    // the picture is brought to that size and the photo sits at (-200, -100).
    const std::vector<Case> cases{
        {"background.png", 0, 0, 1200, 800},
        {"background.jpg", 0, 0, 1200, 800},
        {"limited.png", 600, 400, 600, 400},
    };
    const Proc::Color colour(30, 90, 200);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        OpenPhoto(1000, 600);
        AddShapes();
        Select(Disc{500, 300, 50});
        SettingsCore removal = WithPicture(Removal(), WritePicture(c.file, 1200, 800, colour));
        removal.background->limit = c.limitWidth != 0;
        removal.background->limitWidth = c.limitWidth;
        removal.background->limitHeight = c.limitHeight;
        engine->ApplyEffect(removal, {});
        EXPECT_EQ(controller->Completions(1), std::vector<int>{2});

        const FramePtr step = engine->GetVideoPure();
        EXPECT_EQ(step->GetFrameInfo().width, c.width);
        EXPECT_EQ(step->GetFrameInfo().height, c.height);
        // The JPEG case does not give back exact colours, hence the tolerance of 4 per channel.
        EXPECT_TRUE(Near(ColourAt(step, c.width / 2, c.height / 2), colour, 4));
        // The background's corner in photo pixels. At 1200 x 800 it is (-100, -100), so the
        // ellipse at (800, 60) goes to (900 / 1200, 160 / 800) = (0.75, 0.2). Limited to 600 x 400
        // it is (200, 100), and the ellipse goes to (600 / 600, -40 / 400) = (1, -0.1): a shape
        // may leave the picture and is not pulled back.
        const double left = (1000.0 - c.width) / 2, top = (600.0 - c.height) / 2;
        const auto expected = std::vector<std::tuple<ShapeType, double, double, bool>>{
            {SHAPE_TYPE_RECTANGLE, (1000 * 0.25 - left) / c.width, (600 * 0.5 - top) / c.height, false},
            {SHAPE_TYPE_ELLIPSE, (1000 * 0.8 - left) / c.width, (600 * 0.1 - top) / c.height, false},
        };
        const auto shapes = PlainShapes();
        // Stops the test on a wrong count, because the loop below indexes both lists together. The
        // lists match by position, so the shapes must also come back in the order AddShapes stored
        // them.
        ASSERT_EQ(shapes.size(), expected.size());
        for (std::size_t i = 0; i < shapes.size(); ++i)
        {
            EXPECT_EQ(std::get<0>(shapes[i]), std::get<0>(expected[i]));
            EXPECT_NEAR(std::get<1>(shapes[i]), std::get<1>(expected[i]), 1e-9);
            EXPECT_NEAR(std::get<2>(shapes[i]), std::get<2>(expected[i]), 1e-9);
            EXPECT_FALSE(std::get<3>(shapes[i]));
        }
        EXPECT_EQ(Foregrounds().size(), 1u);
        TearDown();
        controller = new RecordingController;
    }
}

// Three runs on one engine: the first makes the foreground, the second repeats it, the third
// changes the smoothing. The controller is kept, so the completion values add up from run to run.
TEST_F(PicCoreEditingRemoval, TheSameRemovalAgainRunsNothingAndOtherSettingsCutTheObjectOutAgain)
{
    OpenPhoto(200, 120);
    Select(kDisc);
    const Proc::Color colour(10, 20, 30);
    engine->ApplyEffect(WithColour(Removal(), colour), {});
    ASSERT_EQ(controller->Completions(1), std::vector<int>{2});
    const Index step = engine->GetCurrentIndex();
    const ShapeInfo made = Foregrounds().at(0);
    const Index item = Index(made->GetIndex());
    // Tells which stored frame the shape shows. An equal index later means that no new cut-out was
    // stored, a different one that the object was cut out again.
    const Index frameIndex = engine->GetShapeItemVideoIndex(item, NO_INDEX);

    engine->ApplyEffect(WithColour(Removal(), colour), {});
    // A run with nothing to do still reports success, so callers waiting for a completion are not
    // left hanging.
    EXPECT_EQ(controller->Completions(2), (std::vector<int>{2, 2}));
    EXPECT_EQ(engine->GetCurrentIndex(), step);
    EXPECT_EQ(engine->GetShapeItemVideoIndex(item, NO_INDEX), frameIndex);
    EXPECT_EQ(engine->GetShapeItemCount(SHAPE_TYPE_ALL), 1u);

    // Smoothing makes another cut-out from the photo and selection the first removal started from.
    engine->ApplyEffect(WithColour(Removal(3), colour), {});
    EXPECT_EQ(controller->Completions(3), (std::vector<int>{2, 2, 2}));
    // The background has not changed, so the new cut-out needs no further step.
    EXPECT_EQ(engine->GetCurrentIndex(), step);
    EXPECT_NE(engine->GetShapeItemVideoIndex(item, NO_INDEX), frameIndex);
    const ShapeInfo again = Foregrounds().at(0);
    // The existing shape takes the new cut-out and the new settings; no second foreground is
    // added.
    EXPECT_EQ(Index(again->GetIndex()), item);
    EXPECT_EQ(dynamic_cast<const ForegroundInfo&>(again.GetImpl()).Settings().smooth, 3);
    EXPECT_EQ(ForegroundFrame(again)->GetFrameInfo().width, 41u);
}

TEST_F(PicCoreEditingRemoval, APictureThatCannotBeReadIsReportedAsOpenWithItsFileName)
{
    OpenPhoto(200, 120);
    Select(kDisc);
    const Index before = engine->GetCurrentIndex();
    const std::string missing = folder.Path() + "no-such-background.png";
    engine->ApplyEffect(WithPicture(Removal(), missing), {});

    EXPECT_EQ(controller->Completions(1), std::vector<int>{4});
    // ThrowEvent fills these lists under the same mutex.
    std::lock_guard<std::mutex> lock(handlers.mutex);
    ASSERT_EQ(handlers.throwNames, std::vector<std::string>{"OPEN"});
    EXPECT_EQ(handlers.throwParams[0].at("FILE_NAME"), missing);
    try
    {
        // Rethrowing is how the stored exception's type is checked: it must be caught as an open
        // failure and still carry the removal's own error code.
        boost::rethrow_exception(handlers.throwExceptions[0]);
    }
    catch (const OpenExceptionVovudEro& e)
    {
        ASSERT_TRUE(GetPhotoCoreError(e));
        EXPECT_EQ(*GetPhotoCoreError(e), PhotoCoreError::BackgroundRemoval);
    }
    catch (...)
    {
        ADD_FAILURE() << "not an open failure";
    }
    EXPECT_EQ(engine->GetCurrentIndex(), before);
    EXPECT_TRUE(Foregrounds().empty());
}

// The failing removal comes with a background larger than the photo, so the shapes have already
// been moved when the run fails and must be put back.
TEST_F(PicCoreEditingRemoval, ARunThatFailsAfterTheShapesFollowedANewBackgroundTakesThemBack)
{
    struct Case
    {
        const char* name;
        bool select;
        bool clear;
        // Zero leaves the effect's own setting untouched.
        std::uint32_t maxWidth;
        // Whether the error must carry MaskMissing; when false, it must carry another code or
        // none.
        bool missingMask;
    };
    const std::vector<Case> cases{
        {"never selected", false, false, 0, true},
        {"selection cleared to zeros", true, true, 0, true},
        // The photo is halved for the effect, the selection is not: the effect refuses the pair.
        {"effect refuses its inputs", true, false, 500, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenPhoto(1000, 600);
        AddShapes();
        if (c.select)
            Select(Disc{500, 300, 50});
        if (c.clear)
            Select(nullptr);
        // Compared for exact equality later, without a tolerance: the old positions must be
        // restored as they were, not calculated back.
        const auto shapesBefore = PlainShapes();
        const Index before = engine->GetCurrentIndex();
        // Counts shapes of every kind, so a foreground left over from the failed run would show.
        const Index items = engine->GetShapeItemCount(SHAPE_TYPE_ALL);
        IEffectSettings::Ptr removal = Removal();
        if (c.maxWidth)
            removal->HelperSetting().maxWidth = c.maxWidth;
        // A picture of the photo's size would leave the shapes in place, and there would be
        // nothing to take back.
        engine->ApplyEffect(WithPicture(removal, WritePicture("background.png", 1200, 800, Proc::Color(0, 0, 0))), {});

        EXPECT_EQ(controller->Completions(1), std::vector<int>{4});
        EXPECT_EQ(PlainShapes(), shapesBefore);
        EXPECT_EQ(engine->GetShapeItemCount(SHAPE_TYPE_ALL), items);
        EXPECT_EQ(engine->GetCurrentIndex(), before);
        EXPECT_EQ(engine->GetVideoInfo(NO_INDEX).width, 1000u);
        {
            // The inner block releases the mutex before it is locked again at the end of the loop;
            // std::mutex must not be locked twice by one thread.
            std::lock_guard<std::mutex> lock(handlers.mutex);
            ASSERT_EQ(handlers.throwExceptions.size(), 1u);
            try
            {
                boost::rethrow_exception(handlers.throwExceptions[0]);
            }
            catch (const Korvel::Exception& e)
            {
                const PhotoCoreError* code = GetPhotoCoreError(e);
                // A missing code counts as not MaskMissing, so the null check comes before the
                // pointer is read.
                EXPECT_EQ(code && *code == PhotoCoreError::MaskMissing, c.missingMask);
            }
        }
        TearDown();
        controller = new RecordingController;
        std::lock_guard<std::mutex> lock(handlers.mutex);
        // The handlers belong to the fixture and outlive the engine, so without clearing, the next
        // case would count two exceptions.
        handlers.throwNames.clear();
        handlers.throwParams.clear();
        handlers.throwExceptions.clear();
    }
}

// An effect without a result leaves an earlier cut-out in use, which then has to fit inside the
// new picture. The cases cover no move, a shift, a shrink and a re-lay on a larger picture.
TEST_F(PicCoreEditingRemoval, AForegroundIsFittedIntoANewPictureWhenTheRemovalMakesNoCutOut)
{
    struct Case
    {
        const char* name;
        bool madeBefore;
        // Zero means that the foreground is not moved by hand.
        double movedToX;
        int pictureWidth;
        int pictureHeight;
        // Whether the shape must differ from its state just before the second removal.
        bool stored;
        // Half the cut-out is 20.5 pixels, 0.1025 of a width of 200. Centred at 0.95 it would
        // reach 1.0525, so it is moved back to 1 - 0.1025 = 0.8975.
        double x;
        double y;
        // For the 30 x 20 picture the two minima are 19 / 41 = 0.463 and 20 / 42 = 0.476, and the
        // larger one is used for both directions.
        double scale;
    };
    const std::vector<Case> cases{
        // Nothing was cut out before: there is no cut-out to measure and nothing to fit.
        {"no foreground yet", false, 0, 400, 300, false, 0, 0, 0},
        // A picture of the photo's size leaves the shapes where they are before the fitting.
        {"fits where it is", true, 0, 200, 120, false, kDiscCentreX, kDiscCentreY, 1.0},
        {"over the right edge", true, 0.95, 200, 120, true, 1.0 - 20.5 / 200, kDiscCentreY, 1.0},
        // 41 x 41 into 30 x 20: shrunk by max(min(29/41, 19/41), min(30/42, 20/42)), centred.
        {"larger than the picture", true, 0, 30, 20, true, 0.5, 0.5, 20.0 / 42},
        // A larger picture first re-lays the foreground on the centred photo, where it fits.
        {"inside a larger picture", true, 0, 400, 300, true, (60.5 + 100) / 400, (50.5 + 90) / 300, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenPhoto(200, 120);
        Select(kDisc);
        if (c.madeBefore)
        {
            // This first removal uses the normal effect, which does make a cut-out; the one under
            // test names the implementation that makes none.
            engine->ApplyEffect(WithColour(Removal(), Proc::Color(0, 0, 0)), {});
            ASSERT_EQ(controller->Completions(1), std::vector<int>{2});
        }
        if (c.movedToX != 0)
        {
            ShapeInfo moved(Foregrounds().at(0).GetImpl());
            moved->GetPosition().SetX(c.movedToX);
            moved->GetPosition().SetDefault(false);
            engine->SetShape(moved, nullptr);
        }
        const Index states = c.madeBefore ? engine->GetShapeItemVideoIndex(0, NO_INDEX) : NO_INDEX;
        // Taken after the move by hand, so a difference found later comes from the removal alone.
        const std::vector<ShapeInfo> before = Foregrounds();
        const std::size_t runs = c.madeBefore ? 2 : 1;

        engine->ApplyEffect(WithPicture(RemovalWithoutCutOut(),
                                        WritePicture("new.png", c.pictureWidth, c.pictureHeight, Proc::Color(9, 9, 9))),
                            {});
        // Parentheses matter here: they make a list of `runs` entries that are all 2, where braces
        // would list the two numbers.
        ASSERT_EQ(controller->Completions(runs), std::vector<int>(runs, 2));
        EXPECT_EQ(engine->GetVideoInfo(NO_INDEX).width, std::uint32_t(c.pictureWidth));

        const std::vector<ShapeInfo> after = Foregrounds();
        if (!c.madeBefore)
        {
            EXPECT_TRUE(after.empty());
            EXPECT_EQ(engine->GetShapeItemCount(SHAPE_TYPE_ALL), 0u);
        }
        else
        {
            ASSERT_EQ(after.size(), 1u);
            EXPECT_EQ(!(after[0] == before[0]), c.stored);
            EXPECT_NEAR(after[0]->GetPosition().GetX(), c.x, 1e-9);
            EXPECT_NEAR(after[0]->GetPosition().GetY(), c.y, 1e-9);
            const auto& scale = dynamic_cast<const ForegroundInfo&>(after[0].GetImpl()).Settings().scale;
            EXPECT_NEAR(scale.GetX(), c.scale, 1e-9);
            EXPECT_NEAR(scale.GetY(), c.scale, 1e-9);
            // Only the place changes: the cut-out stays the one made before.
            EXPECT_EQ(engine->GetShapeItemVideoIndex(0, NO_INDEX), states);
        }
        TearDown();
        controller = new RecordingController;
    }
}
