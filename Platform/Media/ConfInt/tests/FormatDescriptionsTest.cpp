/*
 * Tests the format descriptions, the container helpers, the default bitrate formula and presets.
 * Most cases build an object through its Create function, set values through typed accessors and
 * read them back as raw tags, or the other way round, so that both views are held to the same
 * data. Copies are tested by changing one side and checking the other. The cases share no state
 * and can run in any order.
 */
#include <Korvel/Conf/DefaultVideoBitrate.h>
#include <Korvel/Conf/FormatList.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Conf/IPreset.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
using namespace Korvel::Conf;
using Korvel::Core::Property;

TEST(FormatCodecVideo, CreateDefaultsAndTypedAccessors)
{
    auto video = IFormatCodecVideo::Create();
    EXPECT_EQ(video->GetMediaType(), Korvel::MEDIA_TYPE_VIDEO);
    EXPECT_EQ(video->GetCodecId(), IFormatCodec::CODEC_ID_NONE);
    // Even an untouched codec reports a 1:1 pixel aspect and, below, a frame rate of 0/1, so no
    // denominator is zero.
    EXPECT_EQ(video->GetFrameInfo(), (FrameInfo{0, 0, 1, 1}));
    EXPECT_EQ(video->GetFrameRate(), Property::Rational(0, 1));
    EXPECT_EQ(video->GetPixelFormat(), Korvel::PIX_FMT_NONE);
    // The bitrate tag is missing at first rather than zero.
    EXPECT_FALSE(video->HasTag(IFormatCodec::TAG_BITRATE));

    video->InitByPixelAspect(1366, 768, 1, 1);
    video->SetFrameRate(30000, 1001);
    video->SetPixelFormat(Korvel::PIX_FMT_BGR0);
    (*video)[IFormatCodec::TAG_BITRATE] = std::int64_t(8000000);
    EXPECT_EQ(video->GetFrameInfo(), (FrameInfo{1366, 768, 1, 1}));
    // The typed setter must store the width as an integer tag, since other code may read the tree
    // directly.
    EXPECT_EQ((*video)[IFormatCodecVideo::TAG_WIDTH].GetInt64(), 1366);
    EXPECT_EQ(video->GetFrameRate(), Property::Rational(30000, 1001));
    EXPECT_EQ(video->GetPixelFormat(), Korvel::PIX_FMT_BGR0);
    EXPECT_EQ(video->GetTag<std::int64_t>(IFormatCodec::TAG_BITRATE, 0), 8000000);

    // A value outside the supported pixel formats is refused when it is set, not later when it is
    // used.
    EXPECT_THROW(video->SetPixelFormat(44), std::invalid_argument);
    EXPECT_THROW(video->SetFrameRate(30, 0), std::invalid_argument);
    EXPECT_FALSE(video->SphericalInfoExist());
}

// Covers two ways to duplicate a codec: Clone, and passing its property tree to SetProperty on a
// new object.
TEST(FormatCodecVideo, ClonesAndPropertyRoundTripsAreIndependentAndComplete)
{
    auto original = IFormatCodecVideo::Create();
    original->SetCodecId(IFormatCodecVideo::CODEC_ID_H264);
    original->InitByPixelAspect(640, 480, 1, 1);
    original->SetFrameRate(25, 1);
    original->SetPrivateData({0x00, 0x00, 0x01, 0x67, 0xff}); // zero bytes must survive
    original->SetMetadataValue("handler_name", "screen");
    Property common("common");
    common.SetChildT(IFormatCodec::TAG_QUALITY, std::int64_t(80));
    original->SetCommonParameters(common);

    auto clone = original->Clone();
    // Changed after cloning, so the checks on the clone fail if any of this data were shared.
    original->InitByPixelAspect(320, 240, 1, 1);
    original->SetMetadataValue("handler_name", "changed");
    EXPECT_EQ(clone->GetFrameInfo().width, 640u);
    EXPECT_EQ(clone->GetMetadata()["handler_name"].GetString(), "screen");
    EXPECT_EQ(clone->GetPrivateData(), (std::vector<std::uint8_t>{0x00, 0x00, 0x01, 0x67, 0xff}));
    EXPECT_EQ(clone->GetParameter<std::int64_t>(IFormatCodec::TAG_QUALITY, -1), 80);

    auto rebuilt = IFormatCodecVideo::Create();
    rebuilt->SetProperty(clone->GetProperty());
    // Comparing whole trees catches any tag lost on the way, including ones without a typed
    // accessor.
    EXPECT_EQ(rebuilt->GetProperty(), clone->GetProperty());
    EXPECT_EQ(rebuilt->GetCodecId(), IFormatCodecVideo::CODEC_ID_H264);
    EXPECT_EQ(rebuilt->GetFrameRate(), Property::Rational(25, 1));
    EXPECT_TRUE(rebuilt->HasPrivateData());

    // Empty private data counts as no private data.
    rebuilt->SetPrivateData({});
    EXPECT_FALSE(rebuilt->HasPrivateData());
}

// The same key is placed in several groups to show which one wins: a tag on the codec itself, then
// the common group, then the encode group.
TEST(FormatCodec, ParametersAreFoundInOwnThenCommonThenEncodeGroup)
{
    auto video = IFormatCodecVideo::Create();
    Property common("common");
    common.SetChildT("key", std::string("common"));
    common.SetChildT("only_common", true);
    Property encode("encode");
    encode.SetChildT("key", std::string("encode"));
    encode.SetChildT("compression_algo", std::string("lzw"));
    video->SetCommonParameters(common);
    video->SetEncodeParameters(encode);

    // Both groups hold "key", so this passes only if the common group is searched before the
    // encode group.
    EXPECT_EQ(video->GetParameter<std::string>("key", ""), "common");
    (*video)["key"] = "own";
    EXPECT_EQ(video->GetParameter<std::string>("key", ""), "own");
    EXPECT_TRUE(video->GetParameter<bool>("only_common", false));
    // Present in the encode group alone, which shows that the search goes on to the last group.
    EXPECT_EQ(video->GetParameter<std::string>("compression_algo", ""), "lzw");
    EXPECT_EQ(video->FindParameter("missing"), nullptr);

    // The const reference selects the const operator[], which throws for a missing key; the
    // non-const one used above creates the key on assignment.
    const IFormatCodecVideo& constVideo = *video;
    EXPECT_THROW(constVideo["missing"], Korvel::Core::PropertyException);
}

// Layout and sample format are kept in the tree as text, and the typed getter has to turn them
// back into the same SampleInfo.
TEST(FormatCodecAudio, SampleDescriptionIsStoredAsNames)
{
    auto audio = IFormatCodecAudio::Create();
    EXPECT_EQ(audio->GetMediaType(), Korvel::MEDIA_TYPE_AUDIO);
    // A new codec has no sample description until one is set.
    EXPECT_TRUE(audio->GetSampleInfo().IsUnset());

    (*audio)[IFormatCodec::TAG_CODEC_ID] = IFormatCodecAudio::CODEC_ID_AAC;
    audio->SetSampleInfo(SampleInfo::Init(SAMPLE_FMT_S16, 44100, CH_LAYOUT_STEREO));
    EXPECT_EQ((*audio)[IFormatCodecAudio::TAG_LAYOUT].GetString(), IFormatCodecAudio::TAG_CH_LAYOUT_STEREO);
    EXPECT_EQ((*audio)[IFormatCodecAudio::TAG_SAMPLE_FORMAT].GetString(), "s16");
    EXPECT_EQ((*audio)[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64(), 44100);
    EXPECT_EQ(audio->GetCodecId(), "aac");

    // Rebuilding from the tree alone proves that the stored names are enough to restore the sample
    // description.
    auto copy = IFormatCodecAudio::Create();
    copy->SetProperty(audio->GetProperty());
    EXPECT_EQ(copy->GetSampleInfo(), audio->GetSampleInfo());
    EXPECT_EQ(audio->CloneCodec()->GetMediaType(), Korvel::MEDIA_TYPE_AUDIO);
}

// Setting an empty string must make the metadata disappear, while a clone taken earlier keeps its
// text.
TEST(FormatFile, ProgramMetadataExistsOnlyWhenNotEmpty)
{
    auto file = IFormatFile::Create();
    EXPECT_EQ(file->GetContainer(), "");
    EXPECT_FALSE(file->ExistsKorvelSpecificMetadata());
    file->SetContainer(IFormatFile::FORMAT_MATROSKA);
    file->SetKorvelSpecificMetadata("{\"rvmp\":{\"version\":\"1.0\"}}");
    EXPECT_TRUE(file->ExistsKorvelSpecificMetadata());

    auto clone = file->Clone();
    file->SetKorvelSpecificMetadata("");
    EXPECT_FALSE(file->ExistsKorvelSpecificMetadata());
    EXPECT_EQ(clone->GetKorvelSpecificMetadata(), "{\"rvmp\":{\"version\":\"1.0\"}}");
    EXPECT_EQ((*clone)[IFormatFile::TAG_CONTAINER].GetString(), "matroska");
}

// Covers the list, the global header checks, the muxer aliases, image detection and the extension
// lookup.
TEST(FormatList, ContainerHelpers)
{
    const auto& formats = GetFormatList();
    ASSERT_FALSE(formats.empty());
    EXPECT_EQ(formats.front(), IFormatFile::FORMAT_MATROSKA);

    EXPECT_TRUE(FormatHasGlobalHeader(IFormatFile::FORMAT_MP4));
    EXPECT_TRUE(FormatHasGlobalHeader(IFormatFile::FORMAT_MATROSKA));
    EXPECT_TRUE(FormatHasGlobalHeader(IFormatFile::FORMAT_M4A)); // through ipod
    EXPECT_FALSE(FormatHasGlobalHeader(IFormatFile::FORMAT_MPEGTS));
    // An unknown container must answer false and not fail on the null muxer.
    EXPECT_FALSE(FormatHasGlobalHeader("no_such_container"));

    EXPECT_TRUE(CodecHasGlobalHeader(IFormatCodecVideo::CODEC_ID_H264));
    EXPECT_TRUE(CodecHasGlobalHeader(IFormatCodecAudio::CODEC_ID_AAC));
    EXPECT_FALSE(CodecHasGlobalHeader(IFormatCodecVideo::CODEC_ID_MJPEG));

    EXPECT_EQ(GetMuxerFormatName(IFormatFile::FORMAT_WMV), IFormatFile::FORMAT_ASF);
    EXPECT_EQ(GetMuxerFormatName(IFormatFile::FORMAT_MPEG2TS), IFormatFile::FORMAT_MPEGTS);
    EXPECT_EQ(GetMuxerFormatName("png"), IFormatFile::FORMAT_IMAGE2);
    // A name without an alias passes through unchanged.
    EXPECT_EQ(GetMuxerFormatName(IFormatFile::FORMAT_WEBM), IFormatFile::FORMAT_WEBM);

    EXPECT_TRUE(IsImageContainer(IFormatFile::FORMAT_IMAGE2));
    EXPECT_TRUE(IsImageContainer("png"));
    EXPECT_FALSE(IsImageContainer(IFormatFile::FORMAT_GIF)); // animated GIF has its own muxer

    // The order is part of the expectation: "mkv" comes before "mka", as in the table.
    EXPECT_EQ(GetSupportedFormatExtensions(IFormatFile::FORMAT_MATROSKA), (std::vector<std::string>{"mkv", "mka"}));
    EXPECT_EQ(GetSupportedFormatExtensions(IFormatFile::FORMAT_FLAC), (std::vector<std::string>{"flac"}));
    EXPECT_EQ(GetSupportedFormatExtensions(IFormatFile::GROUP_ALL_IMAGES).front(), "bmp");
    EXPECT_TRUE(GetSupportedFormatExtensions("nothing").empty());

    // The mp4 extension resolves to the mp4 container when a map is built in list order.
    std::string mp4Owner;
    // Each match overwrites the one before, as a map would: the FORMAT_PSP row comes first and the
    // FORMAT_MP4 row replaces it.
    for (const auto& [format, extension] : GetFormatExtensionList())
        if (extension == "mp4")
            mp4Owner = format;
    EXPECT_EQ(mp4Owner, IFormatFile::FORMAT_MP4);
}

// The h264 rows follow width x height x fps x weight / 200, where the weight is 36 minus the
// quality step. For 1920x1080 at 30 fps that is 62208000 pixels per second; step 20 gives weight
// 16, so 62208000 x 16 / 200 = 4976640.
TEST(DefaultVideoBitrate, FollowsTheSizeRateQualityFormula)
{
    // The other codecs scale the h264 result: hevc by 0.6, vp8 by 1.2, gif by 1.5 and mjpeg by 6.
    // For hevc at 1280x720 and 25 fps, 23040000 x 0.08 x 0.6 = 1105920. A zero width or frame rate
    // gives 0.
    const struct
    {
        const char* codec;
        std::int64_t width, height;
        double fps;
        // Lower steps mean better quality, and -1 asks for the default step.
        int quality;
        std::int64_t expected;
    } rows[] = {
        {"h264", 1920, 1080, 30.0, -1, 4976640},   // step 20, weight 16
        {"h264", 1920, 1080, 30.0, 4, 9953280},    // the best quality: weight 32
        {"h264", 1920, 1080, 30.0, 2, 9953280},    // clamped to 4
        {"h264", 1920, 1080, 30.0, 32, 1244160},   // the smallest file: weight 4
        {"h264", 1920, 1080, 30.0, 99, 1244160},   // clamped to 32
        {"hevc", 1280, 720, 25.0, -1, 1105920},
        {"vp8", 1280, 720, 25.0, -1, 2211840},
        {"mjpeg", 640, 480, 30.0, -1, 4423680},
        {"gif", 640, 480, 10.0, -1, 368640},
        {"h264", 0, 1080, 30.0, -1, 0},
        {"h264", 1920, 1080, 0.0, -1, 0},
    };
    // The message names the row, because all rows fail on the same line.
    for (const auto& row : rows)
        EXPECT_EQ(GetDefaultVideoBitrate(row.codec, row.width, row.height, row.fps, row.quality), row.expected)
            << row.codec << " " << row.width << "x" << row.height << " q" << row.quality;
}

// Walks a preset with one video and one audio stream through lookup, copying and attributes, then
// builds one with video only.
TEST(Preset, StreamIndicesCopiesAndVideoOnly)
{
    Property video("0");
    video.SetChildT(IPreset::KEY_TYPE_ID, IPreset::STREAM_TYPE_VIDEO);
    video.SetChild(IPreset::KEY_FILTER_VIDEO_CODEC).SetChildT(IFormatCodec::TAG_CODEC_ID, std::string("h264"));
    Property audio("1");
    audio.SetChildT(IPreset::KEY_TYPE_ID, IPreset::STREAM_TYPE_AUDIO);
    auto file = IFormatFile::Create();
    file->SetContainer(IFormatFile::FORMAT_MP4);

    auto preset = IPreset::Create("mp4_h_264", "MP4", "mp4", "", file, {video, audio}, {"format_general_video"});
    // Starts with a stale entry to show that GetStreamIndices clears the vector first.
    std::vector<std::uint32_t> indices{7};
    preset->GetStreamIndices(IPreset::STREAM_TYPE_AUDIO, indices);
    EXPECT_EQ(indices, std::vector<std::uint32_t>{1});
    EXPECT_FALSE(IsVideoOnlyPreset(preset));
    EXPECT_EQ(preset->GetFormatFile()->GetContainer(), "mp4");

    auto copy = preset->Copy();
    // The settings are taken by value, edited in a nested node and written back to the copy; the
    // original must still say "h264".
    Property changed = copy->GetStreamSettings(0);
    changed[IPreset::KEY_FILTER_VIDEO_CODEC][IFormatCodec::TAG_CODEC_ID] = std::string("vp8");
    copy->SetStreamSettings(0, changed);
    copy->SetAttribute(IPreset::IS_TEMPORARY, true);
    EXPECT_EQ(preset->GetStreamSettings(0)[IPreset::KEY_FILTER_VIDEO_CODEC][IFormatCodec::TAG_CODEC_ID].GetString(),
              "h264");
    // The attribute was set on the copy only, so it must not show up in the original.
    EXPECT_FALSE(preset->HasAttribute(IPreset::IS_TEMPORARY));
    EXPECT_TRUE(copy->GetAttribute(IPreset::IS_TEMPORARY));
    EXPECT_TRUE(copy->RemoveAttribute(IPreset::IS_TEMPORARY));
    // The second removal finds nothing and reports that with false.
    EXPECT_FALSE(copy->RemoveAttribute(IPreset::IS_TEMPORARY));
    // There are two streams, so index 2 is the first invalid one.
    EXPECT_THROW(copy->GetStreamSettings(2), std::out_of_range);

    // Passing no format file is allowed, and the preset then gets an empty one.
    auto gif = IPreset::Create("gif", "GIF", "gif", "", nullptr, {video});
    EXPECT_TRUE(IsVideoOnlyPreset(gif));
    // A null preset is answered with false and not dereferenced.
    EXPECT_FALSE(IsVideoOnlyPreset(nullptr));
}
}
