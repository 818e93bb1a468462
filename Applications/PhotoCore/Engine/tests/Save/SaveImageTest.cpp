// The engine saves the scene the application draws: every format decodes to the flipped photo
// with the drawn rectangle, the step's resolution reaches the files, and failures to write keep
// the user's file and are reported with their codes.

#include "SaveTestSupport.h"

#include <QImage>

#include <cmath>

using namespace SaveTest;

namespace
{
// Reads the horizontal resolution back as whole dots per inch, converting from QImage's dots per
// metre (one inch is 0.0254 m). An unreadable file is reported but does not stop the test; the
// null image then yields 0, so the caller's comparison fails as well.
int DotsPerInch(const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    EXPECT_FALSE(image.isNull()) << path;
    return static_cast<int>(std::lround(image.dotsPerMeterX() * 0.0254));
}
}

TEST_F(SaveFixture, EveryFormatDecodesToTheScene)
{
    OpenPhoto();
    Flip();
    struct Case
    {
        const char* file;
        const std::string& codec;
        // Lossless formats decode exactly; JPEG to this PSNR (the rectangle's hard edges cost it
        // a few decibels next to the photo alone, which pic-core-host's test holds to 40).
        double minimumPsnr;
    };
    // Zero is a marker rather than a real PSNR limit: it selects the pixel-by-pixel comparison
    // below.
    const double exact = 0;
    const Case cases[] = {{"out.png", Video::CODEC_ID_PNG, exact},
                          {"out.tif", Video::CODEC_ID_TIFF, exact},
                          {"out.bmp", Video::CODEC_ID_BMP, exact},
                          {"out.jpg", Video::CODEC_ID_MJPEG, 35}};
    // The scene draws its rectangle after the flip, so it stays at (4, 6) instead of being
    // mirrored with the photo.
    const cv::Mat expected = FlippedScene();
    for (const Case& c : cases)
    {
        const std::string path = folder.Path() + c.file;
        // extension() includes the dot, so ".png" is cut to "png".
        const std::string extension = std::filesystem::path(c.file).extension().string().substr(1);
        EXPECT_EQ(engine->GetIOEngine().Save(Settings(path, c.codec, extension)), 0) << c.file;
        const cv::Mat saved = cv::imread(path, cv::IMREAD_COLOR);
        ASSERT_FALSE(saved.empty()) << c.file;
        ASSERT_EQ(saved.size(), expected.size()) << c.file;
        // A maximum norm of 0 means that no channel of any pixel differs. JPEG is lossy and gets a
        // PSNR floor instead.
        if (c.minimumPsnr == exact)
            EXPECT_EQ(cv::norm(saved, expected, cv::NORM_INF), 0) << c.file;
        else
            EXPECT_GE(cv::PSNR(saved, expected), c.minimumPsnr) << c.file;
        // The engine remembers the settings of the last save. Settings() starts from them, so each
        // case must replace the file name, extension, codec and format settings of the one before.
        EXPECT_EQ(engine->GetIOEngine().GetSaveSettings().fileName, path);
    }
    EXPECT_TRUE(engine->GetIOEngine().IsSaved());
    EXPECT_TRUE(handlers.Throws().empty());
}

TEST_F(SaveFixture, TheStepsResolutionReachesPngAndJpegRoundedToWholeDots)
{
    // The values cover both directions and the midpoint: 72.4 goes down to 72, while 72.5 goes up
    // to 73.
    const std::pair<double, int> cases[] = {{299.6, 300}, {72.5, 73}, {72.4, 72}};
    for (const auto& [resolution, dpi] : cases)
    {
        OpenPhoto();
        Flip(resolution);
        for (const auto& [file, codec] : {std::pair<std::string, std::string>{"png", Video::CODEC_ID_PNG},
                                          std::pair<std::string, std::string>{"jpg", Video::CODEC_ID_MJPEG}})
        {
            // The expected value is part of the name, as in dpi73.png, so no round reads a file
            // written by another.
            const std::string path = folder.Path() + "dpi" + std::to_string(dpi) + "." + file;
            ASSERT_EQ(engine->GetIOEngine().Save(Settings(path, codec, file)), 0) << path;
            EXPECT_EQ(DotsPerInch(path), dpi) << path;
        }
        // Open() replaces both the engine and the scene in the next round, so the old engine must
        // first let go of its pointers to the scene and the handlers. The framework's own
        // TearDown() call after the test then finds no engine and does nothing.
        TearDown();
        std::filesystem::remove(folder.Path() + "photo.png");
    }
}

TEST_F(SaveFixture, AStepWithoutAResolutionKeepsTheOpenedPictures)
{
    // A picture whose file states no resolution opens with the default one, and a step that gives
    // none keeps it.
    OpenPhoto();
    // Without an argument the step's passThrough.resolution is left unset, instead of being set to
    // 0.
    Flip();
    const std::string path = folder.Path() + "plain.png";
    ASSERT_EQ(engine->GetIOEngine().Save(Settings(path, Video::CODEC_ID_PNG, "png")), 0);
    EXPECT_EQ(DotsPerInch(path), static_cast<int>(IPhotoCoreDrawer::RESOLUTION_DEFAULT));
}

TEST_F(SaveFixture, SettingsAskingForAnAsynchronousSaveStillWriteTheWholeFile)
{
    OpenPhoto();
    Flip();
    const std::string path = folder.Path() + "async.png";
    SettingsSave settings = Settings(path, Video::CODEC_ID_PNG, "png");
    // Only this flag differs from an ordinary save. The file is read straight after Save()
    // returns, with no waiting, so it must be complete by then.
    settings.synchronous = false;
    ASSERT_EQ(engine->GetIOEngine().Save(settings), 0);
    const cv::Mat saved = cv::imread(path, cv::IMREAD_COLOR);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(cv::norm(saved, FlippedScene(), cv::NORM_INF), 0);
    EXPECT_FALSE(engine->GetIOEngine().GetSaveSettings().synchronous) << "the given settings are kept as given";
}

TEST_F(SaveFixture, AFrameSavedAsynchronouslyReachesTheHandlersOnTheSaveThread)
{
    OpenPhoto();
    SettingsSave settings = Settings("in-memory", Video::CODEC_ID_PNG, "png");
    settings.synchronous = false;
    // This overload takes a frame instead of rendering the scene. What it returns at once is only
    // a placeholder without data; the encoded result arrives later through SavedEvent.
    const auto queued = engine->GetIOEngine().Save(engine->GetVideoPure(), settings);
    EXPECT_FALSE(queued.data);
    EXPECT_FALSE(queued.isLast);
    // Waits up to 20 s for the event, so a lost one fails the size check below rather than hanging
    // the test.
    const auto saved = handlers.SavedEvents(1);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].fileName, "in-memory");
    EXPECT_TRUE(saved[0].isLast);
    EXPECT_GT(saved[0].bytes, 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "in-memory")) << "encoding a frame writes no file";
}

TEST_F(SaveFixture, WithoutADrawableNothingIsWrittenAndTheSceneRenderingIsReported)
{
    // Passing false skips SetDrawable, so the engine has the picture but nothing to render the
    // scene with.
    OpenPhoto(std::string(), false);
    const std::string path = folder.Path() + "none.png";
    // Result 3 tells a failed rendering from a failed write, which gives 2.
    EXPECT_EQ(engine->GetIOEngine().Save(Settings(path, Video::CODEC_ID_PNG, "png")), 3);
    const auto thrown = handlers.Throws();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].name, "SCENE_RENDERING");
    EXPECT_EQ(thrown[0].code, 8);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(engine->GetIOEngine().GetSaveSettings().fileName, path) << "a failed save keeps its settings";
}

TEST_F(SaveFixture, AFileThatCannotBeMadeGivesTwoAndCodeTen)
{
    OpenPhoto();
    Flip();
    const std::string locked = folder.Path() + "locked";
    {
        const ReadOnlyFolder readOnly(locked);
        EXPECT_EQ(engine->GetIOEngine().Save(Settings(locked + "/out.png", Video::CODEC_ID_PNG, "png")), 2);
    }

    // Throws() copies what has been recorded so far and does not wait, so the failure must have
    // been reported before Save() returned.
    const auto thrown = handlers.Throws();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].name, "SAVE");
    EXPECT_TRUE(thrown[0].ioFailure);
    EXPECT_EQ(thrown[0].code, 10);
    EXPECT_FALSE(thrown[0].description.empty());
}

TEST_F(SaveFixture, SavingAsAnotherExistingFileReplacesIt)
{
    OpenPhoto();
    Flip();
    const std::string existing = folder.Path() + "other.png";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // save. It is not a picture, so leftovers of it could not pass the comparison.
    std::ofstream(existing) << "an older picture the user chose to save over";
    ASSERT_EQ(engine->GetIOEngine().Save(Settings(existing, Video::CODEC_ID_PNG, "png")), 0);
    EXPECT_EQ(cv::norm(cv::imread(existing, cv::IMREAD_COLOR), FlippedScene(), cv::NORM_INF), 0);
    EXPECT_TRUE(handlers.Throws().empty());
}

TEST_F(SaveFixture, SavingOverTheOpenedPictureReplacesItWhole)
{
    const std::string path = OpenPhoto();
    Flip();
    ASSERT_EQ(engine->GetIOEngine().Save(Settings(path, Video::CODEC_ID_PNG, "png")), 0);
    EXPECT_EQ(cv::norm(cv::imread(path, cv::IMREAD_COLOR), FlippedScene(), cv::NORM_INF), 0);
    // Saving again over the file saved last replaces it too; nothing else is left in the folder.
    Flip();
    ASSERT_EQ(engine->GetIOEngine().Save(Settings(path, Video::CODEC_ID_PNG, "png")), 0);
    // Two vertical flips cancel out, leaving the original photo with one rectangle. Had the first
    // save put its rectangle into the engine's picture, the second flip would have moved those
    // rows, 6 to 15, to 32 to 41, and the comparison would fail.
    cv::Mat twice = Photo();
    twice(SCENE_RECTANGLE).setTo(cv::Scalar(SCENE_COLOUR[0], SCENE_COLOUR[1], SCENE_COLOUR[2]));
    EXPECT_EQ(cv::norm(cv::imread(path, cv::IMREAD_COLOR), twice, cv::NORM_INF), 0);
    // Only names containing "photo" are checked, since the folder is also the engine's temporary
    // directory and may hold its swap files.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_TRUE(entry.path().filename() == "photo.png"
                    || entry.path().filename().string().find("photo") == std::string::npos)
            << entry.path() << " left behind";
}

TEST_F(SaveFixture, AFullDiskKeepsTheOpenedPictureByteForByte)
{
    const std::string small = folder.Path() + "small";
    const Lumetra::Testing::SmallFileSystem disk(QString::fromStdString(small), "256k");
    // Must stop the test when the mount fails: FillUp() would otherwise write to the real disk, up
    // to 4 GiB (1 << 20 blocks of 4096 bytes).
    ASSERT_TRUE(disk.Mounted()) << "mounting a small file system needs root";
    const std::string path = OpenPhoto(small);
    // The order matters: the reference bytes are read and the flip is stored while there is still
    // room, and only then is the disk filled. The engine's temporary directory stays in the outer
    // folder, off the small disk.
    const std::string original = ReadBytes(path);
    Flip();
    FillUp(small);

    EXPECT_EQ(engine->GetIOEngine().Save(Settings(path, Video::CODEC_ID_PNG, "png")), 2);
    EXPECT_EQ(ReadBytes(path), original);
    // A new file that does not fit is not left behind half written.
    EXPECT_EQ(engine->GetIOEngine().Save(Settings(small + "/new.png", Video::CODEC_ID_PNG, "png")), 2);
    EXPECT_FALSE(std::filesystem::exists(small + "/new.png"));

    const auto thrown = handlers.Throws();
    // Each of the two failed saves reports exactly one event. Both return 2, like a file that
    // cannot be created, so code 11 instead of 10 is what identifies the full disk.
    ASSERT_EQ(thrown.size(), 2u);
    for (const auto& failure : thrown)
    {
        EXPECT_EQ(failure.name, "SAVE");
        EXPECT_TRUE(failure.ioFailure);
        EXPECT_EQ(failure.code, 11);
    }
    EXPECT_FALSE(engine->GetIOEngine().IsSaved());
}
