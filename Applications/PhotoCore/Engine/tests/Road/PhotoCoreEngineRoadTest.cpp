// A photo's road through the engine as an embedding application takes it: opened from a 12 MP
// JPEG whose orientation tag turns it, cropped, turned and flipped on the engine's worker threads,
// softened by an effects package previewed on its painter's worker and committed, painted with a
// selection, a colour brush, a clone stamp and an effect blender with a blur, every step undone and
// redone, and saved to PNG and JPEG. OpenCV computes what each step must give from the opened
// picture.

#include "RoadTestSupport.h"

#include "../HostTestSupport.h"
#include "ExifFixtures.h"

#include <QFile>

using namespace RoadTest;
using namespace Korvel::PhotoUtil::Testing;

namespace
{
constexpr int WIDTH = 4000;
constexpr int HEIGHT = 3000;

// Smooth colours that differ in every row and column (JPEG keeps them well), and no symmetry, so
// that every turn and mirror shows; lighter squares of 16 pixels (in the brightness, which JPEG
// keeps at full resolution) give a blur something to do.
cv::Mat Photo(int width, int height)
{
    cv::Mat photo(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int square = ((x / 16 + y / 16) % 2) * 20;
            photo.at<cv::Vec3b>(y, x) =
                cv::Vec3b(static_cast<uchar>(x * 200 / width + 10 + square), static_cast<uchar>(y * 180 / height + 30 + square),
                          static_cast<uchar>(128 + 80 * std::sin(x / 400.0) * std::cos(y / 300.0) + square));
        }
    return photo;
}

// The photo as a JPEG of quality 95 whose orientation tag (6) asks for a clockwise quarter turn.
std::string WriteTurnedJpeg(const std::string& folder)
{
    std::vector<uchar> bytes;
    cv::imencode(".jpg", Photo(WIDTH, HEIGHT), bytes, {cv::IMWRITE_JPEG_QUALITY, 95});
    const QByteArray jpeg(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    const std::string path = folder + "turned.jpg";
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WithExif(jpeg, TiffHeader({Orientation(6)})));
    return path;
}

// What the undo history must bring back at each step: the picture and the selection, byte for byte.
struct Recorded
{
    std::string name;
    std::vector<std::uint8_t> picture;
    std::vector<std::uint8_t> mask;
};

class PicCoreEngineRoad : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // OpenCV computes on this thread alone: its thread pool is not built for ThreadSanitizer,
        // under which the road runs as well.
        cv::setNumThreads(0);
    }
    void OpenFile(const std::string& path)
    {
        IPhotoCore::Initializer init;
        init.versionNumber = "1.0";
        init.temporaryDir = folder.Path();
        init.filePath = path;
        init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
        engine = IPhotoCore::Create(init);
        engine->SetOutputColorSpace(Proc::SettingsColorspaceConverter({PIX_FMT_RGB24, PIX_FMT_BGRA, PIX_FMT_BGR0}, true));
        engine->RegisterCoreEventHandler(&handlers);
        engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(&handlers);
        engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(&frameThreads);
        engine->SetProgressController(controller);
        scene = std::make_unique<PictureScene>(*engine);
        engine->SetDrawable(scene.get());
    }
    void TearDown() override
    {
        if (engine)
        {
            engine->SetDrawable(nullptr);
            engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&frameThreads);
        }
        EngineFixture::TearDown();
    }

    cv::Mat Current() { return ToMat(engine->GetVideoPure()); }
    cv::Mat CurrentMask()
    {
        const FramePtr mask = engine->GetMask();
        return mask ? ToMat(mask) : cv::Mat();
    }
    void Record(const std::string& name)
    {
        const FramePtr mask = engine->GetMask();
        history.push_back({name, Pixels(engine->GetVideoPure()), mask ? Pixels(mask) : std::vector<std::uint8_t>()});
    }
    // An editing step on the engine's threads: it ends with completion value 2 and a new step, and
    // the new frame is announced from the engine's worker, not from the caller's thread.
    void Apply(const SettingsCore& step, const std::string& name)
    {
        const Index before = engine->GetCurrentIndex();
        const std::size_t completions = controller->Completions().size();
        frameThreads.Clear();
        engine->ApplyEffect(step, {});
        const std::vector<int> seen = controller->Completions(completions + 1);
        ASSERT_EQ(seen.size(), completions + 1) << name;
        EXPECT_EQ(seen.back(), Core::IProgressController::NotifyFinished) << name;
        EXPECT_EQ(engine->GetCurrentIndex(), before + 1) << name;
        EXPECT_NE(frameThreads.Last(), std::thread::id()) << name;
        EXPECT_NE(frameThreads.Last(), std::this_thread::get_id()) << name;
        Record(name);
    }
    // Every step undone, then every step redone; each must bring back its recorded state exactly.
    void UndoAllRedoAll()
    {
        for (std::size_t i = history.size() - 1; i > 0; --i)
        {
            ASSERT_TRUE(engine->IsUndoEnabled()) << "undo of " << history[i].name;
            engine->Undo();
            const FramePtr mask = engine->GetMask();
            EXPECT_TRUE(Pixels(engine->GetVideoPure()) == history[i - 1].picture) << "undo of " << history[i].name;
            EXPECT_TRUE((mask ? Pixels(mask) : std::vector<std::uint8_t>()) == history[i - 1].mask)
                << "undo of " << history[i].name;
        }
        EXPECT_FALSE(engine->IsUndoEnabled());
        for (std::size_t i = 1; i < history.size(); ++i)
        {
            ASSERT_TRUE(engine->IsRedoEnabled()) << "redo of " << history[i].name;
            engine->Redo();
            const FramePtr mask = engine->GetMask();
            EXPECT_TRUE(Pixels(engine->GetVideoPure()) == history[i].picture) << "redo of " << history[i].name;
            EXPECT_TRUE((mask ? Pixels(mask) : std::vector<std::uint8_t>()) == history[i].mask)
                << "redo of " << history[i].name;
        }
        EXPECT_FALSE(engine->IsRedoEnabled());
    }

    // A package of the effects previewed on its painter's worker, then committed: the engine runs
    // it on its own threads as an editing step. The preview is what is stored.
    void PreviewAndCommitPackage(const std::string& name, const std::vector<IEffectSettings::Ptr>& effects)
    {
        boost::intrusive_ptr<SettingsPainterEffectsPackageOneInput> painter(new SettingsPainterEffectsPackageOneInput);
        painter->packageName = name;
        EffectsSettings package;
        package.package.name = name;
        package.effects = effects;
        const Index before = engine->GetCurrentIndex();
        frameThreads.Clear();
        engine->PaintInit(painter, nullptr);
        engine->PaintStart(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS);
        engine->Paint(package, false);
        const std::vector<FrameThreads::Preview> previews = frameThreads.WaitForPreviews(1);
        ASSERT_EQ(previews.size(), 1u) << name;
        EXPECT_NE(previews[0].thread, std::this_thread::get_id()) << name << ": previewed on the caller's thread";
        const std::size_t completions = controller->Completions().size();
        ASSERT_TRUE(engine->PaintStop(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS, false));
        const std::vector<int> seen = controller->Completions(completions + 1);
        ASSERT_EQ(seen.size(), completions + 1) << name;
        EXPECT_EQ(seen.back(), Core::IProgressController::NotifyFinished) << name;
        EXPECT_EQ(engine->GetCurrentIndex(), before + 1) << name;
        EXPECT_TRUE(previews[0].pixels == Pixels(engine->GetVideoPure())) << name << ": the preview is what is stored";
        Record(name);
    }

    std::unique_ptr<PictureScene> scene;
    FrameThreads frameThreads;
    std::vector<Recorded> history;
};
}

TEST_F(PicCoreEngineRoad, ATurnedJpegCroppedTurnedFlippedPaintedUndoneRedoneAndSaved)
{
    const std::string source = WriteTurnedJpeg(folder.Path());
    OpenFile(source);
    // The opened picture is the file turned by its tag; how closely two JPEG decoders agree is not
    // the road's business, so OpenCV computes every later step from the engine's opened picture.
    cv::Mat expected = Current();
    ASSERT_EQ(expected.size(), cv::Size(HEIGHT, WIDTH)) << "orientation 6 turns the picture upright";
    EXPECT_GE(Psnr(expected, cv::imread(source, cv::IMREAD_COLOR)), 40.0);
    Record("open");

    const cv::Rect crop(100, 200, 2600, 3400);
    Apply(Crop(crop), "crop");
    expected = CropOf(expected, crop);
    EXPECT_EQ(MaxDifference(Current(), expected), 0) << "crop";
    Apply(QuarterTurn(), "quarter turn");
    expected = QuarterTurnOf(expected);
    EXPECT_EQ(MaxDifference(Current(), expected), 0) << "quarter turn";
    Apply(FlipLeftRight(), "flip");
    expected = FlipLeftRightOf(expected);
    EXPECT_EQ(MaxDifference(Current(), expected), 0) << "flip";
    ASSERT_EQ(expected.size(), cv::Size(3400, 2600));

    const cv::Mat unsoftened = Current();
    PreviewAndCommitPackage("soften", {Blur(1.5)});
    expected = BlurOf(expected, 1.5);
    EXPECT_EQ(MaxDifference(Current(), expected), 0) << "the package's blur";
    EXPECT_GE(MaxDifference(Current(), unsoftened), 8) << "the blur shows";

    // A wide selection stroke: a new selection mask, the picture unchanged.
    const std::vector<cv::Point> selectionPath{{600, 800}, {1200, 900}, {1800, 1000}};
    engine->SetBrush(HardBrush(400, BrushIndex::INDEX_SELECT_FOREGROUND));
    engine->PaintInit(new SettingsPainterSelBrush, nullptr);
    Stroke(*engine, selectionPath);
    Record("selection");
    const Footprint selected = FootprintOf(expected.size(), selectionPath, 400);
    const cv::Mat mask = CurrentMask();
    ASSERT_EQ(mask.size(), expected.size());
    EXPECT_EQ(cv::countNonZero((mask != BrushIndex::INDEX_SELECT_FOREGROUND) & selected.inside), 0);
    EXPECT_EQ(cv::countNonZero(mask & selected.outside), 0);
    EXPECT_EQ(MaxDifference(Current(), expected), 0) << "a selection leaves the picture alone";

    // A colour-brush stroke of half opacity across the selection. The colour brush is a soft
    // selection brush: its weights start from the selection and rise to full under the stroke, and
    // the colour goes in through them at the brush's opacity (50 % is 127 of 255).
    const std::vector<cv::Point> colourPath{{700, 850}, {1100, 900}, {1500, 950}};
    engine->SetBrush(HardBrush(60));
    boost::intrusive_ptr<SettingsPainterColorBrush> colour(new SettingsPainterColorBrush);
    colour->color = Proc::Color(255, 0, 0);
    colour->opacity = 50;
    engine->PaintInit(colour, nullptr);
    Stroke(*engine, colourPath);
    Record("colour brush");
    const Footprint coloured = FootprintOf(expected.size(), colourPath, 60);
    cv::Mat weights = mask.clone();
    weights.setTo(255, coloured.inside);
    const cv::Mat red(expected.size(), expected.type(), cv::Scalar(0, 0, 255));
    expected = Blend(expected, red, weights, 127.0 / 255.0);
    const cv::Mat colourRim = ~(coloured.inside | coloured.outside);
    EXPECT_LE(MaxDifference(Current(), expected, ~colourRim), 1) << "the colour through the selection and the stroke";
    EXPECT_EQ(MaxDifference(Current(), expected, coloured.outside & (mask == 0)), 0)
        << "the picture outside the selection and the stroke";

    // A clone stroke of full opacity: each pixel it covers shows the picture 200 pixels left of it.
    const std::vector<cv::Point> clonePath{{900, 1050}, {1200, 1060}, {1500, 1080}};
    boost::intrusive_ptr<SettingsPainterClone> clone(new SettingsPainterClone);
    clone->offsetX = 200;
    clone->offsetY = 0;
    clone->opacity = 100;
    engine->PaintInit(clone, nullptr);
    Stroke(*engine, clonePath);
    Record("clone");
    const Footprint cloned = FootprintOf(expected.size(), clonePath, 60);
    cv::Mat shifted = expected.clone();
    expected(cv::Rect(0, 0, expected.cols - 200, expected.rows))
        .copyTo(shifted(cv::Rect(200, 0, expected.cols - 200, expected.rows)));
    shifted.copyTo(expected, cloned.inside);
    EXPECT_LE(MaxDifference(Current(), expected, cloned.inside), 1) << "the clone inside the stroke";
    EXPECT_LE(MaxDifference(Current(), expected, cloned.outside & ~colourRim), 1) << "the picture outside the clone";

    // An effect-blender stroke whose package blurs, at strength 64: the blurred picture goes in
    // through the mask the stroke raises over the current one, at 255 - 64 of 255, and the worker
    // previews the strength meanwhile. One undo takes back the blurred picture, the result and the
    // mask the stroke stores together.
    const cv::Mat maskBefore = CurrentMask();
    const cv::Mat unblurred = Current();
    const std::vector<cv::Point> blurPath{{2300, 1700}, {2700, 1850}, {3000, 2100}};
    engine->SetBrush(HardBrush(160));
    boost::intrusive_ptr<SettingsPainterEffectBlenderWithBrush> soften(new SettingsPainterEffectBlenderWithBrush);
    soften->core.effects.package.name = "blur brush";
    soften->core.effects.effects = {Blur(4.0)};
    engine->PaintInit(soften, nullptr);
    frameThreads.Clear();
    engine->PaintStart(unsigned(blurPath[0].x), unsigned(blurPath[0].y));
    engine->Paint(unsigned(blurPath[1].x), unsigned(blurPath[1].y));
    EffectsSettings strength = soften->core.effects;
    strength.package.blendSource = 64;
    engine->Paint(strength, false);
    const std::vector<FrameThreads::Preview> strengthPreviews = frameThreads.WaitForPreviews(1);
    ASSERT_EQ(strengthPreviews.size(), 1u) << "the strength is previewed";
    EXPECT_NE(strengthPreviews[0].thread, std::this_thread::get_id());
    const Index beforeBlender = engine->GetCurrentIndex();
    ASSERT_TRUE(engine->PaintStop(unsigned(blurPath[2].x), unsigned(blurPath[2].y), false));
    EXPECT_EQ(engine->GetCurrentIndex(), beforeBlender + 2) << "the blurred picture and the result";
    Record("effect blender");
    const Footprint softened = FootprintOf(expected.size(), blurPath, 160);
    cv::Mat blurWeights = maskBefore.empty() ? cv::Mat::zeros(expected.size(), CV_8UC1) : maskBefore.clone();
    blurWeights.setTo(255, softened.inside);
    const cv::Mat blurRim = ~(softened.inside | softened.outside);
    const cv::Mat storedMask = CurrentMask();
    ASSERT_EQ(storedMask.size(), expected.size()) << "the stroke's mask is stored with it";
    EXPECT_EQ(cv::countNonZero((storedMask != 255) & softened.inside), 0);
    EXPECT_EQ(cv::countNonZero((storedMask != blurWeights) & softened.outside), 0);
    // Where the blur reads the rims of the strokes before, OpenCV's picture may differ already.
    const cv::Mat earlierRims = colourRim | ~(cloned.inside | cloned.outside);
    const cv::Mat blurUnsure = Grown(earlierRims, BlurReach(4.0)) & (blurWeights > 0);
    expected = Blend(expected, BlurOf(expected, 4.0), blurWeights, 191.0 / 255.0);
    EXPECT_LE(MaxDifference(Current(), expected, ~(blurRim | blurUnsure | earlierRims)), 1)
        << "the blur through the stroke";
    EXPECT_GE(MaxDifference(Current(), unblurred, softened.inside), 5) << "the blur shows";
    EXPECT_EQ(MaxDifference(Current(), expected, softened.outside & (blurWeights == 0) & ~earlierRims), 0)
        << "the picture outside the stroke";

    const cv::Mat painted = Current();
    UndoAllRedoAll();

    const std::string png = folder.Path() + "road.png";
    const std::string jpeg = folder.Path() + "road.jpg";
    ASSERT_EQ(SaveAs(*engine, png), IPhotoCoreIO::SAVE_DONE);
    ASSERT_EQ(SaveAs(*engine, jpeg, 95), IPhotoCoreIO::SAVE_DONE);
    const cv::Mat savedPng = WithoutOpaqueAlpha(cv::imread(png, cv::IMREAD_UNCHANGED));
    const cv::Mat savedJpeg = cv::imread(jpeg, cv::IMREAD_COLOR);
    ASSERT_EQ(savedPng.size(), expected.size());
    EXPECT_EQ(MaxDifference(savedPng, painted), 0) << "the PNG is the edited picture";
    const cv::Mat rims = earlierRims | blurRim | blurUnsure;
    const cv::Mat blended = (weights > 0) | cloned.inside | (blurWeights > 0);
    EXPECT_EQ(MaxDifference(savedPng, expected, ~blended & ~rims), 0) << "geometry, masks and the package's blur: exact";
    EXPECT_LE(MaxDifference(savedPng, expected, blended & ~rims), 1) << "blends: within 1";
    ASSERT_EQ(savedJpeg.size(), expected.size());
    EXPECT_GE(Psnr(savedJpeg, painted), 40.0);
}

TEST_F(PicCoreEngineRoad, APngWithAlphaKeepsItsAlphaAlongTheRoad)
{
    // Alpha that varies across the picture, colours that vary down it, squares in the red.
    cv::Mat photo(800, 1200, CV_8UC4);
    for (int y = 0; y < photo.rows; ++y)
        for (int x = 0; x < photo.cols; ++x)
            photo.at<cv::Vec4b>(y, x) =
                cv::Vec4b(static_cast<uchar>(x / 5), static_cast<uchar>(y / 4),
                          static_cast<uchar>(200 + ((x / 8 + y / 8) % 2) * 30),
                          static_cast<uchar>((x * 255 / 1199 + y / 8) & 0xFF));
    const std::string source = folder.Path() + "transparent.png";
    ASSERT_TRUE(cv::imwrite(source, photo));
    OpenFile(source);
    ASSERT_EQ(engine->GetVideoPure()->GetPixelFormat(), PIX_FMT_BGRA);
    cv::Mat expected = cv::imread(source, cv::IMREAD_UNCHANGED);
    EXPECT_EQ(MaxDifference(Current(), expected), 0) << "opened";
    Record("open");

    const cv::Rect crop(50, 40, 1000, 700);
    Apply(Crop(crop), "crop");
    Apply(QuarterTurn(), "quarter turn");
    Apply(FlipLeftRight(), "flip");
    expected = FlipLeftRightOf(QuarterTurnOf(CropOf(expected, crop)));
    EXPECT_EQ(MaxDifference(Current(), expected), 0);
    // The package blurs the colours; the alpha is set aside around the effect and comes back as it
    // was.
    const cv::Mat unsoftened = Current();
    PreviewAndCommitPackage("soften", {Blur(2.0)});
    EXPECT_GE(MaxDifference(Current(), unsoftened), 8) << "the blur shows";
    cv::Mat alpha;
    cv::extractChannel(expected, alpha, 3);
    expected = BlurOf(expected, 2.0);
    cv::insertChannel(alpha, expected, 3);
    EXPECT_EQ(MaxDifference(Current(), expected), 0) << "the package's blur";
    UndoAllRedoAll();

    const std::string png = folder.Path() + "road.png";
    ASSERT_EQ(SaveAs(*engine, png), IPhotoCoreIO::SAVE_DONE);
    const cv::Mat saved = cv::imread(png, cv::IMREAD_UNCHANGED);
    ASSERT_EQ(saved.channels(), 4) << "the alpha is kept";
    EXPECT_EQ(MaxDifference(saved, expected), 0);
}

TEST_F(PicCoreEngineRoad, PicCoreHostTurnsFlipsAndSavesTheTurnedJpegAsAUserWould)
{
    const std::string source = WriteTurnedJpeg(folder.Path());
    OpenFile(source);
    const cv::Mat expected = FlipLeftRightOf(QuarterTurnOf(Current()));
    TearDown();

    const std::string png = folder.Path() + "host.png";
    const HostTest::HostRun run =
        HostTest::RunHost({"--folder", QString::fromStdString(folder.Path() + "host"), "--session", "road", "--open",
                           QString::fromStdString(source), "--apply", "turn-90", "--apply", "flip-horizontal",
                           "--save", QString::fromStdString(png)});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(HostTest::Contains(run.out, "opened: step 0, picture 3000x4000")) << run.out;
    EXPECT_TRUE(HostTest::Contains(run.out, "saved: " + png)) << run.out;
    const cv::Mat saved = WithoutOpaqueAlpha(cv::imread(png, cv::IMREAD_UNCHANGED));
    EXPECT_EQ(MaxDifference(saved, expected), 0);
}
