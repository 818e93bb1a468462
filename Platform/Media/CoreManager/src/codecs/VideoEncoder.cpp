#include "VideoEncoder.h"

#include "CodecErrors.h"
#include "video/FastRgbToYuv.h"

#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/IData.h>

#include <glog/logging.h>

#include <algorithm>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace Korvel::Core::Details
{
namespace
{
boost::intrusive_ptr<const Conf::IFormatCodecVideo> InputFormat(const boost::intrusive_ptr<Proc::IStreamVideo>& input,
                                                                const std::string& codecId)
{
    auto format = input ? input->GetFormatCodec() : nullptr;
    if (!format)
        ThrowCodecUnavailable(codecId, "The video stream has no format description");
    return format;
}

AVPixelFormat EncoderPixelFormat(const AVCodec& codec)
{
    const std::string name = codec.name;
    if (name == "libx264" || name == "libvpx" || name == "mjpeg")
        return AV_PIX_FMT_YUV420P;
    if (!codec.pix_fmts)
        return AV_PIX_FMT_YUV420P;
    return avcodec_find_best_pix_fmt_of_list(codec.pix_fmts, AV_PIX_FMT_BGRA, 1, nullptr);
}

boost::intrusive_ptr<Conf::IFormatCodecVideo> OutputDescription(const Conf::IFormatCodecVideo& input,
                                                                 const VideoEncoderSettings& settings,
                                                                 const AVCodecContext& context)
{
    auto output = input.Clone();
    output->SetCodecId(settings.codecId);
    output->InitByPixelAspect(settings.width, settings.height, static_cast<std::uint32_t>(settings.sampleAspect.num),
                              static_cast<std::uint32_t>(settings.sampleAspect.den));
    output->SetFrameRate(settings.frameRate.num, settings.frameRate.den);
    const PixFmt format = Proc::TryFromAVPixelFormat(context.pix_fmt);
    output->SetPixelFormat(format == PIX_FMT_YUV420P && context.color_range == AVCOL_RANGE_JPEG ? PIX_FMT_YUVJ420P
                                                                                                : format);
    if (context.bit_rate > 0)
        (*output)[Conf::IFormatCodec::TAG_BITRATE] = static_cast<std::int64_t>(context.bit_rate);
    if (!settings.bitrateMode.empty())
        (*output)[Conf::IFormatCodec::TAG_BITRATE_MODE] = settings.bitrateMode;
    (*output)[Conf::IFormatCodec::TAG_GLOBAL_HEADER] = settings.globalHeader;
    output->SetPrivateData({});
    return output;
}
}

VideoEncoder::VideoEncoder(boost::intrusive_ptr<Proc::IStreamVideo> input, const Core::Property& description,
                           const AVCodec* codec, bool multithreading)
    : EncoderBase(input, MEDIA_TYPE_VIDEO,
                  description.ChildExists(Conf::IFormatCodec::TAG_CODEC_ID)
                      ? description[Conf::IFormatCodec::TAG_CODEC_ID].GetString()
                      : std::string(),
                  description),
      m_video(std::move(input))
{
    const auto inputFormat = InputFormat(m_video, CodecId());
    VideoEncoderSettings settings = ReadVideoEncoderSettings(description, *inputFormat);

    Proc::SafeCodecContext context = Proc::AllocateCodecContext(codec);
    context->pix_fmt = EncoderPixelFormat(*codec);
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(context->pix_fmt);
    if (layout && (layout->log2_chroma_w > 0 || layout->log2_chroma_h > 0)
        && ((settings.width | settings.height) & 1) != 0)
    {
        // Subsampled chroma needs even sides; the last column or row is scaled away.
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << CodecId() << " encodes " << settings.width << "x"
                     << settings.height << " as " << std::max(2u, settings.width & ~1u) << "x"
                     << std::max(2u, settings.height & ~1u);
        settings.width = std::max(2u, settings.width & ~1u);
        settings.height = std::max(2u, settings.height & ~1u);
    }
    context->thread_count = multithreading ? 0 : 1;
    Proc::SafeDictionary options;
    ConfigureVideoContext(*context.get(), codec->name, settings, options);
    if (context->color_range == AVCOL_RANGE_JPEG)
        m_scaler.SetDestinationRange(YuvRange::Full);

    auto output = OutputDescription(*inputFormat, settings, *context.get());
    Open(std::move(context), codec, std::move(options), output);
}

std::int64_t VideoEncoder::NextPts(std::int64_t timeStamp)
{
    std::int64_t pts = timeStamp == Proc::NO_TIME_STAMP
                           ? m_lastPts + 1
                           : av_rescale_q_rnd(timeStamp, AV_TIME_BASE_Q, Context()->time_base,
                                              static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    if (m_anyFrame && pts <= m_lastPts)
        pts = m_lastPts + 1;
    m_lastPts = pts;
    m_anyFrame = true;
    return pts;
}

// The encoder's picture is kept from frame to frame; a new buffer is taken only while the codec
// still holds the previous one (allocating a full picture per frame costs page faults).
AVFrame* VideoEncoder::ReusablePicture(const AVCodecContext& context)
{
    if (m_picture && av_frame_is_writable(m_picture.get()))
        return m_picture.get();
    m_picture = Proc::AllocateFrame();
    m_picture->format = context.pix_fmt;
    m_picture->width = context.width;
    m_picture->height = context.height;
    m_picture->color_range = context.color_range;
    m_picture->sample_aspect_ratio = context.sample_aspect_ratio;
    CheckEncode(av_frame_get_buffer(m_picture.get(), 0), CodecId(), "Can't allocate the encoder's picture");
    return m_picture.get();
}

void VideoEncoder::FeedEncoder()
{
    boost::intrusive_ptr<Proc::IDataVideo> frame = m_video->Read();
    if (!frame || Terminated())
    {
        Send(nullptr);
        return;
    }
    AVCodecContext* context = Context();
    AVFrame* picture = ReusablePicture(*context);
    const ImageRef source = ImageOf(*frame);
    const ImageRef destination = ImageOf(*picture);
    if (context->color_range == AVCOL_RANGE_JPEG || !ConvertRgbToYuv420Fast(source, destination))
        m_scaler.Scale(source, destination);
    picture->pts = NextPts(frame->GetTimeStamp());
    Send(picture);
}
}
