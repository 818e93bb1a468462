// Every catalogue preset on the counting source: container and codecs as the preset says,
// the length of the source, audio presets without a picture.

#include "ConverterTestSupport.h"

namespace
{
using namespace ConverterTesting;

struct PresetCase
{
    // Serves as the catalogue key and as the test's name suffix, so it must be unique among the
    // cases.
    std::string id;
    std::string formatName; // ffprobe's format_name
    std::string videoCodec; // empty: no video stream
    std::string audioCodec;
    // How much longer than the source an audio-only file may be: an MP3 holds the coder's delay and
    // its last frame's padding (up to about 2,300 samples), as we write no gapless header.
    double audioSlack = 0.0;
};

// GoogleTest uses this to print the parameter; without it a failure would show the raw bytes of
// the struct. It has to stay in the struct's namespace to be found.
std::ostream& operator<<(std::ostream& out, const PresetCase& c)
{
    return out << c.id;
}

// ffprobe gives this same list of names for MP4, MOV and M4A files, so the format check cannot
// tell these presets apart.
const std::string MP4_FAMILY = "mov,mp4,m4a,3gp,3g2,mj2";

class ConverterPresetTest : public ConverterTest, public testing::WithParamInterface<PresetCase>
{
};

TEST_P(ConverterPresetTest, WritesTheContainerCodecsAndLengthOfThePreset)
{
    const PresetCase& expected = GetParam();
    const auto preset = Catalogue()->GetPreset(expected.id);
    ASSERT_TRUE(preset) << "no catalogue preset " << expected.id;
    // Looked up before converting, so a missing encoder skips the case instead of failing it. One
    // missing codec is enough, be it for picture or sound.
    for (const std::string& codec : PresetCodecs(*preset))
        if (!HasEncoder(codec))
            GTEST_SKIP() << "the media core has no encoder for '" << codec << "' yet";

    // The extension comes from the preset, not from the table.
    const std::string target = Target("out." + preset->GetFileExtension());
    Recorder recorder;
    Convert(VideoRequest(m_source, target, expected.id), recorder);

    ASSERT_FALSE(recorder.error) << recorder.error->GetErrorCode() << " " << recorder.error->GetDescription();
    ASSERT_EQ(recorder.stopReason, Korvel::Rv::IConverterObserver::Finished);
    EXPECT_EQ(Probe(target, "format=format_name"), expected.formatName);
    // Probe returns an empty string when the selected stream does not exist. An empty expected
    // codec therefore asserts that there is no such stream: no picture in the audio presets, no
    // sound in the GIF.
    EXPECT_EQ(Probe(target, "stream=codec_name", "v:0"), expected.videoCodec);
    EXPECT_EQ(Probe(target, "stream=codec_name", "a:0"), expected.audioCodec);
    // The picture's length counts where there is one (audio encoders pad their last frame).
    if (expected.videoCodec.empty())
        EXPECT_NEAR(std::stod(Probe(target, "format=duration")), 10.0 + expected.audioSlack / 2,
                    kFrame + 1e-3 + expected.audioSlack / 2);
    else
        EXPECT_NEAR(std::stoi(Probe(target, "stream=nb_read_frames", "v:0")), 300, 1);
}

// The slack of the mp3 case widens the upper side alone. Its centre is 10.025 s and its tolerance
// about 0.059 s, so 9.966 to 10.084 s passes; the other audio cases accept 9.966 to 10.034 s.
// Cases with a picture are judged by frames: 10 s at 30 fps is 300, give or take one.
INSTANTIATE_TEST_SUITE_P(Catalogue, ConverterPresetTest,
                         testing::Values(PresetCase{"mp4_h_264", MP4_FAMILY, "h264", "aac"},
                                         PresetCase{"mkv_h_264", "matroska,webm", "h264", "aac"},
                                         PresetCase{"mov_h_264", MP4_FAMILY, "h264", "aac"},
                                         PresetCase{"avi_mjpeg", "avi", "mjpeg", "pcm_s16le"},
                                         PresetCase{"webm_vp8", "matroska,webm", "vp8", "vorbis"},
                                         PresetCase{"gif", "gif", "gif", ""},
                                         PresetCase{"mp3", "mp3", "", "mp3", 0.05},
                                         PresetCase{"m4a_aac", MP4_FAMILY, "", "aac"},
                                         PresetCase{"wav_pcm", "wav", "", "pcm_s16le"},
                                         PresetCase{"flac", "flac", "", "flac"},
                                         PresetCase{"ogg_vorbis", "ogg", "", "vorbis"}),
                         [](const testing::TestParamInfo<PresetCase>& info) { return info.param.id; });

// Keeps the table above in step with the catalogue: a preset added there fails here until the
// number is raised, which is the moment to give it a case of its own.
TEST_F(ConverterTest, TheCatalogueHoldsElevenPresets)
{
    EXPECT_EQ(Catalogue()->GetPresets().size(), 11u);
}
}

namespace
{
using namespace ConverterTesting;
using Korvel::Core::Property;

// The mp4 preset with its video and audio stream settings changed by `change`.
boost::intrusive_ptr<const Korvel::Conf::IPreset> ChangedPreset(const std::function<void(Property& video, Property& audio)>& change)
{
    // Catalogue() hands out one storage shared by all tests in the program, so the change is made
    // on a copy; otherwise later tests would convert with the altered preset.
    const auto preset = Catalogue()->GetPreset("mp4_h_264")->Copy();
    // In this preset stream 0 is the picture and stream 1 the sound. Both are edited as local
    // objects and take effect through SetStreamSettings.
    Property video = preset->GetStreamSettings(0);
    Property audio = preset->GetStreamSettings(1);
    change(video, audio);
    preset->SetStreamSettings(0, video);
    preset->SetStreamSettings(1, audio);
    return preset;
}

TEST_F(ConverterTest, ThePresetsResizeAndResampleAreApplied)
{
    auto request = VideoRequest(m_source, Target("small.mp4"), "mp4_h_264");
    request.video->preset = ChangedPreset([](Property& video, Property& audio) {
        // Must be a reference: with a plain Property the values would be set on a local copy and
        // never reach the preset.
        Property& resize = video["FILTER_RESIZE"]["RESIZER_S"];
        resize.SetChildT("frame_size_mode", std::string("custom"));
        // Half of the source's 1280x720 on both sides, so the shape is kept and a picture passed
        // through unscaled fails the check.
        resize.SetChildT("width", std::int64_t{640});
        resize.SetChildT("height", std::int64_t{360});
        Property& resample = audio["FILTER_RESAMPLE_S"]["RESAMPLE"];
        // The source's tone has 48,000 samples per second, so a track that skipped the resampler
        // is noticed.
        resample.SetChildT("sample_rate", std::int64_t{22050});
        resample.SetChildT("layout", std::string("mono"));
    });
    Recorder recorder;
    Convert(request, recorder);
    ASSERT_FALSE(recorder.error) << recorder.error->GetDescription();
    const std::string target = request.target.utf8string();
    // Probe returns text, hence the numbers in quotes.
    EXPECT_EQ(Probe(target, "stream=width", "v:0"), "640");
    EXPECT_EQ(Probe(target, "stream=height", "v:0"), "360");
    EXPECT_EQ(Probe(target, "stream=sample_rate", "a:0"), "22050");
    EXPECT_EQ(Probe(target, "stream=channels", "a:0"), "1");
}

TEST_F(ConverterTest, ThePresetsFrameRateIsApplied)
{
    auto request = VideoRequest(m_source, Target("slow.mp4"), "mp4_h_264");
    request.video->preset = ChangedPreset([](Property& video, Property&) {
        // Half the source's 30 fps, so every second frame has to go while the length stays the
        // same.
        video["FILTER_FRAME_RATE_S"].SetChildT("fps", Property::Rational(15, 1));
    });
    Recorder recorder;
    Convert(request, recorder);
    // rfind with position 0 tests whether the text begins with "No filter". This comes before the
    // assertion so that a missing filter skips the test, while any other error still fails it.
    if (recorder.error && recorder.error->GetDescription().rfind("No filter", 0) == 0)
        GTEST_SKIP() << "the media core has no frame-rate filter yet: " << recorder.error->GetDescription();
    ASSERT_FALSE(recorder.error) << recorder.error->GetDescription();
    const std::string target = request.target.utf8string();
    // ffprobe writes the rate as a fraction. The frame count below confirms it: 10 s at 15 fps is
    // 150 frames, so a file merely labelled 15 fps but still holding 300 fails.
    EXPECT_EQ(Probe(target, "stream=avg_frame_rate", "v:0"), "15/1");
    EXPECT_NEAR(std::stoi(Probe(target, "stream=nb_read_frames", "v:0")), 150, 1);
}
}
