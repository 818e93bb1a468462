// Encodes synthetic pictures and a tone through every built-in encoder, writes the packets with
// libavformat and checks the files with ffprobe and ffmpeg.

#include "TestMedia.h"
#include "TestStreams.h"

#include <Korvel/Conf/DataHelpers.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Core/CoreManager.h>
#include <Lumetra/Testing/TestEnvironment.h>

#include <QProcess>

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace Korvel;
using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;

namespace
{
// Even in both directions, so h264 does not round the size down and the files can be checked
// against these same constants.
constexpr std::uint32_t WIDTH = 160;
constexpr std::uint32_t HEIGHT = 120;
// Divides a second into exactly 40000 microseconds, so the distance between packets can be
// compared without a tolerance.
constexpr int FPS = 25;

// Tests share this directory, so each one uses its own name stem, and loops add a running index.
std::string Path(const std::string& name)
{
    return Lumetra::Testing::TemporaryHome() + "/" + name;
}

// A video description the way the recorder builds one: the codec's default, a global header,
// and the rate control and options given.
Core::Property VideoDescription(const std::string& codec, const std::function<void(Core::Property&)>& adjust)
{
    Core::Property description = Conf::CreateDataHelper(Conf::IPreset::KEY_FILTER_VIDEO_CODEC, codec)->GetProperty();
    // Asks for the codec's setup data in the description instead of in the packets, which is where
    // Matroska and MP4 store it.
    description.SetChildT(IFormatCodec::TAG_GLOBAL_HEADER, true);
    // Called without a check for an empty function, so a codec that needs no changes passes a
    // lambda that does nothing, as gif does.
    adjust(description);
    return description;
}

// By default the clip lasts one second, as many frames as the rate.
boost::intrusive_ptr<Proc::IEncoder> VideoEncoder(const Core::Property& description, int frames = FPS)
{
    auto input = boost::intrusive_ptr<Testing::PatternVideoStream>(new Testing::PatternVideoStream(WIDTH, HEIGHT, FPS, frames));
    return Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(input, description);
}

// A bitrate of zero leaves the rate control tags unset, which is what the pcm and flac cases use;
// any positive value asks for a constant rate.
boost::intrusive_ptr<Proc::IEncoder> AudioEncoder(const std::string& codec, std::int64_t bitrate)
{
    auto description = IFormatCodecAudio::Create();
    description->SetCodecId(codec);
    if (bitrate > 0)
    {
        (*description)[IFormatCodec::TAG_BITRATE_MODE] = IFormatCodec::TAG_BITRATE_MODE_CBR;
        (*description)[IFormatCodec::TAG_BITRATE] = bitrate;
    }
    (*description)[IFormatCodec::TAG_LOSSLESS] = false;
    (*description)[IFormatCodec::TAG_GLOBAL_HEADER] = true;
    Testing::ToneAudioStream::Options tone;
    boost::intrusive_ptr<Proc::IStreamAudio> input(new Testing::ToneAudioStream(tone));
    return Core::CoreManager::Instance().GetCodecFactory()->CreateAudioEncoder(input, description);
}

// A failed ASSERT returns from this helper only, so the calling test goes on and has to cope with
// an empty list itself. Each packet is compared with the one before it, so a single packet passes.
void ExpectStrictlyIncreasing(const std::vector<boost::intrusive_ptr<Proc::IDataPacket>>& packets, bool ptsToo)
{
    ASSERT_FALSE(packets.empty());
    for (std::size_t i = 1; i < packets.size(); ++i)
    {
        EXPECT_LT(packets[i - 1]->GetDts(), packets[i]->GetDts()) << "packet " << i;
        // Decoding times must rise in any stream, but display times may step back between packets
        // when B-frames are reordered, so that check is optional.
        if (ptsToo)
        {
            EXPECT_LT(packets[i - 1]->GetPts(), packets[i]->GetPts()) << "packet " << i;
        }
    }
}

// The first fields build the encoder, container and extension steer the writing, and the last
// three are what ffprobe should report about the finished file.
struct VideoCase
{
    const char* name;
    std::string codec;
    std::function<void(Core::Property&)> adjust;
    std::string container; // FFmpeg format
    std::string extension;
    std::string codecName;  // ffprobe codec_name
    std::string profile;    // ffprobe profile, empty: not checked
    std::string pixelFormat;
};

void SetOptions(Core::Property& description, const std::string& key, const Core::Property& value)
{
    // The value arrives without a name and const, so a copy is made and named after its key.
    Core::Property option(value);
    option.SetName(key);
    Core::Property& options = description.SetChild(IFormatCodec::TAG_CODEC_OPTIONS_ENCODE);
    // Removing first means that a value the codec's default may already hold is replaced, and not
    // joined by a second child of the same name.
    options.RemoveChild(key);
    options.Add(option);
}

// Constant bitrate uses 1 Mbit/s, the other mode a quality of 23. The bitrate sits on the
// description itself while the quality goes among the encode options. Everything after the branch
// is common to both modes.
void H264ForRecording(Core::Property& description, bool constantBitrate)
{
    if (constantBitrate)
    {
        description.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_CBR);
        description.SetChildT(IFormatCodec::TAG_BITRATE, std::int64_t(1000000));
    }
    else
    {
        description.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_VBR);
        SetOptions(description, IFormatCodec::TAG_QUALITY, Core::Property("", std::int64_t(23)));
    }
    SetOptions(description, IFormatCodec::TAG_PRESET, Core::Property("", IFormatCodecVideo::TAG_X264_PRESET_ULTRAFAST));
    // Baseline has no B-frames, in agreement with the zero set below. ffprobe reports the result
    // as Constrained Baseline.
    SetOptions(description, IFormatCodec::TAG_PROFILE, Core::Property("", IFormatCodecVideo::TAG_X264_PROFILE_BASELINE));
    description.SetChildT(IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL, std::int64_t(10));
    description.SetChildT(IFormatCodecVideo::TAG_MAX_B_FRAME_SEQUENCE, std::int64_t(0));
}
}

TEST(EncoderFileTest, EveryVideoEncoderWritesAFileFFmpegReadsWithoutComplaint)
{
    const VideoCase cases[] = {
        {"h264 cbr", "h264", [](Core::Property& d) { H264ForRecording(d, true); }, "matroska", ".mkv", "h264",
         "Constrained Baseline", "yuv420p"},
        {"h264 quality", "h264", [](Core::Property& d) { H264ForRecording(d, false); }, "mp4", ".mp4", "h264",
         "Constrained Baseline", "yuv420p"},
        {"mjpeg quality", "mjpeg",
         [](Core::Property& d) { SetOptions(d, IFormatCodec::TAG_QUALITY, Core::Property("", std::int64_t(80))); },
         "matroska", ".mkv", "mjpeg", "", "yuvj420p"},
        {"mjpeg cbr", "mjpeg",
         [](Core::Property& d) {
             d.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_CBR);
             d.SetChildT(IFormatCodec::TAG_BITRATE, std::int64_t(4000000));
         },
         "avi", ".avi", "mjpeg", "", "yuvj420p"},
        {"vp8 quality", "vp8", [](Core::Property& d) { d.SetChildT(IFormatCodec::TAG_QUALITY, std::int64_t(30)); },
         "webm", ".webm", "vp8", "", "yuv420p"},
        {"vp8 cbr", "vp8",
         [](Core::Property& d) {
             d.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_CBR);
             d.SetChildT(IFormatCodec::TAG_BITRATE, std::int64_t(800000));
         },
         "webm", ".webm", "vp8", "", "yuv420p"},
        {"gif", "gif", [](Core::Property&) {}, "gif", ".gif", "gif", "", "bgra"},
    };
    // Several cases share an extension, so the index keeps their files apart: video0.mkv and
    // video2.mkv, for example.
    int index = 0;
    for (const VideoCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto encoder = VideoEncoder(VideoDescription(c.codec, c.adjust));
        // Reading consumes the encoder, so the packets are kept and used twice, for the checks
        // here and for the file.
        const auto packets = Testing::Drain(encoder);
        // An ASSERT, because the checks below index the first two packets.
        ASSERT_EQ(packets.size(), static_cast<std::size_t>(FPS)) << "one packet per frame";
        ExpectStrictlyIncreasing(packets, true);
        EXPECT_TRUE(packets.front()->IsKeyFrame());
        EXPECT_EQ(packets[1]->GetPts() - packets[0]->GetPts(), 1000000 / FPS);

        const std::string path = Path("video" + std::to_string(index++) + c.extension);
        Testing::WriteFile(path, c.container, {{encoder->GetFormatCodec(), packets}});
        const auto streams = Testing::Probe(path)["streams"];
        ASSERT_EQ(streams.size(), 1u);
        EXPECT_EQ(streams[0]["codec_name"], c.codecName);
        EXPECT_EQ(streams[0]["pix_fmt"], c.pixelFormat);
        EXPECT_EQ(streams[0]["width"], WIDTH);
        EXPECT_EQ(streams[0]["height"], HEIGHT);
        // Holds for GIF as well, although it stores delays in hundredths of a second: 40 ms is
        // exactly 4 of them.
        EXPECT_EQ(streams[0]["r_frame_rate"], "25/1");
        if (!c.profile.empty())
        {
            EXPECT_EQ(streams[0]["profile"], c.profile);
        }
        // The whole file is decoded, and an empty text means the decoder reported nothing.
        EXPECT_EQ(Testing::DecodeErrors(path), "");
    }
}

TEST(EncoderFileTest, H264FollowsKeyFrameIntervalWithoutBFrames)
{
    auto encoder = VideoEncoder(VideoDescription("h264", [](Core::Property& d) { H264ForRecording(d, true); }), 30);
    const auto packets = Testing::Drain(encoder);
    ASSERT_EQ(packets.size(), 30u);
    int sinceKey = 0;
    int keys = 0;
    for (const auto& packet : packets)
    {
        EXPECT_EQ(packet->GetPts(), packet->GetDts()) << "no B-frames";
        // Zero on a key frame and counting up after it. With an interval of 10 it reaches at most
        // 9 before the next key frame resets it.
        sinceKey = packet->IsKeyFrame() ? 0 : sinceKey + 1;
        keys += packet->IsKeyFrame();
        EXPECT_LT(sinceKey, 10);
    }
    // Thirty frames at this interval need key frames at 0, 10 and 20. More are allowed, since an
    // encoder may place extra ones.
    EXPECT_GE(keys, 3);
    EXPECT_FALSE(encoder->GetFormatCodec()->GetPrivateData().empty()) << "global header in the description";
}

TEST(EncoderFileTest, EveryAudioEncoderWritesAFileFFmpegReadsWithoutComplaint)
{
    struct AudioCase
    {
        std::string codec;
        std::int64_t bitrate;
        std::string container, extension, codecName;
        // Whether the codec has setup data that a decoder needs before the first packet: aac,
        // vorbis and flac do, while raw pcm and mp3 do not.
        bool needsHeader;
    };
    const AudioCase cases[] = {
        {"aac", 256000, "matroska", ".mka", "aac", true},
        {"aac", 128000, "mp4", ".m4a", "aac", true},
        {"pcm_s16le", 0, "wav", ".wav", "pcm_s16le", false},
        {"vorbis", 128000, "ogg", ".ogg", "vorbis", true},
        {"vorbis", 128000, "webm", ".webm", "vorbis", true},
        {"mp3", 192000, "mp3", ".mp3", "mp3", false},
        {"flac", 0, "flac", ".flac", "flac", true},
    };
    int index = 0;
    for (const AudioCase& c : cases)
    {
        SCOPED_TRACE(c.codec + c.extension);
        auto encoder = AudioEncoder(c.codec, c.bitrate);
        const auto packets = Testing::Drain(encoder);
        ExpectStrictlyIncreasing(packets, true);
        EXPECT_EQ(encoder->GetFormatCodec()->HasPrivateData(), c.needsHeader);
        // Adds up packet durations, so despite its name it holds microseconds: one second is 1e6.
        std::int64_t samples = 0;
        for (const auto& packet : packets)
            samples += packet->GetDuration();
        // Codecs with fixed frames round the length up. For mp3, 44100 samples need 39 frames of
        // 1152, about 1.019 seconds, and encoder delay can add more; 6 percent leaves room for
        // that.
        EXPECT_NEAR(static_cast<double>(samples), 1e6, 1e6 * 0.06) << "about one second of sound";

        const std::string path = Path("audio" + std::to_string(index++) + c.extension);
        Testing::WriteFile(path, c.container, {{encoder->GetFormatCodec(), packets}});
        const auto streams = Testing::Probe(path)["streams"];
        ASSERT_EQ(streams.size(), 1u);
        EXPECT_EQ(streams[0]["codec_name"], c.codecName);
        // ffprobe writes the sample rate as a string but the channel count as a number, hence the
        // different types compared here.
        EXPECT_EQ(streams[0]["sample_rate"], "44100");
        EXPECT_EQ(streams[0]["channels"], 2);
        EXPECT_EQ(Testing::DecodeErrors(path), "");
    }
}

TEST(EncoderFileTest, RecordingOfPictureAndSoundInOneMatroskaFile)
{
    // Both sources last about one second by default, so picture and sound cover the same stretch
    // of the file.
    auto video = VideoEncoder(VideoDescription("h264", [](Core::Property& d) { H264ForRecording(d, true); }));
    auto audio = AudioEncoder("aac", 256000);
    const std::string path = Path("recording.mkv");
    // Elements of a braced list are evaluated in order, so the video is drained completely before
    // the sound. The order of the list is also the order of the streams checked below.
    Testing::WriteFile(path, "matroska",
                       {{video->GetFormatCodec(), Testing::Drain(video)}, {audio->GetFormatCodec(), Testing::Drain(audio)}});
    const auto streams = Testing::Probe(path)["streams"];
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0]["codec_name"], "h264");
    EXPECT_EQ(streams[1]["codec_name"], "aac");
    EXPECT_EQ(Testing::DecodeErrors(path), "");
}

// Screen pictures (BGRA and BGR0) and other pictures take different conversion roads to YUV;
// both must give the colours back after decoding.
TEST(EncoderFileTest, ColoursSurviveTheConversionToYuv)
{
    struct Colour
    {
        std::uint8_t r, g, b;
    };
    // Strong colours show up swapped channels at once: 220, 30, 40 with red and blue exchanged
    // would give 40 for red, far outside the tolerance of 6.
    const Colour colours[] = {{220, 30, 40}, {20, 200, 60}, {30, 40, 210}, {128, 128, 128}, {250, 240, 20}};
    int index = 0;
    for (PixFmt format : {PIX_FMT_BGRA, PIX_FMT_BGR0, PIX_FMT_RGBA})
        for (const Colour& c : colours)
        {
            SCOPED_TRACE(std::to_string(static_cast<int>(format)) + ": " + std::to_string(c.r) + "," + std::to_string(c.g)
                         + "," + std::to_string(c.b));
            std::vector<boost::intrusive_ptr<Proc::IDataVideo>> frames;
            // Stamps of 0, 40000 and 80000 lie on the 25 fps grid, so no picture is moved or left
            // out.
            for (int i = 0; i < 3; ++i)
                frames.push_back(Testing::SolidFrame(format, WIDTH, HEIGHT, c.r, c.g, c.b, 255, i * 40000));
            auto format_ = Conf::IFormatCodecVideo::Create();
            format_->InitByPixelAspect(WIDTH, HEIGHT, 1, 1);
            format_->SetPixelFormat(format);
            // Required: creating a video encoder fails when its input declares no frame rate.
            format_->SetFrameRate(FPS, 1);
            boost::intrusive_ptr<Proc::IStreamVideo> input(new Testing::FrameListStream(frames, format_));
            auto encoder = Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(
                input, VideoDescription("h264", [](Core::Property& d) { H264ForRecording(d, false); }));
            const auto packets = Testing::Drain(encoder);
            const std::string path = Path("colour" + std::to_string(index++) + ".mkv");
            Testing::WriteFile(path, "matroska", {{encoder->GetFormatCodec(), packets}});

            QProcess decoder;
            // Writes only the first picture to standard output as packed rgb24, three bytes per
            // pixel with no padding between rows, which the index arithmetic below relies on. The
            // nostdin option keeps ffmpeg from waiting for input.
            decoder.start("ffmpeg", {"-nostdin", "-v", "error", "-i", QString::fromStdString(path), "-frames:v", "1",
                                     "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
            // Also false when the program could not be started, so a missing ffmpeg fails here and
            // not in the comparisons.
            ASSERT_TRUE(decoder.waitForFinished(30000));
            const QByteArray rgb = decoder.readAllStandardOutput();
            ASSERT_EQ(rgb.size(), static_cast<int>(WIDTH * HEIGHT * 3));
            // Byte offset of the middle pixel: (60 * 160 + 80) * 3 = 29040.
            const int centre = static_cast<int>((HEIGHT / 2 * WIDTH + WIDTH / 2) * 3);
            // QByteArray holds plain char, which is signed on many platforms; without the cast 220
            // would be read as -36. The tolerance covers rounding to 8-bit YUV and the lossy
            // encoding.
            EXPECT_NEAR(static_cast<unsigned char>(rgb[centre]), c.r, 6);
            EXPECT_NEAR(static_cast<unsigned char>(rgb[centre + 1]), c.g, 6);
            EXPECT_NEAR(static_cast<unsigned char>(rgb[centre + 2]), c.b, 6);
        }
}

// Every GIF picture gets a palette of its own colours: greys and mixed colours that a fixed
// palette would shift come back within the 5 bits per channel the palette is built from.
TEST(EncoderFileTest, GifPicturesKeepTheirColours)
{
    const std::vector<std::array<std::uint8_t, 3>> colours{{128, 128, 128}, {220, 30, 40}, {20, 200, 60}, {90, 60, 170}};
    std::vector<boost::intrusive_ptr<Proc::IDataVideo>> frames;
    for (std::size_t i = 0; i < colours.size(); ++i)
    {
        // Left half the colour, right half its complement: two colours per picture.
        auto frame = Testing::SolidFrame(PIX_FMT_BGRA, WIDTH, HEIGHT, colours[i][0], colours[i][1], colours[i][2], 255,
                                         static_cast<std::int64_t>(i) * 40000);
        auto plane = frame->GetPlane(0);
        // Bytes in a row run blue, green, red, alpha while the colours are listed red first, hence
        // the index 2 - c. For 220, 30, 40 the bytes written are 215, 225, 35. The fourth byte is
        // left alone, so alpha stays 255.
        for (std::uint32_t y = 0; y < HEIGHT; ++y)
            for (std::uint32_t x = WIDTH / 2; x < WIDTH; ++x)
                for (int c = 0; c < 3; ++c)
                    plane.GetRow(y)[x * 4 + c] = static_cast<std::uint8_t>(255 - colours[i][2 - c]);
        frames.push_back(frame);
    }
    auto declared = Conf::IFormatCodecVideo::Create();
    declared->InitByPixelAspect(WIDTH, HEIGHT, 1, 1);
    declared->SetPixelFormat(PIX_FMT_BGRA);
    declared->SetFrameRate(FPS, 1);
    boost::intrusive_ptr<Proc::IStreamVideo> input(new Testing::FrameListStream(frames, declared));
    auto encoder = Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(
        input, VideoDescription("gif", [](Core::Property&) {}));
    const std::string path = Path("colours.gif");
    Testing::WriteFile(path, "gif", {{encoder->GetFormatCodec(), Testing::Drain(encoder)}});

    QProcess decoder;
    decoder.start("ffmpeg", {"-nostdin", "-v", "error", "-i", QString::fromStdString(path), "-f", "rawvideo", "-pix_fmt",
                             "rgb24", "-"});
    ASSERT_TRUE(decoder.waitForFinished(30000));
    const QByteArray rgb = decoder.readAllStandardOutput();
    // Four pictures of 57600 bytes make 230400, so this also shows that no picture was lost or
    // repeated.
    ASSERT_EQ(rgb.size(), static_cast<int>(colours.size() * WIDTH * HEIGHT * 3));
    for (std::size_t i = 0; i < colours.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Reads one channel from the middle row of picture i. For picture 1 and column 40 the
        // offset is (19200 + 9600 + 40) * 3 = 86520, plus the channel.
        const auto pixel = [&](std::uint32_t x, int c) {
            return static_cast<unsigned char>(rgb[static_cast<int>((i * WIDTH * HEIGHT + HEIGHT / 2 * WIDTH + x) * 3) + c]);
        };
        for (int c = 0; c < 3; ++c)
        {
            // Columns 40 and 120 are the middles of the two halves, well away from the edge
            // between them. Five bits per channel give steps of 8, so a value lies at most about 4
            // from the middle of its step.
            EXPECT_NEAR(pixel(WIDTH / 4, c), colours[i][c], 4);
            EXPECT_NEAR(pixel(3 * WIDTH / 4, c), 255 - colours[i][c], 4);
        }
    }
}

// A stream whose frames are not of the size it declared (a window that was resized, a camera that
// chose another mode) is encoded at the declared size: every frame is scaled, none is misread.
TEST(EncoderFileTest, FramesOfAnotherSizeThanDeclaredAreScaled)
{
    // One picture is larger than declared, 320 by 240, and one smaller with odd sides, 83 by 61,
    // so scaling is exercised in both directions.
    std::vector<boost::intrusive_ptr<Proc::IDataVideo>> frames{
        Testing::SolidFrame(PIX_FMT_BGRA, 2 * WIDTH, 2 * HEIGHT, 20, 200, 60, 255, 0),
        Testing::SolidFrame(PIX_FMT_BGRA, WIDTH / 2 + 3, HEIGHT / 2 + 1, 20, 200, 60, 255, 40000)};
    auto declared = Conf::IFormatCodecVideo::Create();
    declared->InitByPixelAspect(WIDTH, HEIGHT, 1, 1);
    declared->SetPixelFormat(PIX_FMT_BGRA);
    declared->SetFrameRate(FPS, 1);
    boost::intrusive_ptr<Proc::IStreamVideo> input(new Testing::FrameListStream(frames, declared));
    auto encoder = Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(
        input, VideoDescription("h264", [](Core::Property& d) { H264ForRecording(d, false); }));
    const auto packets = Testing::Drain(encoder);
    // Both pictures must come out, as the decoded output is indexed by picture further down.
    ASSERT_EQ(packets.size(), 2u);
    const std::string path = Path("resized.mkv");
    Testing::WriteFile(path, "matroska", {{encoder->GetFormatCodec(), packets}});
    const auto streams = Testing::Probe(path)["streams"];
    // The file carries the declared size, not that of the first picture.
    EXPECT_EQ(streams[0]["width"], WIDTH);
    EXPECT_EQ(streams[0]["height"], HEIGHT);
    EXPECT_EQ(Testing::DecodeErrors(path), "");

    QProcess decoder;
    decoder.start("ffmpeg", {"-nostdin", "-v", "error", "-i", QString::fromStdString(path), "-f", "rawvideo", "-pix_fmt",
                             "rgb24", "-"});
    ASSERT_TRUE(decoder.waitForFinished(30000));
    const QByteArray rgb = decoder.readAllStandardOutput();
    ASSERT_EQ(rgb.size(), static_cast<int>(2 * WIDTH * HEIGHT * 3));
    for (int frame = 0; frame < 2; ++frame)
    {
        // A pixel four in from the bottom right corner: (116 * 160 + 156) * 3 = 56148, plus 57600
        // for the second picture. A small picture copied without scaling would cover only 83 by 61
        // pixels and never reach it.
        const int corner = static_cast<int>(frame * WIDTH * HEIGHT * 3 + ((HEIGHT - 4) * WIDTH + WIDTH - 4) * 3);
        // Only green is compared, the strongest channel of this colour, so an area left black
        // would miss the value by far.
        EXPECT_NEAR(static_cast<unsigned char>(rgb[corner + 1]), 200, 8) << "frame " << frame;
    }
}
