// Every catalogue preset on the counting source: container and codecs as the preset says,
// the length of the source, audio presets without a picture.

#include "ConverterTestSupport.h"

namespace
{
using namespace ConverterTesting;

struct PresetCase
{
    std::string id;
    std::string formatName; // ffprobe's format_name
    std::string videoCodec; // empty: no video stream
    std::string audioCodec;
};

std::ostream& operator<<(std::ostream& out, const PresetCase& c)
{
    return out << c.id;
}

const std::string MP4_FAMILY = "mov,mp4,m4a,3gp,3g2,mj2";

class ConverterPresetTest : public ConverterTest, public testing::WithParamInterface<PresetCase>
{
};

TEST_P(ConverterPresetTest, WritesTheContainerCodecsAndLengthOfThePreset)
{
    const PresetCase& expected = GetParam();
    const auto preset = Catalogue()->GetPreset(expected.id);
    ASSERT_TRUE(preset) << "no catalogue preset " << expected.id;
    for (const std::string& codec : PresetCodecs(*preset))
        if (!HasEncoder(codec))
            GTEST_SKIP() << "the media core has no encoder for '" << codec << "' yet";

    const std::string target = Target("out." + preset->GetFileExtension());
    Recorder recorder;
    Convert(VideoRequest(m_source, target, expected.id), recorder);

    ASSERT_FALSE(recorder.error) << recorder.error->GetErrorCode() << " " << recorder.error->GetDescription();
    ASSERT_EQ(recorder.stopReason, Korvel::Rv::IConverterObserver::Finished);
    EXPECT_EQ(Probe(target, "format=format_name"), expected.formatName);
    EXPECT_EQ(Probe(target, "stream=codec_name", "v:0"), expected.videoCodec);
    EXPECT_EQ(Probe(target, "stream=codec_name", "a:0"), expected.audioCodec);
    // The picture's length counts where there is one (audio encoders pad their last frame).
    if (expected.videoCodec.empty())
        EXPECT_NEAR(std::stod(Probe(target, "format=duration")), 10.0, kFrame + 1e-3);
    else
        EXPECT_NEAR(std::stoi(Probe(target, "stream=nb_read_frames", "v:0")), 300, 1);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ConverterPresetTest,
                         testing::Values(PresetCase{"mp4_h_264", MP4_FAMILY, "h264", "aac"},
                                         PresetCase{"mkv_h_264", "matroska,webm", "h264", "aac"},
                                         PresetCase{"mov_h_264", MP4_FAMILY, "h264", "aac"},
                                         PresetCase{"avi_mjpeg", "avi", "mjpeg", "pcm_s16le"},
                                         PresetCase{"webm_vp8", "matroska,webm", "vp8", "vorbis"},
                                         PresetCase{"gif", "gif", "gif", ""},
                                         PresetCase{"mp3", "mp3", "", "mp3"},
                                         PresetCase{"m4a_aac", MP4_FAMILY, "", "aac"},
                                         PresetCase{"wav_pcm", "wav", "", "pcm_s16le"},
                                         PresetCase{"flac", "flac", "", "flac"},
                                         PresetCase{"ogg_vorbis", "ogg", "", "vorbis"}),
                         [](const testing::TestParamInfo<PresetCase>& info) { return info.param.id; });

TEST_F(ConverterTest, TheCatalogueHoldsElevenPresets)
{
    EXPECT_EQ(Catalogue()->GetPresets().size(), 11u);
}
}
