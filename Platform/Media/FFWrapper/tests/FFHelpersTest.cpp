/*
 * Pins down the conversion layer between framework types and FFmpeg with exact expected values.
 * Time stamps, codec descriptions, colour tags and metadata go into FFmpeg form and are read back,
 * so a loss in either direction shows up as a mismatch. Error handling is checked through the
 * exceptions it raises, with their text, code and attached file name. The IO test drives real avio
 * calls through the callbacks into an in-memory output, and the format tests only look at the
 * chosen output format. Each test builds its own objects, so the tests share no state and can run
 * in any order.
 */
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/DataOutputString.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/FFCodecParameters.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/FFIOCallbacks.h>
#include <Korvel/Proc/FFMetadata.h>
#include <Korvel/Proc/FFTime.h>
#include <Korvel/Proc/MuxerException.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/exception/get_error_info.hpp>
#include <gtest/gtest.h>

#include <cerrno>

namespace
{
using namespace Korvel::Proc;

TEST(TimeBase, MicrosecondsToStreamTicksAndBack)
{
    // Ticks are microseconds / 1e6 divided by the time base, rounded to the nearest integer. For
    // the last row, 123456789 us * 90000 / 1e6 = 11111111.01, which gives 11111111. The pair 16666
    // and 16667 sits on either side of half a frame, so truncation or rounding up would fail one
    // of them.
    const struct
    {
        std::int64_t microseconds;
        AVRational timeBase;
        std::int64_t ticks;
    } rows[] = {
        {0, {1, 30}, 0},
        {1000000, {1, 30}, 30},
        {33333, {1, 30}, 1},        // 0.99999 rounds to the nearest frame
        {16666, {1, 30}, 0},        // 0.49998
        {16667, {1, 30}, 1},        // 0.50001
        {-33333, {1, 30}, -1},
        {1000000, {1, 48000}, 48000},
        {21, {1, 48000}, 1},        // 1.008
        {5000000, {1, 1000}, 5000},
        {123456789, {1, 90000}, 11111111},
    };
    for (const auto& row : rows)
        EXPECT_EQ(global_to_stream(row.microseconds, row.timeBase), row.ticks)
            << row.microseconds << " us in 1/" << row.timeBase.den;

    EXPECT_EQ(stream_to_global(30, {1, 30}), 1000000);
    // One tick of 1/48000 s is 20.83 us and rounds up to 21, so microseconds hold such ticks only
    // approximately. The table above shows that 21 us still returns to tick 1.
    EXPECT_EQ(stream_to_global(1, {1, 48000}), 21);
    // A numerator other than 1 has to be multiplied in: 1001 / 30000 s is 33366.67 us, rounded to
    // 33367.
    EXPECT_EQ(stream_to_global(1, {1001, 30000}), 33367);
    // AV_NOPTS_VALUE marks a missing time stamp and has to pass through unscaled in both
    // directions; scaling it would turn "no time" into an ordinary-looking number.
    EXPECT_EQ(global_to_stream(AV_NOPTS_VALUE, {1, 30}), AV_NOPTS_VALUE);
    EXPECT_EQ(stream_to_global(AV_NOPTS_VALUE, {1, 30}), AV_NOPTS_VALUE);

    EXPECT_EQ(FromAVRational(ToAVRational(boost::rational<long long>(30000, 1001))),
              boost::rational<long long>(30000, 1001));
    // A zero denominator is mapped to 0/1 because boost::rational throws when it is constructed
    // with one.
    EXPECT_EQ(FromAVRational({1, 0}), boost::rational<long long>(0, 1));
    // AVRational holds two ints, so a numerator of 2^40 does not fit and must be refused instead
    // of being cut to its low bits.
    EXPECT_THROW(ToAVRational(boost::rational<long long>(1LL << 40, 1)), std::out_of_range);
}

TEST(FFmpegErrors, CarryTextCodeAndFile)
{
    EXPECT_EQ(GetErrorDescriptionFFMPEG(AVERROR_EOF), "End of file");

    // `given` is the code the caller passes and `expected` the one found on the exception. They
    // differ only for ENOSPC, where the full disk replaces the caller's general muxer failure; the
    // other two rows keep the caller's code.
    const struct
    {
        int error;
        TranscodingErrors given;
        TranscodingErrors expected;
        const char* text;
    } rows[] = {
        {AVERROR(ENOSPC), TRANSCODING_ERROR_MUXER_FAILURE, TRANSCODING_ERROR_NO_SPACE_LEFT, "No space left on device"},
        {AVERROR(ENOENT), TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED, TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED,
         "No such file or directory"},
        {AVERROR_INVALIDDATA, TRANSCODING_ERROR_DECODER_FAILURE, TRANSCODING_ERROR_DECODER_FAILURE,
         "Invalid data found when processing input"},
    };
    for (const auto& row : rows)
    {
        try
        {
            // The template argument selects the exception type, so the catch below matches
            // MuxerException itself. The last argument is the path that must come back as
            // TagFilename.
            CheckFFmpegResult<MuxerException>(row.error, "Can't create output file", row.given, "/tmp/out.mkv");
            FAIL() << "a negative result must throw";
        }
        catch (const MuxerException& e)
        {
            // The description is the caller's text followed by FFmpeg's own text in brackets, for
            // example "Can't create output file (No space left on device)".
            EXPECT_EQ(Korvel::GetDescription(e), std::string("Can't create output file (") + row.text + ")");
            EXPECT_EQ(*boost::get_error_info<TagTranscodingErrorCode>(e), row.expected);
            // The raw FFmpeg number stays available even when the transcoding code was replaced.
            EXPECT_EQ(*boost::get_error_info<TagFFmpegError>(e), row.error);
            EXPECT_EQ(*boost::get_error_info<Korvel::TagFilename>(e), "/tmp/out.mkv");
            EXPECT_NE(boost::get_error_info<Korvel::TagCallStack>(e), nullptr);
        }
    }
    // Results that are not negative are returned unchanged, so the check can wrap calls whose
    // positive result is a count or a size.
    EXPECT_EQ(CheckFFmpegResult(7, "fine", TRANSCODING_ERROR_UNKNOWN), 7);
}

TEST(CodecParameters, DescriptionsRoundTripThroughFFmpeg)
{
    auto video = Korvel::Conf::IFormatCodecVideo::Create();
    video->SetCodecId("h264");
    video->InitByPixelAspect(1366, 768, 1, 1);
    video->SetPixelFormat(Korvel::PIX_FMT_YUV420P);
    video->SetFrameRate(30, 1);
    (*video)[Korvel::Conf::IFormatCodec::TAG_BITRATE] = std::int64_t(8000000);
    video->SetPrivateData({0, 0, 0, 1, 0x67, 0x42});

    // The parameters object owns the AVCodecParameters; the conversion fills the one it is handed
    // and does not return a new one.
    SafeCodecParameters parameters;
    FormatCodecToCodecParameters(*video, parameters.get());
    EXPECT_EQ(parameters->codec_type, AVMEDIA_TYPE_VIDEO);
    EXPECT_EQ(parameters->codec_id, AV_CODEC_ID_H264);
    EXPECT_EQ(parameters->width, 1366);
    EXPECT_EQ(parameters->format, AV_PIX_FMT_YUV420P);
    EXPECT_EQ(parameters->bit_rate, 8000000);
    // This is an ASSERT because the next line indexes extradata, which must not be read if the six
    // bytes did not arrive.
    ASSERT_EQ(parameters->extradata_size, 6);
    EXPECT_EQ(parameters->extradata[4], 0x67);

    // The frame rate is passed beside the parameters. It repeats the 30/1 set on `video`, which is
    // what the GetFrameRate comparison below relies on.
    auto back = CodecParametersToFormatCodec(*parameters.get(), {30, 1});
    ASSERT_TRUE(back);
    // The conversion returns a general codec description, and the cast succeeds only if the video
    // codec type selected the video interface.
    auto backVideo = boost::dynamic_pointer_cast<Korvel::Conf::IFormatCodecVideo>(back);
    ASSERT_TRUE(backVideo);
    EXPECT_EQ(backVideo->GetFrameInfo(), video->GetFrameInfo());
    EXPECT_EQ(backVideo->GetFrameRate(), video->GetFrameRate());
    EXPECT_EQ(backVideo->GetPixelFormat(), Korvel::PIX_FMT_YUV420P);
    EXPECT_EQ(backVideo->GetPrivateData(), video->GetPrivateData());

    auto audio = Korvel::Conf::IFormatCodecAudio::Create();
    audio->SetCodecId("aac");
    audio->SetSampleInfo(Korvel::Conf::SampleInfo::Init(Korvel::Conf::SAMPLE_FMT_FLTP, 48000,
                                                        Korvel::Conf::CH_LAYOUT_STEREO));
    (*audio)[Korvel::Conf::IFormatCodecAudio::TAG_FRAME_SIZE] = std::int64_t(1024);
    SafeCodecParameters audioParameters;
    FormatCodecToCodecParameters(*audio, audioParameters.get());
    EXPECT_EQ(audioParameters->codec_type, AVMEDIA_TYPE_AUDIO);
    EXPECT_EQ(audioParameters->sample_rate, 48000);
    // The stereo layout arrives as a full FFmpeg channel layout, so the channel count is read from
    // ch_layout.
    EXPECT_EQ(audioParameters->ch_layout.nb_channels, 2);
    EXPECT_EQ(audioParameters->format, AV_SAMPLE_FMT_FLTP);
    EXPECT_EQ(audioParameters->frame_size, 1024);
    auto audioBack = boost::dynamic_pointer_cast<Korvel::Conf::IFormatCodecAudio>(
        CodecParametersToFormatCodec(*audioParameters.get(), {0, 1}));
    ASSERT_TRUE(audioBack);
    EXPECT_EQ(audioBack->GetSampleInfo(), audio->GetSampleInfo());

    auto unknown = Korvel::Conf::IFormatCodecVideo::Create();
    unknown->SetCodecId("no_such_codec");
    // A codec name that FFmpeg does not know is an error, unlike an unknown colour name, which the
    // next test expects to be dropped quietly.
    EXPECT_THROW(FormatCodecToCodecParameters(*unknown, parameters.get()), ProcException);
}

// Colour tags reach FFmpeg's colour fields (and so a muxer's header) and come back from them;
// unknown names stay unspecified, and unspecified fields leave no tag behind.
TEST(CodecParameters, ColourTagsRoundTripThroughFFmpeg)
{
    using Video = Korvel::Conf::IFormatCodecVideo;
    auto video = Video::Create();
    video->SetCodecId("h264");
    video->InitByPixelAspect(64, 64, 1, 1);
    // The four values are set from FFmpeg's enums but stored as text tags under FFmpeg's names, so
    // the MPEG range reads back as "tv".
    SetColourTags(*video, AVCOL_RANGE_MPEG, AVCOL_SPC_SMPTE170M, AVCOL_PRI_BT709, AVCOL_TRC_IEC61966_2_1);
    EXPECT_EQ(video->GetTag<std::string>(Video::TAG_COLOR_RANGE, ""), "tv");
    EXPECT_EQ(video->GetTag<std::string>(Video::TAG_COLOR_MATRIX, ""), "smpte170m");

    SafeCodecParameters parameters;
    FormatCodecToCodecParameters(*video, parameters.get());
    EXPECT_EQ(parameters->color_range, AVCOL_RANGE_MPEG);
    EXPECT_EQ(parameters->color_space, AVCOL_SPC_SMPTE170M);
    EXPECT_EQ(parameters->color_primaries, AVCOL_PRI_BT709);
    EXPECT_EQ(parameters->color_trc, AVCOL_TRC_IEC61966_2_1);

    auto back = boost::dynamic_pointer_cast<Video>(CodecParametersToFormatCodec(*parameters.get(), {0, 1}));
    ASSERT_TRUE(back);
    // The fallback "absent" makes a tag lost on the way back differ from the name the source
    // holds, and the key is printed to tell which one failed.
    for (const std::string& key :
         {Video::TAG_COLOR_RANGE, Video::TAG_COLOR_MATRIX, Video::TAG_COLOR_PRIMARIES, Video::TAG_COLOR_TRANSFER})
        EXPECT_EQ(back->GetTag<std::string>(key, "absent"), video->GetTag<std::string>(key, "")) << key;

    // Unspecified values remove earlier tags; an unknown name is not passed on.
    SetColourTags(*back, AVCOL_RANGE_UNSPECIFIED, AVCOL_SPC_UNSPECIFIED, AVCOL_PRI_BT709, AVCOL_TRC_UNSPECIFIED);
    EXPECT_FALSE(back->HasTag(Video::TAG_COLOR_RANGE));
    EXPECT_FALSE(back->HasTag(Video::TAG_COLOR_MATRIX));
    EXPECT_FALSE(back->HasTag(Video::TAG_COLOR_TRANSFER));
    (*back)[Video::TAG_COLOR_MATRIX] = std::string("no such matrix");
    // A fresh object is used so that the unspecified fields below cannot be confused with colours
    // left in `parameters` by the first conversion.
    SafeCodecParameters plain;
    FormatCodecToCodecParameters(*back, plain.get());
    EXPECT_EQ(plain->color_range, AVCOL_RANGE_UNSPECIFIED);
    EXPECT_EQ(plain->color_space, AVCOL_SPC_UNSPECIFIED);
    EXPECT_EQ(plain->color_primaries, AVCOL_PRI_BT709);
    EXPECT_EQ(plain->color_trc, AVCOL_TRC_UNSPECIFIED);
}

TEST(Metadata, PutReplacesAndReadsBackInOrder)
{
    SafeDictionary dictionary;
    // PutMetadata takes the address of the pointer because FFmpeg allocates the dictionary on the
    // first entry and may change the pointer later. Ownership therefore moves to `dictionary` only
    // after the last put.
    AVDictionary* raw = nullptr;
    PutMetadata(&raw, "title", "first");
    Korvel::Core::Property more("metadata");
    more.SetChildT("title", std::string("second"));
    more.SetChildT("track", std::int64_t(3));
    PutMetadata(&raw, more);
    dictionary.reset(raw);

    const Korvel::Core::Property read = GetMetadata(dictionary.get());
    // Three puts leave two entries, since the second "title" replaces the first instead of being
    // added beside it.
    ASSERT_EQ(read.Count(), 2u);
    EXPECT_EQ(read["title"].GetString(), "second");
    // AVDictionary stores only strings, so the integer 3 comes back as the text "3".
    EXPECT_EQ(read["track"].GetString(), "3");
}

TEST(IOContext, WritesThroughTheCallbacksIntoAnOutput)
{
    auto output = Korvel::Core::DataOutputString::Create();
    {
        // The inner scope ends the IO context before the output is read, and `output` outlives the
        // context that holds its raw pointer.
        SafeIOContext io(output.get(), nullptr, &FFWriteCallback, &FFSeekWCallback);
        avio_write(io.get(), reinterpret_cast<const unsigned char*>("abcdef"), 6);
        avio_seek(io.get(), 2, SEEK_SET);
        avio_write(io.get(), reinterpret_cast<const unsigned char*>("XY"), 2);
        // avio collects small writes in its own buffer; the flush pushes them through the write
        // callback.
        avio_flush(io.get());
        // Writing XY at offset 2 replaces "cd" and does not append, so the size stays at 6 and the
        // final text is "abXYef".
        EXPECT_EQ(avio_size(io.get()), 6);
    }
    EXPECT_EQ(output->GetString(), "abXYef");

    // A context takes exactly one direction: giving both a read and a write callback is refused,
    // and so is giving neither.
    EXPECT_THROW(SafeIOContext(output.get(), &FFReadCallback, &FFWriteCallback, nullptr), Korvel::Exception);
    EXPECT_THROW(SafeIOContext(output.get(), nullptr, nullptr, nullptr), Korvel::Exception);
}

TEST(FormatContext, OutputContextsByNameOrPath)
{
    SafeFormatContextOutput matroska("matroska", "/tmp/never-written.mkv");
    EXPECT_STREQ(matroska->oformat->name, "matroska");

    int error = 0;
    auto guessed = SafeFormatContextOutput::TryCreate("", "/tmp/never-written.webm", nullptr, error);
    ASSERT_TRUE(guessed);
    EXPECT_STREQ(guessed->oformat->name, "webm");

    // TryCreate reports failure through an empty result and a negative `error`, while the
    // constructor on the last line throws for the same unknown format.
    auto rejected = SafeFormatContextOutput::TryCreate("no_such_format", "/tmp/x.bin", nullptr, error);
    EXPECT_FALSE(rejected);
    EXPECT_LT(error, 0);
    EXPECT_THROW(SafeFormatContextOutput("no_such_format", "/tmp/x.bin"), Korvel::Core::MemoryException);
}
}
