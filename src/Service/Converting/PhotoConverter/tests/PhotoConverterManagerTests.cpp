// The photo converter: a real png to jpg export, the numbered name, a request without image part,
// and a failure of the engine's Start reported as Failed.

#include <Converting/Testing/ConvertingTesting.h>
#include <Korvel/Rv/Converting/PhotoConverterManager.h>

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using namespace ConvertingTesting;
using Korvel::Rv::PhotoConverterManager;
using Korvel::Rv::SimplePhotoConverter;
namespace fs = std::filesystem;

// Fails in Start before any work is done, so a test sees how the manager treats an exception from
// its engine.
class ThrowingPhotoConverter : public SimplePhotoConverter
{
public:
    ThrowingPhotoConverter() : SimplePhotoConverter(std::make_shared<Korvel::Time::SteadyClock>()) {}
    void Start(const ConvertationContext&) override { throw std::runtime_error("engine refused"); }
};

class PhotoConverterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestFolder();
        source = folder + "/source.png";
        // The 64x48 size is checked again on the exported file, which shows that the picture
        // itself came through.
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QString::fromStdString(source)));
    }

    // Without an argument the real engine is used. The recording strategies belong to the fixture,
    // so a test can read their calls after the converter has used them.
    std::unique_ptr<PhotoConverterManager> Make(std::shared_ptr<SimplePhotoConverter> engine = nullptr)
    {
        if (!engine)
            engine = std::make_shared<SimplePhotoConverter>(std::make_shared<Korvel::Time::SteadyClock>());
        auto converter = std::make_unique<PhotoConverterManager>(engine, progress, result, error);
        // Connected before the converter is handed out, so ends emitted inside Convert are caught
        // as well. The lambda writes to the fixture, which outlives the converters local to a
        // test.
        QObject::connect(converter.get(), &Korvel::Rv::AbstractConvertingManager::ConvertationFinished,
                         [this](const ConvertationContext& context, StopReason reason) {
                             targets.push_back(context.target.utf8string());
                             reasons.push_back(reason);
                         });
        return converter;
    }

    std::string folder;
    std::string source;
    std::vector<std::string> targets;
    std::vector<StopReason> reasons;
    std::shared_ptr<RecordingProgress> progress = std::make_shared<RecordingProgress>();
    std::shared_ptr<RecordingResult> result = std::make_shared<RecordingResult>();
    std::shared_ptr<RecordingError> error = std::make_shared<RecordingError>();
};

TEST_F(PhotoConverterTest, APngBecomesAJpgUnderTheNextFreeName)
{
    Touch(folder + "/shot.png");
    // The upper-case extension counts as taken too: shot.png and shot_2.PNG exist, so the export
    // goes to shot_3.png. A comparison that minded case would have chosen shot_2.png.
    Touch(folder + "/shot_2.PNG");
    auto converter = Make();
    converter->Convert(PhotoRequest(source, folder + "/shot.png", "png"));
    // A real export ends while the event loop runs, so the test has to spin it, for at most the
    // default 60 seconds.
    ASSERT_TRUE(SpinUntil([&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons[0], IConverterObserver::Finished);
    EXPECT_EQ(targets[0], folder + "/shot_3.png");

    // The existing shot.png does not block shot.jpg, because the extension differs; the file is
    // read back below under the requested name.
    converter->Convert(PhotoRequest(source, folder + "/shot.jpg", "jpg"));
    ASSERT_TRUE(SpinUntil([&] { return reasons.size() == 2; }));
    EXPECT_EQ(reasons[1], IConverterObserver::Finished);
    QImageReader written(QString::fromStdString(folder + "/shot.jpg"));
    // QImageReader examines the content and not just the extension, so PNG data saved as shot.jpg
    // would not be reported as jpeg.
    EXPECT_EQ(written.format(), "jpeg");
    EXPECT_EQ(written.size(), QSize(64, 48));
    EXPECT_EQ(progress->Count("OnStart"), 2);
    EXPECT_EQ(result->calls.size(), 2u);
}

TEST_F(PhotoConverterTest, ARequestWithoutImagePartEndsAtOnceUnchanged)
{
    auto converter = Make();
    converter->Convert(VideoRequest(source, folder + "/clip.mp4"));
    // Checked without spinning the event loop, which proves that the end came before Convert
    // returned.
    ASSERT_EQ(reasons.size(), 1u) << "the end must come inside Convert";
    EXPECT_EQ(reasons[0], IConverterObserver::Failed);
    EXPECT_EQ(targets[0], folder + "/clip.mp4");
    // A refused request must leave all three strategies untouched, so no progress is shown and no
    // result or error is reported.
    EXPECT_TRUE(progress->calls.empty());
    EXPECT_TRUE(result->calls.empty());
    EXPECT_TRUE(error->calls.empty());
}

TEST_F(PhotoConverterTest, AnEngineThatThrowsIsReportedAsFailed)
{
    auto converter = Make(std::make_shared<ThrowingPhotoConverter>());
    EXPECT_NO_THROW(converter->Convert(PhotoRequest(source, folder + "/shot.jpg", "jpg")));
    // This end is also there without spinning: the exception from Start is turned into Failed
    // within Convert.
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0], IConverterObserver::Failed);
    ASSERT_EQ(error->calls.size(), 1u) << "the error strategy was not told";
    EXPECT_FALSE(fs::exists(folder + "/shot.jpg"));
}
}
