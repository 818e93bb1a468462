// The core's png encoder: files of every frame format decoded by OpenCV, Qt and FFmpeg give back
// the frame's pixels (alpha where the format has it), carry the resolution, and come out the same
// whether the rows were deflated in one band or in several on threads of their own.

#include "TestStreams.h"
#include "codecs/png/PngWriter.h"

#include <Korvel/Conf/EncoderDescription.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/CodecFactoryException.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/IEncoder.h>
#include <Korvel/Proc/StreamOneFrameVideo.h>

#include <QImage>

#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <zlib.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace Korvel;
using Conf::IFormatCodecVideo;
using Bytes = std::vector<std::uint8_t>;
using Rgba = std::array<std::uint8_t, 4>;

namespace
{
// A row of 67 RGB pixels takes 201 bytes, which is no multiple of 4, so a stride padded for
// alignment differs from the row's length and mixing up the two shows in the decoded pixels.
constexpr std::uint32_t WIDTH = 67;
constexpr std::uint32_t HEIGHT = 45;

// Colours that change along both sides, with alpha from 0 to 255.
Rgba PatternAt(std::uint32_t x, std::uint32_t y)
{
    // The casts wrap modulo 256, which keeps the pattern defined for the larger picture of the
    // band test too: at x = 66 the blue value 255 - 330 becomes 181.
    return {static_cast<std::uint8_t>(x * 7 + y * 3), static_cast<std::uint8_t>(x * y),
            static_cast<std::uint8_t>(255 - x * 5), static_cast<std::uint8_t>((x + y) * 11)};
}

// One frame format and what its file must look like. PatternFrame writes the pixels from `order`,
// ExpectedAt derives the decoded colour from `colourType`, so the two fields have to agree.
struct FormatCase
{
    PixFmt format;
    // The length of the string is also the size of a pixel in bytes.
    const char* order; // the bytes of a pixel: R, G, B, A, X (padding, left out of the file) or Y
    // 0 is grey, 2 is RGB and 6 is RGBA.
    int colourType;    // of the file's IHDR
};

// Tests pick entries by position: FORMATS[1] has to stay RGB24 and FORMATS[9] ARGB, so new formats
// belong at the end.
const FormatCase FORMATS[] = {
    {PIX_FMT_GRAY8, "Y", 0},     {PIX_FMT_RGB24, "RGB", 2},   {PIX_FMT_BGR24, "BGR", 2},
    {PIX_FMT_0RGB, "XRGB", 2},   {PIX_FMT_RGB0, "RGBX", 2},   {PIX_FMT_BGR0, "BGRX", 2},
    {PIX_FMT_0BGR, "XBGR", 2},   {PIX_FMT_RGBA, "RGBA", 6},   {PIX_FMT_BGRA, "BGRA", 6},
    {PIX_FMT_ARGB, "ARGB", 6},   {PIX_FMT_ABGR, "ABGR", 6},
};

// What a decoder must give back for pixel (x, y) of a frame of the case: grey as R = G = B.
Rgba ExpectedAt(const FormatCase& format, std::uint32_t x, std::uint32_t y)
{
    Rgba colour = PatternAt(x, y);
    // Grey takes the pattern's red value because PatternFrame stores colour[0] for 'Y'. Formats
    // without alpha must come back opaque.
    if (format.colourType == 0)
        colour = {colour[0], colour[0], colour[0], 255};
    else if (format.colourType == 2)
        colour[3] = 255;
    return colour;
}

// Builds a packed one-plane frame holding PatternAt in the byte order of the case, stamped as the
// first picture of a 25 fps stream.
boost::intrusive_ptr<Proc::IDataVideo> PatternFrame(const FormatCase& format)
{
    auto frame = Proc::DataVideoFF::Create(format.format, Conf::FrameInfo{WIDTH, HEIGHT, 1, 1});
    auto plane = frame->GetPlane(0);
    const std::size_t bytes = std::strlen(format.order);
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
        for (std::uint32_t x = 0; x < WIDTH; ++x)
        {
            const Rgba colour = PatternAt(x, y);
            std::uint8_t* pixel = plane.GetRow(y) + x * bytes;
            for (std::size_t i = 0; i < bytes; ++i)
            {
                const char sample = format.order[i];
                // The padding value is neither 0 nor 255, so padding that leaked into the file as
                // a colour or as alpha would not match the expected pixels. For the other letters
                // the position in "RGBA" is the index into the colour: 'B' is at 2, so it takes
                // colour[2].
                pixel[i] = sample == 'X' ? 0x5a
                         : sample == 'Y' ? colour[0]
                                         : colour[std::string("RGBA").find(sample)];
            }
        }
    frame->SetTimeStamp(0);
    // In microseconds: 1/25 s.
    frame->SetDuration(40000);
    return frame;
}

// Describes a PNG still encoder, with the options given as text under their own keys. An empty
// list leaves the encode parameters without any option.
Core::Property StillDescription(const std::vector<std::pair<std::string, std::string>>& options)
{
    auto codec = IFormatCodecVideo::Create();
    codec->SetCodecId(IFormatCodecVideo::CODEC_ID_PNG);
    codec->SetFrameRate(25, 1);
    Core::Property encode;
    for (const auto& [key, value] : options)
        encode.SetChildT(key, value);
    codec->SetEncodeParameters(encode);
    return Conf::MakeStillEncoderDescription(*codec);
}

// Creates the encoder through the core's factory. Options are checked during this call, which the
// test of bad values relies on.
boost::intrusive_ptr<Proc::IEncoder> Encoder(const boost::intrusive_ptr<Proc::IStreamVideo>& input,
                                             const std::vector<std::pair<std::string, std::string>>& options = {})
{
    return Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(input, StillDescription(options));
}

// Encodes one frame and returns the bytes of the first packet, or nothing when the encoder gives
// none. Callers that leave out the options get 300 dpi, so a test of a file without resolution has
// to pass its own list.
Bytes EncodeFrame(const boost::intrusive_ptr<Proc::IDataVideo>& frame,
                  const std::vector<std::pair<std::string, std::string>>& options = {{IFormatCodecVideo::TAG_DPI, "300"}})
{
    const auto packet = Encoder(Proc::StreamOneFrameVideo::Create(frame), options)->Read();
    if (!packet)
        return {};
    return Bytes(packet->GetData(), packet->GetData() + packet->GetSize());
}

// The data of the first chunk of the type, or none.
std::optional<Bytes> Chunk(const Bytes& png, const char* type)
{
    // A PNG starts with an 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, the
    // data and a 4-byte CRC, so it takes 12 bytes more than its data: IHDR with 13 bytes starts at
    // 8 and the next chunk at 33.
    for (std::size_t at = 8; at + 12 <= png.size();)
    {
        // The length is stored with its highest byte first.
        const std::size_t length = std::size_t{png[at]} << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        if (std::memcmp(&png[at + 4], type, 4) == 0)
            return Bytes(png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    return std::nullopt;
}

// The zlib stream of the IDAT chunks inflated, its checksum checked; empty when it fails.
Bytes Inflated(const Bytes& png, std::size_t expected)
{
    // The IDAT chunks are pieces of a single zlib stream that may be cut anywhere, so they are
    // joined before inflating.
    Bytes stream;
    for (std::size_t at = 8; at + 12 <= png.size();)
    {
        const std::size_t length = std::size_t{png[at]} << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
            stream.insert(stream.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    // One byte more than expected leaves room to notice a stream that is too long: it either gives
    // expected + 1 bytes or fails for lack of room, and both differ from the expected size.
    Bytes raw(expected + 1);
    // Passed in as the room available and set by uncompress to the number of bytes written.
    uLongf size = raw.size();
    if (uncompress(raw.data(), &size, stream.data(), stream.size()) != Z_OK)
        return {};
    raw.resize(size);
    return raw;
}

using Decoded = std::vector<Rgba>; // WIDTH x HEIGHT pixels, row by row

// A file that OpenCV can't decode gives an empty image and so an empty list, which never equals
// the expected pixels.
Decoded FromOpenCv(const Bytes& png)
{
    const cv::Mat image = cv::imdecode(png, cv::IMREAD_UNCHANGED);
    Decoded pixels;
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x)
        {
            // OpenCV keeps colours as BGR or BGRA, hence the swapped indices below.
            const std::uint8_t* p = image.ptr(y) + x * image.channels();
            if (image.channels() == 1)
                pixels.push_back({p[0], p[0], p[0], 255});
            else
                pixels.push_back({p[2], p[1], p[0], image.channels() == 4 ? p[3] : std::uint8_t{255}});
        }
    return pixels;
}

Decoded FromQt(const Bytes& png)
{
    // Converting to one format first lets grey, RGB and RGBA files share the loop below. A failed
    // load stays a null image of height 0 and gives no pixels.
    const QImage image = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG")
                             .convertToFormat(QImage::Format_ARGB32);
    Decoded pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QRgb p = image.pixel(x, y);
            pixels.push_back({static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                              static_cast<std::uint8_t>(qBlue(p)), static_cast<std::uint8_t>(qAlpha(p))});
        }
    return pixels;
}

Decoded FromFFmpeg(const Bytes& png)
{
    Decoded pixels;
    AVCodecContext* context = avcodec_alloc_context3(avcodec_find_decoder(AV_CODEC_ID_PNG));
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // The packet is allocated by FFmpeg because decoders may read past the end of the data;
    // av_new_packet adds the padding they need, which the vector does not have.
    av_new_packet(packet, static_cast<int>(png.size()));
    std::memcpy(packet->data, png.data(), png.size());
    // Any step that fails leaves the list empty, so the comparison in the test reports it.
    if (avcodec_open2(context, context->codec, nullptr) == 0 && avcodec_send_packet(context, packet) == 0
        && avcodec_receive_frame(context, frame) == 0)
    {
        // Enough for the 8-bit grey, RGB and RGBA files made here; another pixel format would be
        // read as four bytes per pixel.
        const int channels = frame->format == AV_PIX_FMT_GRAY8 ? 1 : frame->format == AV_PIX_FMT_RGB24 ? 3 : 4;
        for (int y = 0; y < frame->height; ++y)
            for (int x = 0; x < frame->width; ++x)
            {
                // Rows are found through linesize, as the decoder may pad them beyond width *
                // channels.
                const std::uint8_t* p = frame->data[0] + y * frame->linesize[0] + x * channels;
                if (channels == 1)
                    pixels.push_back({p[0], p[0], p[0], 255});
                else
                    pixels.push_back({p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t{255}});
            }
    }
    // Reached after success and failure alike, since nothing above returns early.
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    return pixels;
}

Decoded Expected(const FormatCase& format)
{
    Decoded pixels;
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
        for (std::uint32_t x = 0; x < WIDTH; ++x)
            pixels.push_back(ExpectedAt(format, x, y));
    return pixels;
}
}

TEST(PngEncoderTest, EveryFrameFormatDecodesToItsPixelsWithTheResolution)
{
    for (const FormatCase& format : FORMATS)
    {
        SCOPED_TRACE(format.order);
        const Bytes png = EncodeFrame(PatternFrame(format));
        // More than the signature alone; an empty result stops here before its chunks are
        // searched.
        ASSERT_GT(png.size(), 8u);
        const auto header = Chunk(png, "IHDR");
        ASSERT_TRUE(header);
        // Width and height take bytes 0 to 7 of IHDR and the bit depth byte 8, so the colour type
        // is byte 9.
        EXPECT_EQ((*header)[9], format.colourType);
        // 300 dpi: 11811 pixels per metre both ways.
        EXPECT_EQ(Chunk(png, "pHYs"), Bytes({0, 0, 0x2e, 0x23, 0, 0, 0x2e, 0x23, 1}));

        // Three independent decoders have to agree, so a file that one of them merely tolerates
        // still fails.
        const Decoded expected = Expected(format);
        EXPECT_EQ(FromOpenCv(png), expected);
        EXPECT_EQ(FromQt(png), expected);
        EXPECT_EQ(FromFFmpeg(png), expected);
    }
}

TEST(PngEncoderTest, OtherFormatsAndSizesAreConvertedAndTheDescriptionNamesTheFileFormat)
{
    // A YUV frame becomes RGB; a frame of another size than the encoder's is scaled to it.
    auto grey = Proc::DataVideoFF::Create(PIX_FMT_YUV420P, Conf::FrameInfo{64, 48, 1, 1});
    // Luma 126 in video range is (126 - 16) * 255 / 219, about 128, and chroma 128 is neutral, so
    // mid-grey is expected in all three colours. The row count and width come from the view
    // because the chroma planes are smaller.
    for (int plane = 0; plane < 3; ++plane)
    {
        auto view = grey->GetPlane(plane);
        for (std::uint32_t y = 0; y < view.GetRowCount(); ++y)
            std::memset(view.GetRow(y), plane == 0 ? 126 : 128, view.GetRowWidth());
    }
    grey->SetTimeStamp(0);
    const Bytes png = EncodeFrame(grey, {});
    EXPECT_FALSE(Chunk(png, "pHYs")) << "no resolution, no pHYs";
    // The source has no alpha, so the converted picture is written as RGB.
    EXPECT_EQ((*Chunk(png, "IHDR"))[9], 2);
    const Decoded pixels = FromOpenCv(png);
    ASSERT_EQ(pixels.size(), 64u * 48u);
    for (const Rgba& pixel : pixels)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pixel[i], 128, 4);

    // Describes the input stream, so size and pixel format have to match the 67x45 ARGB frame made
    // below. The size of the file comes from the description instead.
    auto format = IFormatCodecVideo::Create();
    format->InitByPixelAspect(WIDTH, HEIGHT, 1, 1);
    format->SetPixelFormat(PIX_FMT_ARGB);
    format->SetFrameRate(25, 1);
    const auto small = PatternFrame(FORMATS[9]);
    Core::Property description = StillDescription({});
    // Differs from the input in size and in aspect, so both sides have to be scaled.
    description.SetChildT(IFormatCodecVideo::TAG_WIDTH, std::int64_t{30});
    description.SetChildT(IFormatCodecVideo::TAG_HEIGHT, std::int64_t{20});
    const auto encoder = Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(
        new Testing::FrameListStream({small}, format), description);
    // The encoder's own format describes what it writes, and is read here before the first packet.
    const auto output = boost::dynamic_pointer_cast<const IFormatCodecVideo>(encoder->GetFormatCodec());
    ASSERT_TRUE(output);
    EXPECT_EQ(output->GetCodecId(), IFormatCodecVideo::CODEC_ID_PNG);
    EXPECT_EQ(output->GetPixelFormat(), PIX_FMT_RGBA) << "ARGB frames keep their alpha";
    const auto packet = encoder->Read();
    ASSERT_TRUE(packet);
    const cv::Mat scaled = cv::imdecode(Bytes(packet->GetData(), packet->GetData() + packet->GetSize()),
                                        cv::IMREAD_UNCHANGED);
    EXPECT_EQ(scaled.cols, 30);
    EXPECT_EQ(scaled.rows, 20);
    EXPECT_EQ(scaled.channels(), 4);
    // One frame in, one packet out, then the end of the stream.
    EXPECT_FALSE(encoder->Read());
}

TEST(PngEncoderTest, BandsOnThreadsJoinIntoOneStreamOfTheSameRows)
{
    // Rows that do not divide evenly into the bands, in an order that is reordered row by row.
    constexpr std::uint32_t width = 301;
    // 257 rows split into 3 bands leave 2 over, and into 8 leave 1.
    constexpr std::uint32_t height = 257;
    Bytes argb(std::size_t{width} * height * 4);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
        {
            const Rgba colour = PatternAt(x, y);
            std::uint8_t* pixel = &argb[(std::size_t{y} * width + x) * 4];
            // ARGB puts alpha first, while PNG wants it last, so each band has to reorder its own
            // rows.
            pixel[0] = colour[3];
            std::memcpy(pixel + 1, colour.data(), 3);
        }
    Core::Details::PngPicture picture;
    // The picture points into argb, which therefore has to outlive the EncodePng calls.
    picture.firstRow = argb.data();
    picture.stride = width * 4;
    picture.width = width;
    picture.height = height;
    picture.colour = Core::Details::PngColour::Rgba;
    picture.order = Core::Details::PngSourceOrder::Argb;

    // Each row in the inflated stream has one filter byte before its pixels: 257 * (1 + 1204) =
    // 309685 bytes.
    const std::size_t rowsBytes = std::size_t{height} * (1 + width * 4);
    Bytes single;
    // One band has to come first, as its rows are the reference for the other counts.
    for (const unsigned bands : {1u, 3u, 8u})
    {
        SCOPED_TRACE(bands);
        Core::Details::PngSettings settings;
        settings.bands = bands;
        const Bytes png = Core::Details::EncodePng(picture, settings).ToBytes();
        // The checksum of the joined stream is right, and every band filtered the same rows.
        const Bytes rows = Inflated(png, rowsBytes);
        ASSERT_EQ(rows.size(), rowsBytes);
        if (bands == 1)
            single = rows;
        EXPECT_EQ(rows, single);
        const cv::Mat decoded = cv::imdecode(png, cv::IMREAD_UNCHANGED);
        ASSERT_EQ(decoded.channels(), 4);
        // The last pixel of the last row, so it lies in the last band; the expected values are in
        // OpenCV's BGRA order.
        EXPECT_EQ(decoded.at<cv::Vec4b>(256, 300), cv::Vec4b(PatternAt(300, 256)[2], PatternAt(300, 256)[1],
                                                               PatternAt(300, 256)[0], PatternAt(300, 256)[3]));
    }

    // With multithreading the factory's encoder splits a large picture into bands.
    EXPECT_EQ(Core::Details::PngBands(1 << 20, 8), 1u);
    // The answer grows with the first argument and is capped by the second and by 8: for 100 <<
    // 20, 4 gives 4 bands and 16 gives 8. Zero still gives one band.
    EXPECT_EQ(Core::Details::PngBands(9 << 20, 8), 2u);
    EXPECT_EQ(Core::Details::PngBands(100 << 20, 4), 4u);
    EXPECT_EQ(Core::Details::PngBands(100 << 20, 16), 8u);
    EXPECT_EQ(Core::Details::PngBands(100 << 20, 0), 1u);
    const auto resources = Core::CoreManager::Instance().GetComputingResourceManager();
    // The switch belongs to the shared CoreManager, so its value is kept and put back for the
    // tests that follow.
    const bool before = resources->IsMultithreading();
    auto large = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{2000, 1200, 1, 1});
    auto plane = large->GetPlane(0);
    // x counts bytes, not pixels: 2000 BGRA pixels make 8000 bytes.
    for (std::uint32_t y = 0; y < 1200; ++y)
        for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
            plane.GetRow(y)[x] = static_cast<std::uint8_t>(x * y / 7 + y);
    large->SetTimeStamp(0);
    resources->SetMultithreading(false);
    const Bytes alone = EncodeFrame(large);
    resources->SetMultithreading(true);
    const Bytes threaded = EncodeFrame(large);
    resources->SetMultithreading(before);
    EXPECT_NE(alone, threaded) << "the bands' flushes change the stream";
    // 1200 * 8001 = 9601200 bytes, just above the 9 << 20 = 9437184 for which PngBands gave two
    // bands above.
    const std::size_t largeRows = std::size_t{1200} * (1 + 2000 * 4);
    EXPECT_EQ(Inflated(threaded, largeRows), Inflated(alone, largeRows));
    // Inflated returns nothing on failure, so two broken streams would compare equal above; the
    // size rules that out.
    EXPECT_EQ(Inflated(alone, largeRows).size(), largeRows);
}

TEST(PngEncoderTest, OptionsOfTheDescription)
{
    const auto frame = PatternFrame(FORMATS[1]);
    // 4000 pixels per metre is 0x0fa0, written as given, without a conversion from dpi.
    EXPECT_EQ(Chunk(EncodeFrame(frame, {{"dpm", "4000"}}), "pHYs"), Bytes({0, 0, 0x0f, 0xa0, 0, 0, 0x0f, 0xa0, 1}));
    EXPECT_FALSE(Chunk(EncodeFrame(frame, {{IFormatCodecVideo::TAG_DPI, "0"}}), "pHYs"));
    const Bytes stored = EncodeFrame(frame, {{"compression_level", "0"}});
    // The pixels alone are 67 * 45 * 3 = 9045 bytes; stored rows add filter bytes and headers to
    // that.
    EXPECT_GT(stored.size(), std::size_t{WIDTH} * HEIGHT * 3) << "level 0 stores the rows";
    EXPECT_EQ(FromOpenCv(stored), Expected(FORMATS[1]));

    // A level above zlib's highest of 9, a resolution that is no number and a rejected value for
    // "pred". Each has to fail when the encoder is created, before any frame is read.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"compression_level", "10"}, {IFormatCodecVideo::TAG_DPI, "many"}, {"pred", "paeth"}})
    {
        SCOPED_TRACE(key + "=" + value);
        EXPECT_THROW(Encoder(Proc::StreamOneFrameVideo::Create(frame), {{key, value}}), Proc::CodecFactoryException);
    }
}

TEST(PngEncoderTest, AStreamOfFramesGivesOneFileEachOnTheFrameGrid)
{
    auto input = boost::intrusive_ptr<Testing::PatternVideoStream>(new Testing::PatternVideoStream(32, 24, 25, 3));
    // Frames keep the stream's rate (no still description's own).
    Core::Property description;
    // Only the codec is named, so size and rate come from the input stream.
    description.SetChildT(Conf::IFormatCodec::TAG_CODEC_ID, IFormatCodecVideo::CODEC_ID_PNG);
    const auto encoder = Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(input, description);
    std::vector<std::int64_t> stamps;
    while (const auto packet = encoder->Read())
    {
        stamps.push_back(packet->GetPts());
        EXPECT_EQ(packet->GetDuration(), 40000);
        EXPECT_TRUE(packet->IsKeyFrame());
        const Bytes png(packet->GetData(), packet->GetData() + packet->GetSize());
        EXPECT_EQ(cv::imdecode(png, cv::IMREAD_UNCHANGED).cols, 32);
    }
    // Three frames at 25 fps, 1000000 / 25 = 40000 microseconds apart.
    EXPECT_EQ(stamps, (std::vector<std::int64_t>{0, 40000, 80000}));
}
