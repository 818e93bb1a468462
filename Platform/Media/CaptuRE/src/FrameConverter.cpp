/*
 * Converts raw or MJPEG camera pictures to one target format and size. The constructor checks the
 * formats and, for MJPEG, opens a decoder. Convert then sends MJPEG through Decode and lays out
 * the planes of raw pictures itself; both paths end in Scale, which writes a newly created frame.
 * The decoder, packet, decoded frame and scaler are reused from call to call without a lock, so
 * calls on one converter must not overlap.
 */
#include "FrameConverter.h"

#include "Korvel/Proc/FFOwner.h"
#include "Korvel/Proc/FFTables.h"
#include "Korvel/Proc/FFmpeg.h"

#include <linux/videodev2.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace Korvel::CaptuRE
{
namespace
{
struct SwsFree
{
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

// Full-range ("J") YUV formats of the JPEG decoder as their plain twins plus the range flag.
AVPixelFormat WithoutJpegRange(AVPixelFormat format, bool& fullRange)
{
    fullRange = true;
    switch (format)
    {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    default: fullRange = false; return format;
    }
}

AVPixelFormat SourceFormat(std::uint32_t fourcc)
{
    switch (fourcc)
    {
    case 0: return AV_PIX_FMT_BGRA;
    case V4L2_PIX_FMT_YUYV: return AV_PIX_FMT_YUYV422;
    case V4L2_PIX_FMT_NV12: return AV_PIX_FMT_NV12;
    // The decoder reports the real format with each picture, so Scale gets it from the decoded
    // frame and not from here.
    case V4L2_PIX_FMT_MJPEG: return AV_PIX_FMT_NONE; // decoded first
    default: throw std::invalid_argument("Unsupported camera format " + std::to_string(fourcc));
    }
}
}

struct FrameConverter::Impl
{
    std::uint32_t fourcc;
    int sourceWidth;
    int sourceHeight;
    int width;
    int height;
    Korvel::PixFmt target;
    AVPixelFormat targetFormat;
    AVPixelFormat sourceFormat;
    Korvel::Proc::FFOwner<AVCodecContext, avcodec_free_context> decoder;
    Korvel::Proc::FFOwner<AVPacket, av_packet_free> packet;
    Korvel::Proc::FFOwner<AVFrame, av_frame_free> decoded;
    // Empty until the first picture, then kept for as long as the source size and format stay the
    // same.
    std::unique_ptr<SwsContext, SwsFree> scaler;

    boost::intrusive_ptr<Korvel::Proc::DataVideoFF> Scale(const std::uint8_t* const planes[4], const int strides[4],
                                                          int sourceWidth, int sourceHeight, AVPixelFormat format)
    {
        // The range is split from the format so that it can be given to swscale separately:
        // YUVJ422P becomes YUV422P with `fullRange` true, while NV12 passes unchanged with false.
        bool fullRange = false;
        format = WithoutJpegRange(format, fullRange);
        // sws_getCachedContext either returns the context it was given or frees it and makes
        // another. Ownership is therefore released before the call and taken back after it;
        // keeping the old pointer in `scaler` would free it twice.
        SwsContext* context = sws_getCachedContext(scaler.release(), sourceWidth, sourceHeight, format, width, height,
                                                   targetFormat, SWS_BILINEAR, nullptr, nullptr, nullptr);
        scaler.reset(context);
        if (!context)
            throw std::runtime_error("Cannot convert camera pictures of format " + std::to_string(format));
        const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
        // Only the source range varies; YUV output is always asked for in limited range. The last
        // three arguments are neutral: brightness 0, and contrast and saturation of 1.0 in 16.16
        // fixed point (1 << 16).
        sws_setColorspaceDetails(context, coefficients, fullRange ? 1 : 0, coefficients, 0, 0, 1 << 16, 1 << 16);

        const Korvel::Conf::FrameInfo info{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 1, 1};
        auto frame = Korvel::Proc::DataVideoFF::Create(target, info);
        AVFrame* output = frame->GetAVFrame();
        // The whole picture goes in as a single slice, from row 0 to `sourceHeight`.
        sws_scale(context, planes, strides, 0, sourceHeight, output->data, output->linesize);
        return frame;
    }

    boost::intrusive_ptr<Korvel::Proc::DataVideoFF> Decode(const std::uint8_t* data, std::size_t size)
    {
        // The packet size is an int and FFmpeg adds padding after the data, so the upper limit
        // keeps both the cast and that addition from overflowing.
        if (size == 0 || size > static_cast<std::size_t>(INT32_MAX - AV_INPUT_BUFFER_PADDING_SIZE))
            throw std::runtime_error("Empty camera picture");
        // The packet still holds the previous picture, and av_new_packet would overwrite that
        // reference without freeing it.
        av_packet_unref(packet.get());
        if (av_new_packet(packet.get(), static_cast<int>(size)) < 0)
            throw std::runtime_error("Out of memory for a camera picture");
        // The copy gives the decoder the zeroed padding it needs behind the data, which the
        // caller's buffer need not have.
        std::memcpy(packet->data, data, size);
        // One picture in, one out: the decoder has no delay for intra-only MJPEG.
        if (avcodec_send_packet(decoder.get(), packet.get()) < 0)
            throw std::runtime_error("Broken MJPEG picture");
        av_frame_unref(decoded.get());
        if (avcodec_receive_frame(decoder.get(), decoded.get()) < 0)
            throw std::runtime_error("Broken MJPEG picture");
        // Size and format come from the decoded picture, so an MJPEG camera that sends another
        // size than announced is still scaled to the target.
        const std::uint8_t* planes[4] = {decoded->data[0], decoded->data[1], decoded->data[2], decoded->data[3]};
        return Scale(planes, decoded->linesize, decoded->width, decoded->height,
                     static_cast<AVPixelFormat>(decoded->format));
    }
};

FrameConverter::FrameConverter(std::uint32_t fourcc, std::uint32_t sourceWidth, std::uint32_t sourceHeight,
                               std::uint32_t width, std::uint32_t height, Korvel::PixFmt target)
    : m_impl(new Impl{fourcc, static_cast<int>(sourceWidth), static_cast<int>(sourceHeight), static_cast<int>(width),
                      static_cast<int>(height), target, AV_PIX_FMT_NONE, AV_PIX_FMT_NONE, {}, {}, {}, {}})
{
    if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0)
        throw std::invalid_argument("Empty camera picture size");
    // Whatever the format lookup throws becomes std::invalid_argument, the exception the
    // constructor promises.
    try
    {
        m_impl->targetFormat = Korvel::Proc::ToAVPixelFormat(target);
    }
    catch (...)
    {
        throw std::invalid_argument("Unsupported pixel format " + std::to_string(static_cast<int>(target)));
    }
    if (m_impl->targetFormat == AV_PIX_FMT_NONE || !sws_isSupportedOutput(m_impl->targetFormat))
        throw std::invalid_argument("Unsupported pixel format " + std::to_string(static_cast<int>(target)));
    m_impl->sourceFormat = SourceFormat(fourcc);
    // For raw formats the decoder, packet and decoded frame stay empty; Convert must not reach
    // Decode then.
    if (fourcc == V4L2_PIX_FMT_MJPEG)
    {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
        if (!codec)
            throw std::invalid_argument("No MJPEG decoder");
        m_impl->decoder.reset(avcodec_alloc_context3(codec));
        m_impl->packet.reset(av_packet_alloc());
        m_impl->decoded.reset(av_frame_alloc());
        if (!m_impl->decoder || !m_impl->packet || !m_impl->decoded
            || avcodec_open2(m_impl->decoder.get(), codec, nullptr) < 0)
            throw std::invalid_argument("Cannot open the MJPEG decoder");
    }
}

// Defined here because destroying `m_impl` needs the complete Impl.
FrameConverter::~FrameConverter() = default;

boost::intrusive_ptr<Korvel::Proc::DataVideoFF> FrameConverter::Convert(const std::uint8_t* data, std::size_t size,
                                                                        std::uint32_t bytesPerLine)
{
    if (!data)
        throw std::runtime_error("No camera picture");
    // Compressed data has no rows, so `bytesPerLine` is ignored for MJPEG.
    if (m_impl->fourcc == V4L2_PIX_FMT_MJPEG)
        return m_impl->Decode(data, size);

    const int width = m_impl->sourceWidth;
    const int height = m_impl->sourceHeight;
    // Bytes in a row without padding. At 640 pixels this is 640 for NV12 (luma only), 1280 for
    // YUYV and 2560 for BGRA.
    const int naturalLine = m_impl->sourceFormat == AV_PIX_FMT_NV12 ? width
                            : m_impl->sourceFormat == AV_PIX_FMT_YUYV422 ? width * 2
                                                                          : width * 4;
    const int line = bytesPerLine ? static_cast<int>(bytesPerLine) : naturalLine;
    const std::size_t lumaBytes = static_cast<std::size_t>(line) * height;
    // NV12 has a chroma plane half as tall as the luma plane. At 640 x 480 without padding, 307200
    // luma bytes plus 153600 make 460800; YUYV needs 1280 * 480 = 614400.
    const std::size_t needed = m_impl->sourceFormat == AV_PIX_FMT_NV12 ? lumaBytes + lumaBytes / 2 : lumaBytes;
    // swscale gets no buffer size and would read past the end of a short picture, so this must
    // come before any plane pointer is used.
    if (line < naturalLine || size < needed)
        throw std::runtime_error("Short camera picture: " + std::to_string(size) + " bytes of "
                                 + std::to_string(needed));
    const std::uint8_t* planes[4] = {data, nullptr, nullptr, nullptr};
    int strides[4] = {line, 0, 0, 0};
    if (m_impl->sourceFormat == AV_PIX_FMT_NV12)
    {
        // Interleaved chroma starts right after the last luma row, padding included, and uses the
        // same stride. With 704-byte rows and 480 lines it begins at byte 337920.
        planes[1] = data + lumaBytes;
        strides[1] = line;
    }
    return m_impl->Scale(planes, strides, width, height, m_impl->sourceFormat);
}
}
