/*
 * Checks how the settings of a still-image codec are sorted into one encoder description: stream
 * keys go to the top level and the remaining ones into the nested encoder options.
 */
#include <Korvel/Conf/EncoderDescription.h>
#include <Korvel/Conf/IFormatCodecVideo.h>

#include <gtest/gtest.h>

using namespace Korvel;
using Conf::IFormatCodec;
using Conf::IFormatCodecVideo;

TEST(EncoderDescriptionTest, StreamKeysJoinTheDescriptionAndTheRestBecomeEncoderOptions)
{
    auto codec = IFormatCodecVideo::Create();
    codec->SetCodecId(IFormatCodecVideo::CODEC_ID_PNG);
    Core::Property common;
    // A conflicting id in the common group must lose against the one set on the codec.
    common.SetChildT(IFormatCodec::TAG_CODEC_ID, std::string("ignored, the codec names itself"));
    common.SetChildT(IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL, std::int64_t{25});
    // Zero here and false below are real settings; the checks look for the key, so dropping them
    // as empty would fail.
    common.SetChildT(IFormatCodecVideo::TAG_MAX_B_FRAME_SEQUENCE, std::int64_t{0});
    common.SetChildT(IFormatCodec::TAG_GLOBAL_HEADER, false);
    common.SetChildT(IFormatCodec::TAG_QUALITY, std::int64_t{90});
    codec->SetCommonParameters(common);
    Core::Property encode;
    encode.SetChildT(IFormatCodecVideo::TAG_MIN_LIMIT_WIDTH, std::int64_t{1});
    encode.SetChildT(IFormatCodecVideo::TAG_MIN_LIMIT_HEIGHT, std::int64_t{1});
    encode.SetChildT(IFormatCodecVideo::TAG_DPI, std::string("300"));
    encode.SetChildT("compression_algo", std::string("lzw"));
    codec->SetEncodeParameters(encode);

    const Core::Property description = Conf::MakeStillEncoderDescription(*codec);
    EXPECT_EQ(description[IFormatCodec::TAG_CODEC_ID].GetString(), IFormatCodecVideo::CODEC_ID_PNG);
    // These keys come from both groups, and each must appear at the top level only, not in the
    // options as well.
    for (const std::string& key : {IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL, IFormatCodecVideo::TAG_MAX_B_FRAME_SEQUENCE,
                                   IFormatCodec::TAG_GLOBAL_HEADER, IFormatCodecVideo::TAG_MIN_LIMIT_WIDTH,
                                   IFormatCodecVideo::TAG_MIN_LIMIT_HEIGHT})
    {
        EXPECT_TRUE(description.ChildExists(key)) << key;
        EXPECT_FALSE(description[IFormatCodec::TAG_CODEC_OPTIONS_ENCODE].ChildExists(key)) << key;
    }
    // Options are merged from the common group (quality) and the encode group (the other two).
    const Core::Property& options = description[IFormatCodec::TAG_CODEC_OPTIONS_ENCODE];
    EXPECT_EQ(options[IFormatCodec::TAG_QUALITY].GetInt64(), 90);
    EXPECT_EQ(options[IFormatCodecVideo::TAG_DPI].GetString(), "300");
    EXPECT_EQ(options["compression_algo"].GetString(), "lzw");
    EXPECT_FALSE(options.ChildExists(IFormatCodec::TAG_CODEC_ID));
    // No frame rate was set above, so 1/1 is the default the description has to supply.
    EXPECT_EQ(description[IFormatCodecVideo::TAG_FPS].GetRational(), Core::Property::Rational(1, 1));
}
