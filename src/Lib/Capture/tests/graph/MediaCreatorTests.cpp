/*
 * Calls the media creator directly, without a graph builder, and checks the media it makes for one
 * group of inputs. Create runs CreateMedia, which already makes the sources, filters and encoders,
 * so sizes and mixers can be read from the fakes at once. Muxers come in a second step,
 * CreateMuxers, which a test calls only when it needs files or their metadata. Settings and fakes
 * persist between calls within a test, so later calls see earlier changes.
 */
#include "GraphFixture.h"

#include "Capture/Audio/AudioCaptureSourceMixer.h"
#include "Korvel/Rv/UserSettings/WatermarkSettings.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <QImage>

using namespace Korvel::Rv;

class MediaCreatorTest : public GraphFixture
{
protected:
    // Starts from an empty list on each call, so the result holds the media of this group alone.
    MediaCreator::MediaList Create(const std::string& group, const std::vector<Provider>& video,
                                   const std::vector<Provider>& audio)
    {
        MediaCreator::MediaList media;
        creator->CreateMedia(media, project, group, video, audio, SourceContext());
        return media;
    }
};

TEST_F(MediaCreatorTest, PictureAndSoundOfOneGroupShareTheFile)
{
    auto media = Create("primary", {screen}, {system, mic});
    ASSERT_EQ(media.size(), 1u);
    EXPECT_EQ(media[0].path.utf8string(), "/videos/Rec.mkv");
    ASSERT_EQ(media[0].streamInfos.size(), 2u);
    // Type 1 is a picture and type 2 is sound, as the "video" and "audio" entries in the metadata
    // below show.
    EXPECT_EQ(media[0].streamInfos[0].type, 1);
    EXPECT_EQ(media[0].streamInfos[1].type, 2);
    EXPECT_EQ(media[0].streamInfos[1].name, "System+Mic");
    EXPECT_EQ(media[0].streams.size(), 2u);
    // The two sound inputs sit in one mixer, which is the file's only audio source.
    ASSERT_EQ(media[0].sources.size(), 2u);
    EXPECT_NE(dynamic_cast<AudioCaptureSourceMixer*>(media[0].sources[1].get()), nullptr);

    creator->CreateMuxers(media);
    ASSERT_EQ(muxers->created.size(), 1u);
    // Compared as exact text. The JSON library sorts object keys by name, which gives this order.
    // The sound entry carries no scale_factor, so adding a field to either kind of stream changes
    // the expected string.
    EXPECT_EQ(muxers->created[0].second,
              R"({"rvmp":{"stream_infos":[{"group":"primary","name":"Screen","scale_factor":1,"type":"video"},)"
              R"({"group":"primary","name":"System+Mic","type":"audio"}],"version":"1.0"}})");
}

TEST_F(MediaCreatorTest, FrameSizeChoiceResizesToEvenSizesAboveSixteen)
{
    struct Case
    {
        QSize source;
        FrameSizeId frameSizeId;
        int resizeMethod;
        QSize encoded;
    };
    // Id 2 gives a quarter, rounded down to even numbers: 1366 / 4 = 341.5 becomes 340 and 767 / 4
    // = 191.75 becomes 190. In the small case 60 / 4 = 15 becomes 14. The original size is made
    // even too, 767 to 766, but id 9 leaves the odd height alone.
    const Case cases[] = {
        {{1366, 767}, FrameSizeOriginal, 0, {1366, 766}},
        {{1920, 1080}, FrameSizeHalf, 7, {960, 540}},
        {{1366, 767}, static_cast<FrameSizeId>(2), 0, {340, 190}},
        {{40, 60}, static_cast<FrameSizeId>(2), 0, {40, 60}}, // 10 x 14 is too small: no resizer
        {{1366, 767}, static_cast<FrameSizeId>(9), 0, {1366, 767}},
    };
    for (const Case& c : cases)
    {
        sources->sizes["screen:0"] = c.source;
        settings.video.frameSizeId = c.frameSizeId;
        settings.video.resizeMethod = static_cast<ResizeMethod>(c.resizeMethod);
        // Emptied for each case so that the size check and index 0 below refer to this case only.
        encoders->videoSizes.clear();
        Create("primary", {screen}, {});
        ASSERT_EQ(encoders->videoSizes.size(), 1u);
        EXPECT_EQ(encoders->videoSizes[0], c.encoded) << c.source.width() << "x" << c.source.height() << " id "
                                                      << c.frameSizeId;
    }
}

TEST_F(MediaCreatorTest, CameraOverScreenIsResizedAfterMixingAndBeforeWhenAsked)
{
    settings.video.frameSizeId = FrameSizeHalf;
    Create("primary", {screen, camera}, {});
    settings.video.ensureSourceSize = true;
    Create("primary", {screen, camera}, {});
    ASSERT_EQ(encoders->videoSizes.size(), 2u);
    EXPECT_EQ(encoders->videoSizes[0], QSize(960, 540));
    // With ensureSourceSize the half size applies twice: the 1920 x 1080 screen shrinks to 960 x
    // 540 before mixing, and the mixed picture to 480 x 270 after it.
    EXPECT_EQ(encoders->videoSizes[1], QSize(480, 270));
    // Sources are not reused: the second Create asks the factory for both inputs again.
    EXPECT_EQ((std::vector<std::string>{"screen:0", "cam", "screen:0", "cam"}), sources->created);
}

TEST_F(MediaCreatorTest, PipGroupDescribesScaleAndCorner)
{
    settings.web.size = 20;
    settings.web.pos = static_cast<PIPPosition>(4);
    auto media = Create("pip", {camera}, {});
    ASSERT_EQ(media[0].streamInfos.size(), 1u);
    EXPECT_EQ(media[0].path.utf8string(), "/videos/Rec_pip.mkv");
    // The setting is a percentage and the description a fraction: 20 becomes 0.2, and 35 below
    // becomes 0.35.
    EXPECT_DOUBLE_EQ(media[0].streamInfos[0].pip_scale, 0.2);
    EXPECT_EQ(media[0].streamInfos[0].pip_position, "BottomRight");

    settings.web.pos = PIPTopLeft;
    settings.web.size = 35;
    media = Create("pip", {camera}, {});
    EXPECT_EQ(media[0].streamInfos[0].pip_position, "TopLeft");
    EXPECT_DOUBLE_EQ(media[0].streamInfos[0].pip_scale, 0.35);

    // Outside the "pip" group the layout stays at its defaults.
    media = Create("primary", {camera}, {});
    EXPECT_EQ(media[0].streamInfos[0].pip_position, "");
}

TEST_F(MediaCreatorTest, MjpegOnlyIntoMatroska)
{
    settings.video.codec = std::make_shared<CodecSettingsMJpeg>();
    project = Project(Korvel::ioPath("/videos/Rec.mp4"));
    auto media = Create("primary", {screen}, {});
    // CreateMedia accepts the combination and only CreateMuxers refuses it. The empty list below
    // shows that it throws before asking for a muxer.
    EXPECT_THROW(creator->CreateMuxers(media), MediaCreator::UnsupportedCodecForContainerException);
    EXPECT_TRUE(muxers->created.empty());

    project = Project(Korvel::ioPath("/videos/Rec.mkv"));
    // The media are made again because each entry took its path from the project at creation, and
    // the old ones still name the .mp4 file.
    media = Create("primary", {screen}, {});
    EXPECT_NO_THROW(creator->CreateMuxers(media));
    EXPECT_EQ(muxers->created.size(), 1u);
}

TEST_F(MediaCreatorTest, ThreeInputsOfOneKindAreAllRecorded)
{
    auto media = Create("primary", {screen, screen2, camera}, {system, mic, Input(InputDevice, "mic2", "Mic 2")});
    ASSERT_EQ(media.size(), 1u);
    EXPECT_EQ(media[0].streams.size(), 2u);
    EXPECT_EQ(encoders->audioCount, 1);
    ASSERT_EQ(media[0].sources.size(), 4u); // three pictures and one mixer
    // The mixer follows the three pictures, hence index 3. It holds all three sound inputs, which
    // is why a single audio encoder is enough.
    auto* mixer = dynamic_cast<AudioCaptureSourceMixer*>(media[0].sources[3].get());
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->GetSources().size(), 3u);
    EXPECT_EQ(media[0].streamInfos[0].name, "Screen+Screen 2+Cam");
}

TEST_F(MediaCreatorTest, WatermarkIsLaidOverOnlyWhenVisibleAndReadable)
{
    Korvel::Testing::SettingsStores stores;
    auto watermark = std::make_shared<WatermarkSettings>(stores.application);
    // Replaces the fixture's creator, which has no watermark settings, but keeps the same fakes,
    // so the results still arrive in encoders.
    creator = std::make_shared<MediaCreator>(muxers, encoders, sources, nullptr, watermark);
    const QString image = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/mark.png";
    QImage picture(64, 32, QImage::Format_ARGB32);
    picture.fill(QColor(255, 0, 0, 128));
    ASSERT_TRUE(picture.save(image));

    // The image is valid from the start, so in the first run only the visibility setting can keep
    // the watermark away.
    watermark->SetWatermarkPath(image);
    watermark->SetWatermarkSize(20);
    watermark->SetWatermarkVisible(false);
    Create("primary", {screen}, {});
    watermark->SetWatermarkVisible(true);
    Create("primary", {screen}, {});
    watermark->SetWatermarkPath(image + ".missing");
    // An image that cannot be loaded does not stop the recording: the stream still reaches an
    // encoder, without a mixer.
    Create("primary", {screen}, {});
    // One entry per Create call: hidden, visible, missing file. With a single screen and no
    // camera, the watermark is the only reason for a mixer.
    EXPECT_EQ((std::vector<bool>{false, true, false}), encoders->throughMixer);
}
