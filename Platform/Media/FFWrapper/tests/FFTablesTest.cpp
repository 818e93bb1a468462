/*
 * Checks the translation tables between framework enums and FFmpeg enums by comparing names, not
 * numbers, because the two sides number their values differently. The format and layout tests walk
 * the framework's own list, convert each value to FFmpeg, compare what FFmpeg says about it, and
 * convert it back. A new framework entry without a matching table row therefore fails here. Values
 * outside the tables must be rejected, not cast.
 */
#include <Korvel/Conf/LayoutRecord.h>
#include <Korvel/Conf/SampleFmtRecord.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/ProcException.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace
{
using namespace Korvel::Proc;

// Every framework pixel format maps to the FFmpeg format of the same name. This is what a cast
// would get wrong: FFmpeg 5.1 numbers BGR0 as 121, not 123.
TEST(PixelFormatTable, MapsEveryFormatByName)
{
    for (const Korvel::PixFmt format : Korvel::PixFmtDescription::GetSupportedFormats())
    {
        const char* name = Korvel::PixFmtDescription::Find(format).GetName();
        const AVPixelFormat theirs = ToAVPixelFormat(format);
        // AV_PIX_FMT_NONE has no name, so a null here means the format has no counterpart; the
        // ASSERT ends the test at the first such format.
        ASSERT_NE(av_get_pix_fmt_name(theirs), nullptr) << name;
        EXPECT_STREQ(av_get_pix_fmt_name(theirs), name);
        EXPECT_EQ(FromAVPixelFormat(theirs), format) << name;
    }
    EXPECT_EQ(ToAVPixelFormat(Korvel::PIX_FMT_NONE), AV_PIX_FMT_NONE);
    EXPECT_EQ(FromAVPixelFormat(AV_PIX_FMT_NONE), Korvel::PIX_FMT_NONE);
}

TEST(PixelFormatTable, FormatsOutsideTheTableAreRejected)
{
    try
    {
        // The cast makes an enum value that no table row has; its number must appear in the
        // message.
        ToAVPixelFormat(static_cast<Korvel::PixFmt>(44));
        FAIL() << "44 is no framework format";
    }
    catch (const ProcException& e)
    {
        EXPECT_STREQ(e.what(), "Unsupported pixel format 44");
    }
    EXPECT_THROW(FromAVPixelFormat(AV_PIX_FMT_YUV422P), ProcException);
    // The Try variant answers the same unsupported format with PIX_FMT_NONE where the plain one
    // throws.
    EXPECT_EQ(TryFromAVPixelFormat(AV_PIX_FMT_YUV422P), Korvel::PIX_FMT_NONE);
}

TEST(SampleFormatTable, MapsEveryFormatByName)
{
    for (const auto& record : Korvel::Conf::SampleFmtRecord::GetAll())
    {
        // The unset record has no FFmpeg name or sample size to compare with.
        if (!record.IsSet())
            continue;
        const AVSampleFormat theirs = ToAVSampleFormat(record.value);
        EXPECT_STREQ(av_get_sample_fmt_name(theirs), record.name);
        EXPECT_EQ(av_get_bytes_per_sample(theirs), record.bytesPerSample) << record.name;
        EXPECT_EQ(av_sample_fmt_is_planar(theirs) != 0, record.planar) << record.name;
        EXPECT_EQ(FromAVSampleFormat(theirs), record.value);
    }
    EXPECT_THROW(ToAVSampleFormat(static_cast<Korvel::Conf::SampleFormats>(12)), ProcException);
}

TEST(ChannelLayoutTable, MapsEveryLayoutByName)
{
    for (const auto& record : Korvel::Conf::LayoutRecord::GetAll())
    {
        AVChannelLayout theirs = ToAVChannelLayout(record.value);
        EXPECT_EQ(theirs.nb_channels, record.channels) << record.name;
        // Only the name check is skipped for an unset layout; its channel count and the way back
        // are still verified.
        if (record.IsSet())
        {
            char name[64] = {};
            av_channel_layout_describe(&theirs, name, sizeof(name));
            EXPECT_STREQ(name, record.name);
        }
        EXPECT_EQ(FromAVChannelLayout(theirs), record.value) << record.name;
        // A channel layout can own memory, so each one is released, and only after the last check,
        // because this call also clears it.
        av_channel_layout_uninit(&theirs);
    }
    // Not the framework's 1/2: FFmpeg's mono mask is 0x4.
    EXPECT_EQ(ToAVChannelLayout(Korvel::Conf::CH_LAYOUT_MONO).u.mask, AV_CH_LAYOUT_MONO);

    AVChannelLayout side = AV_CHANNEL_LAYOUT_5POINT1; // "5.1(side)": counted as 5.1
    EXPECT_EQ(FromAVChannelLayout(side), Korvel::Conf::CH_LAYOUT_5_1);
}

TEST(CodecIds, TextsAndLongNames)
{
    EXPECT_EQ(CodecIDFromTextID("h264"), AV_CODEC_ID_H264);
    EXPECT_EQ(CodecIDFromTextID("pcm_s16le"), AV_CODEC_ID_PCM_S16LE);
    EXPECT_EQ(CodecIDFromTextID("alias_pix"), AV_CODEC_ID_ALIAS_PIX);
    EXPECT_EQ(CodecIDFromTextID("none"), AV_CODEC_ID_NONE);
    EXPECT_EQ(TextIDFromCodecID(AV_CODEC_ID_VORBIS), "vorbis");
    EXPECT_EQ(TextIDFromCodecID(AV_CODEC_ID_NONE), "");
    // Only the presence of a long name is checked, which keeps the test independent of its
    // wording.
    EXPECT_FALSE(DecoderLongNameFromCodec(AV_CODEC_ID_PNG).empty());
    EXPECT_FALSE(EncoderLongNameFromCodec(AV_CODEC_ID_MJPEG).empty());
    EXPECT_EQ(DecoderLongNameFromCodec(AV_CODEC_ID_NONE), "");
}
}
