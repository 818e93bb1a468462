// The save thread manager on its own: synchronous and queued saves, a burst of requests, the
// codec's resource shortage, thumbnails and the caller's metadata.

#include "SaveTestSupport.h"

#include <Korvel/PhotoCore/SaveThreadManager.h>

#include <Korvel/Conf/EncoderDescription.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/BlobFF.h>

using namespace SaveTest;
using Korvel::PhotoCore::CoreUtil::SaveThreadManager;

namespace
{
// Encoding description for a still picture in the given codec. The 25/1 frame rate is just part of
// describing the codec; a still has no use for its value in these tests.
Core::Property Encoding(const std::string& codecId)
{
    auto codec = Video::Create();
    codec->SetCodecId(codecId);
    codec->SetFrameRate(25, 1);
    return Conf::MakeStillEncoderDescription(*codec);
}

// Settings for a PNG save. Synchronous is the default, so a test that wants the queued path passes
// false and then has to wait on Events for the result.
SettingsSave PngSettings(const std::string& name, bool synchronous = true)
{
    SettingsSave settings;
    settings.fileName = name;
    settings.fileExtension = "png";
    settings.codecId = Video::CODEC_ID_PNG;
    settings.synchronous = synchronous;
    return settings;
}

// Decodes saved bytes so a test can check the picture itself. Null content gives an empty Mat,
// whose size is 0x0, so a save without data fails the size comparison instead of crashing here.
cv::Mat Decoded(const boost::intrusive_ptr<const IBlob>& content)
{
    if (!content)
        return cv::Mat();
    // The Mat is a one-row view of the blob's bytes, not a copy, and the const_cast is there
    // because the constructor takes a mutable pointer. imdecode reads from it and returns a Mat
    // with memory of its own, so the result may outlive the blob.
    const cv::Mat bytes(1, static_cast<int>(content->GetSize()), CV_8UC1, const_cast<std::uint8_t*>(content->GetData()));
    return cv::imdecode(bytes, cv::IMREAD_UNCHANGED);
}

// Collects the callback's events.
struct Events
{
    void Add(const SaveThreadManager::SavedEvent& event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A null settings or data pointer in the event becomes an empty name or 0 bytes, so an
        // incomplete event shows up as a failed expectation in the test.
        events.push_back({event.settings ? event.settings->GetSettings().fileName : std::string(), event.isLast,
                          event.data ? event.data->GetSize() : 0});
        changed.notify_all();
    }
    struct Event
    {
        std::string fileName;
        bool isLast;
        std::size_t bytes;
    };
    // Returns a copy of the events so far once there are at least count of them, or after 20
    // seconds with however many came. A timeout isn't reported, so callers have to check the size
    // before they index the result.
    std::vector<Event> Wait(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return events.size() >= count; });
        return events;
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Event> events;
};

// Keeps the IBlob given as thumbnail and hands back the image.
class ThumbnailRecorder final : public RefCounted<Proc::IImageMetadata>
{
public:
    // The recorder writes through a shared slot. Clone hands the same slot to the copy, so the
    // test sees the thumbnail even when the manager saves through a clone of the metadata it was
    // given.
    explicit ThumbnailRecorder(std::shared_ptr<boost::intrusive_ptr<const IBlob>> thumbnail)
        : m_thumbnail(std::move(thumbnail))
    {
    }
    void Serialize(boost::intrusive_ptr<Core::IDataOutput>) const override {}
    void Deserialize(boost::intrusive_ptr<Core::IDataInput>) override {}
    boost::intrusive_ptr<Proc::IImageMetadata> Clone() const override { return new ThumbnailRecorder(m_thumbnail); }
    const Core::Property& GetProperty() const override { return m_root; }
    const Core::Property& GetTagValue(const std::string&, const std::string&, const std::string&) const override
    {
        return m_root;
    }
    void SetTagValue(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void RemoveTag(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&) override {}
    void Save(const ioPath&, boost::intrusive_ptr<const IBlob>) override {}
    // Puts the second blob into the slot and answers with a blob made from the image's bytes
    // alone. The result therefore still decodes to the full picture, while the thumbnail is
    // checked separately.
    boost::intrusive_ptr<IBlob> Save(boost::intrusive_ptr<const IBlob> image, boost::intrusive_ptr<const IBlob> other) override
    {
        *m_thumbnail = other;
        return Proc::BlobFF::Create(image->GetData(), image->GetSize());
    }
    boost::intrusive_ptr<IBlob> GetPreview() const override { return nullptr; }
    boost::intrusive_ptr<IBlob> GetThumbnail() const override { return nullptr; }

private:
    std::shared_ptr<boost::intrusive_ptr<const IBlob>> m_thumbnail;
    Core::Property m_root;
};

class SaveThreadManagerTest : public ::testing::Test
{
protected:
    // Runs before each fixture test because they encode with the real codecs. The thumbnail size
    // test is a plain TEST: it calls a static function and needs none of this.
    void SetUp() override { InitializeMediaCore(); }
    Core::PerformanceTimer timer;
    // The managers' callbacks write here through this. Each manager is a local of its test body,
    // so it is destroyed before this member is.
    Events events;
    const FramePtr picture = Picture(PIX_FMT_RGB24, 64, 48);
};
}

TEST_F(SaveThreadManagerTest, ASynchronousSaveAnswersAtOnceAndAQueuedOneThroughTheCallback)
{
    SaveThreadManager manager(timer, [this](const auto& event) { events.Add(event); });
    const auto now = manager.Save(picture, PngSettings("now"), PassThroughSettings(), Encoding(Video::CODEC_ID_PNG));
    ASSERT_TRUE(now.data);
    ASSERT_TRUE(now.settings);
    EXPECT_EQ(now.settings->GetSettings().fileName, "now");
    EXPECT_TRUE(now.isLast);
    EXPECT_EQ(Decoded(now.data).size(), cv::Size(64, 48));

    const auto later = manager.Save(picture, PngSettings("later", false), PassThroughSettings(),
                                    Encoding(Video::CODEC_ID_PNG));
    // A queued save answers with an empty event: no data, no settings, isLast false. The real
    // result comes through the callback alone.
    EXPECT_FALSE(later.data);
    EXPECT_FALSE(later.settings);
    EXPECT_FALSE(later.isLast);
    const auto delivered = events.Wait(1);
    ASSERT_EQ(delivered.size(), 1u) << "the synchronous save calls no callback";
    EXPECT_EQ(delivered[0].fileName, "later");
    EXPECT_TRUE(delivered[0].isLast);
    // The same picture with the same encoding gives the same number of bytes on both paths.
    EXPECT_EQ(delivered[0].bytes, now.data->GetSize());
}

TEST_F(SaveThreadManagerTest, OfThreeQuickRequestsTheMiddleOneIsDropped)
{
    // The manager is declared after these locals, so it is destroyed first and its encoder
    // callback can't outlive the gate it waits on.
    std::mutex gate;
    std::condition_variable opened;
    bool released = false;
    std::atomic<int> encoders{0};
    auto backend = SaveThreadManager::Backend::MediaCore();
    const auto real = backend.createEncoder;
    backend.createEncoder = [&](boost::intrusive_ptr<Proc::IStreamVideo> input, const Core::Property& encoding) {
        // Holds the first encoder until the test opens the gate; later ones pass straight through.
        // The wait is bounded at 20 seconds so a failed assertion in between can't hang the run.
        if (++encoders == 1)
        {
            std::unique_lock<std::mutex> lock(gate);
            opened.wait_for(lock, std::chrono::seconds(20), [&] { return released; });
        }
        return real(std::move(input), encoding);
    };
    SaveThreadManager manager(timer, [this](const auto& event) { events.Add(event); }, backend);
    const auto encoding = Encoding(Video::CODEC_ID_PNG);
    manager.Save(picture, PngSettings("first", false), PassThroughSettings(), encoding);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits until the first save is inside its encoder. If the next requests came earlier, the
    // first could still be waiting in the queue and be the one replaced, and the test would check
    // something else.
    while (encoders == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(encoders, 1) << "the first save never reached its encoder";
    manager.Save(picture, PngSettings("second", false), PassThroughSettings(), encoding);
    manager.Save(picture, PngSettings("third", false), PassThroughSettings(), encoding);
    {
        std::lock_guard<std::mutex> lock(gate);
        // Set under the gate's mutex so the change can't fall between the waiter's check of the
        // flag and its going to sleep.
        released = true;
    }
    opened.notify_all();

    const auto delivered = events.Wait(2);
    // Gives an event for the dropped request time to turn up. Wait(2) returns all events so far,
    // so a third one makes the size check below fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(events.Wait(2).size(), 2u);
    EXPECT_EQ(delivered[0].fileName, "first");
    EXPECT_FALSE(delivered[0].isLast) << "a newer request was waiting";
    EXPECT_EQ(delivered[1].fileName, "third");
    EXPECT_TRUE(delivered[1].isLast);
    // Two encoders for three requests: the middle one was dropped before any encoding work, not
    // just left unreported.
    EXPECT_EQ(encoders, 2);
}

TEST_F(SaveThreadManagerTest, ACodecShortOfResourcesIsTriedAHundredTimesThenTheWriterSaves)
{
    int tries = 0;
    std::vector<std::chrono::milliseconds> waits;
    SaveThreadManager::Backend backend;
    backend.createEncoder = [&](boost::intrusive_ptr<Proc::IStreamVideo>,
                                const Core::Property&) -> boost::intrusive_ptr<Proc::IEncoder> {
        // Far more tries than the bound mean the shortage was waited out without end.
        if (++tries > 1000)
            throw Korvel::Exception("the codec gives up");
        throw Core::NotEnoughResource("no encoder free");
    };
    // Records the waits instead of sleeping, so the test runs through all the retries at once.
    backend.wait = [&](std::chrono::milliseconds time) { waits.push_back(time); };
    SaveThreadManager manager(timer, [this](const auto& event) { events.Add(event); }, backend);
    const auto saved = manager.Save(picture, PngSettings("short"), PassThroughSettings(), Encoding(Video::CODEC_ID_PNG));
    EXPECT_EQ(tries, SaveThreadManager::MAX_RESOURCE_TRIES);
    // One wait between two tries and none after the last: 100 tries leave 99 waits.
    ASSERT_EQ(waits.size(), 99u);
    EXPECT_EQ(waits.front(), std::chrono::milliseconds(50));
    const cv::Mat decoded = Decoded(saved.data);
    ASSERT_EQ(decoded.size(), cv::Size(64, 48)) << "the image writer took over";
    // PNG is lossless, so the pixel can be compared exactly. Mat::at takes row then column, hence
    // (5, 7) against x 7, y 5, and OpenCV decodes to BGR, so its channel 2 is the red that RGB24
    // keeps in byte 0.
    EXPECT_EQ(decoded.at<cv::Vec3b>(5, 7)[2], ByteAt(picture, 7, 5, 0));
}

TEST(SaveThreadManagerThumbnail, TheLongerSideIsOneHundredSixtyAndBothAreEven)
{
    struct Case
    {
        std::uint32_t width, height, thumbnailWidth, thumbnailHeight;
    };
    // The longer side becomes 160 and the shorter follows in proportion. 1000x333 works out at
    // 53.28 and is expected as 52; 1000x5 works out at 0.8 and is expected as 1, never 0. A 7x7
    // picture is scaled up to 160x160.
    const Case cases[] = {{4000, 3000, 160, 120}, {3000, 4000, 120, 160}, {1000, 333, 160, 52}, {1000, 5, 160, 1},
                          {7, 7, 160, 160}};
    for (const Case& c : cases)
    {
        const auto size = SaveThreadManager::ThumbnailSize(Conf::FrameInfo{c.width, c.height, 1, 1});
        ASSERT_TRUE(size) << c.width << "x" << c.height;
        EXPECT_EQ(size->first, c.thumbnailWidth) << c.width << "x" << c.height;
        EXPECT_EQ(size->second, c.thumbnailHeight) << c.width << "x" << c.height;
    }
    // A picture without an area has no thumbnail size, and one zero side is enough. The empty
    // result also keeps a zero side out of the proportion.
    EXPECT_FALSE(SaveThreadManager::ThumbnailSize(Conf::FrameInfo{0, 0, 1, 1}));
    EXPECT_FALSE(SaveThreadManager::ThumbnailSize(Conf::FrameInfo{0, 50, 1, 1}));
}

TEST_F(SaveThreadManagerTest, AJpegWithThumbnailGivesTheMetadataASmallJpeg)
{
    SaveThreadManager manager(timer, [this](const auto& event) { events.Add(event); });
    const std::pair<cv::Size, cv::Size> cases[] = {{{4000, 3000}, {160, 120}}, {{3000, 4000}, {120, 160}}};
    for (const auto& [size, thumbnailSize] : cases)
    {
        auto thumbnail = std::make_shared<boost::intrusive_ptr<const IBlob>>();
        // The test leans on two defaults of these settings: the save is synchronous, so its data
        // can be read at once, and saveThumbnail is on until it is switched off below.
        SettingsSave settings;
        settings.codecId = Video::CODEC_ID_MJPEG;
        settings.fileExtension = "jpg";
        settings.formatSettings.push_back(new PhotoUtil::JpegFormatSettings(80));
        settings.metadataSettings.metadata = new ThumbnailRecorder(thumbnail);
        const FramePtr frame = MakeFilled(PIX_FMT_RGB24, static_cast<std::uint32_t>(size.width),
                                          static_cast<std::uint32_t>(size.height), 90);
        const auto saved = manager.Save(frame, settings, PassThroughSettings(), Encoding(Video::CODEC_ID_MJPEG));
        EXPECT_EQ(Decoded(saved.data).size(), size);
        // Portrait and landscape are both tried, since the side that becomes 160 changes with
        // them: 3000 of 4000 gives 120 either way round.
        EXPECT_EQ(Decoded(*thumbnail).size(), thumbnailSize);

        // No thumbnail unless asked for, and never for other codecs.
        *thumbnail = nullptr;
        settings.saveThumbnail = false;
        manager.Save(frame, settings, PassThroughSettings(), Encoding(Video::CODEC_ID_MJPEG));
        // The slot was cleared after the first save, so a thumbnail found here could only come
        // from the second.
        EXPECT_FALSE(*thumbnail);
    }
}

TEST_F(SaveThreadManagerTest, TheCallersMetadataIsNeverWrittenTo)
{
    SaveThreadManager manager(timer, [this](const auto& event) { events.Add(event); });
    SettingsSave settings = PngSettings("metadata");
    settings.metadataSettings.metadata = StubImageMetadata::Create();
    PassThroughSettings resolution;
    resolution.resolution = 300;
    using Metadata = Proc::IImageMetadata;
    // Reads a tag as the name of its property: an empty name stands for a tag that was never set.
    const auto tag = [](const boost::intrusive_ptr<const Metadata>& metadata) {
        return metadata->GetTagValue(Metadata::EXIF, Metadata::BLOCK_IMAGE, Metadata::TAG_XRESOLUTION).GetName();
    };

    const auto saved = manager.Save(picture, settings, resolution, Encoding(Video::CODEC_ID_PNG));
    ASSERT_TRUE(saved.settings);
    EXPECT_FALSE(tag(saved.settings->GetSettings().metadataSettings.metadata).empty()) << "the save's own copy has it";
    settings.synchronous = false;
    manager.Save(picture, settings, resolution, Encoding(Video::CODEC_ID_PNG));
    // The queued save has to be finished before the caller's metadata is looked at, or the check
    // would pass because nothing had run yet. Coming last, that check covers the synchronous and
    // the queued save together.
    ASSERT_EQ(events.Wait(1).size(), 1u);
    EXPECT_TRUE(tag(settings.metadataSettings.metadata).empty());
}
