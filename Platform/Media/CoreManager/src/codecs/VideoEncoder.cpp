/*
 * Encodes a video stream with an FFmpeg encoder. The constructor settles size, pixel format and
 * colours, opens the codec, and prepares memory and pictures so that the first frames don't wait
 * for them. Afterwards the read-ahead object takes frames from the input and has them converted by
 * a callback, and each feeding step takes one converted picture, gives it a slot on the frame grid
 * and sends it. Pictures go back to the read-ahead object for reuse, whether they were sent or
 * left out.
 */
#include "VideoEncoder.h"

#include "CodecErrors.h"
#include "VideoColourTags.h"
#include "WarmMemoryReserve.h"
#include "video/FastRgbToYuv.h"

#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/FFCodecParameters.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/IData.h>

#include <glog/logging.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace Korvel::Core::Details
{
namespace
{
// Threads writing the reserve of a live encoder's first frames.
constexpr unsigned kReserveWriters = 4;

boost::intrusive_ptr<const Conf::IFormatCodecVideo> InputFormat(const boost::intrusive_ptr<Proc::IStreamVideo>& input,
                                                                const std::string& codecId)
{
    auto format = input ? input->GetFormatCodec() : nullptr;
    if (!format)
        ThrowCodecUnavailable(codecId, "The video stream has no format description");
    return format;
}

// Gives the format the pictures are converted to. The named encoders have a fixed choice; for
// others FFmpeg picks the listed format that loses least from BGRA, with the loss of alpha counted
// (the argument 1).
AVPixelFormat EncoderPixelFormat(const AVCodec& codec)
{
    const std::string name = codec.name;
    if (name == "libx264" || name == "libvpx" || name == "mjpeg")
        return AV_PIX_FMT_YUV420P;
    if (name == "gif")
        return AV_PIX_FMT_PAL8;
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
    // Full range has no pixel format of its own in the context, but has one in the description, so
    // YUV420P with the JPEG range is described as YUVJ420P.
    output->SetPixelFormat(format == PIX_FMT_YUV420P && context.color_range == AVCOL_RANGE_JPEG ? PIX_FMT_YUVJ420P
                                                                                                : format);
    if (context.bit_rate > 0)
        (*output)[Conf::IFormatCodec::TAG_BITRATE] = static_cast<std::int64_t>(context.bit_rate);
    if (!settings.bitrateMode.empty())
        (*output)[Conf::IFormatCodec::TAG_BITRATE_MODE] = settings.bitrateMode;
    (*output)[Conf::IFormatCodec::TAG_GLOBAL_HEADER] = settings.globalHeader;
    // The container states the colours the stream's pictures carry.
    Proc::SetColourTags(*output, context.color_range, context.colorspace, context.color_primaries, context.color_trc);
    // Removes what the clone brought along from the input; Open puts in the encoder's own header
    // if there is one.
    output->SetPrivateData({});
    return output;
}

bool IsRgb(PixFmt format)
{
    const AVPixFmtDescriptor* layout =
        format == PIX_FMT_NONE ? nullptr : av_pix_fmt_desc_get(Proc::ToAVPixelFormat(format));
    return layout && (layout->flags & AV_PIX_FMT_FLAG_RGB);
}

// The frame's own FFmpeg frame when it already is a picture the codec takes as it is.
// Encoders of single pictures (saved photos), where nothing waits for a recording's first frames.
bool IsStillImageEncoder(const AVCodec& codec)
{
    switch (codec.id)
    {
    case AV_CODEC_ID_BMP:
    case AV_CODEC_ID_TIFF:
    case AV_CODEC_ID_PGM:
    case AV_CODEC_ID_PPM:
    case AV_CODEC_ID_PBM:
        return true;
    // Others, mjpeg and gif included, get their pictures prepared in advance.
    default:
        return false;
    }
}

// Null means that the frame has to be converted. Format, size and range must all match the
// context, and the frame must own a counted buffer, since the caller takes a reference instead of
// copying.
const AVFrame* EncoderReadyFrame(const Proc::IDataVideo& frame, const AVCodecContext& context)
{
    const auto* wrapped = dynamic_cast<const Proc::DataVideoFF*>(&frame);
    const AVFrame* own = wrapped ? wrapped->GetAVFrame() : nullptr;
    if (!own || own->format != context.pix_fmt || own->width != context.width || own->height != context.height
        || !own->buf[0])
        return nullptr;
    // An unspecified range counts as limited on both sides, so only an explicit full range makes a
    // difference.
    const bool fullRange = own->color_range == AVCOL_RANGE_JPEG;
    return fullRange == (context.color_range == AVCOL_RANGE_JPEG) ? own : nullptr;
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
        // Clearing the lowest bit turns 1921x1081 into 1920x1080, and a side of 1 becomes 2, not
        // 0. This has to happen before the settings reach the context, the output description and
        // the reserve.
        settings.width = std::max(2u, settings.width & ~1u);
        settings.height = std::max(2u, settings.height & ~1u);
    }
    // With 0 FFmpeg chooses the number of threads itself.
    context->thread_count = multithreading ? 0 : 1;
    Proc::SafeDictionary options;
    ConfigureVideoContext(*context.get(), codec->name, settings, options);
    // hardware_concurrency may return 0 when the number of processors is unknown.
    if (multithreading && settings.live && std::string(codec->name) == "libx264")
        ConfigureX264Threads(*context.get(), settings, std::thread::hardware_concurrency(), options);
    if (context->color_range == AVCOL_RANGE_JPEG)
        m_scaler.SetDestinationRange(YuvRange::Full);
    // Pictures converted from RGB carry the conversion's colours; YUV input keeps its own, unknown.
    if (IsRgb(inputFormat->GetPixelFormat()))
        TagConvertedColours(*context.get());

    // Made here because it needs the colour tags set just above, and because Open takes the
    // context away.
    auto output = OutputDescription(*inputFormat, settings, *context.get());
    // Written while the codec opens; ready before the recording can start.
    const auto preparing = std::chrono::steady_clock::now();
    if (settings.live)
    {
        // The size of one tightly packed picture: 1920x1080 in YUV420P takes 3110400 bytes. FFmpeg
        // reports a failure as a negative number, which becomes 0.
        const auto pictureBytes = static_cast<std::size_t>(
            std::max(0, av_image_get_buffer_size(context->pix_fmt, static_cast<int>(settings.width),
                                                 static_cast<int>(settings.height), 1)));
        m_reserve = std::make_unique<WarmMemoryReserve>(EncoderWarmUpBytes(pictureBytes, context->thread_count),
                                                        kReserveWriters);
        m_reserveStep = pictureBytes * kEncoderWarmUpPicturesPerThread;
    }
    Open(std::move(context), codec, std::move(options), output);
    // The local context was moved into the base class, so from here on the opened one is reached
    // through Context(). The grid must count in its time base, as slot numbers are sent as pts.
    m_grid.emplace(Context()->time_base);
    // The callback uses this encoder and its opened context, so the object is made after Open and
    // must not call back once the encoder is gone.
    m_conversion = std::make_unique<ConversionReadAhead>(
        m_video, [this](const boost::intrusive_ptr<Proc::IDataVideo>& frame, Proc::SafeFrame& picture) {
            Convert(frame, picture);
        });
    if (!IsStillImageEncoder(*codec))
        PreparePictures();
    if (m_reserve)
    {
        // The constructor returns only when the pages are written, so the cost falls before the
        // first frame.
        m_reserve->WaitUntilWritten();
        const auto took = std::chrono::steady_clock::now() - preparing;
        LOG(INFO) << __PRETTY_FUNCTION__ << ": " << CodecId() << " opened, " << (m_reserve->ResidentBytes() >> 20)
                  << " MB written for its first frames, in "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::AllocatePicture(AVFrame& picture) const
{
    const AVCodecContext& context = *Context();
    picture.format = context.pix_fmt;
    picture.width = context.width;
    picture.height = context.height;
    picture.sample_aspect_ratio = context.sample_aspect_ratio;
    // Format and size must be set before this call, which derives the planes from them; alignment
    // 0 lets FFmpeg choose one that suits the processor.
    CheckEncode(av_frame_get_buffer(&picture, 0), CodecId(), "Can't allocate the encoder's picture");
}

// The pictures of the first frames are allocated and touched while the recording is prepared,
// not when its first frames arrive.
void VideoEncoder::PreparePictures()
{
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(Context()->pix_fmt);
    // Without a known layout the plane heights can't be worked out, so no picture is prepared.
    for (int i = 0; i < 3 && layout; ++i)
    {
        Proc::SafeFrame picture = Proc::AllocateFrame();
        AllocatePicture(*picture.get());
        for (int plane = 0; plane < 4 && picture->data[plane]; ++plane)
        {
            // The second plane of a palette format is a table of fixed size, not rows of pixels,
            // so line size times height would not describe it.
            if (plane == 1 && (layout->flags & AV_PIX_FMT_FLAG_PAL))
            {
                std::memset(picture->data[plane], 0, AVPALETTE_SIZE);
                continue;
            }
            // Planes 0 and 3 (luma and alpha) have full height, the chroma planes a reduced one:
            // 1080 rows give 540 in YUV420P. The shift rounds up, so an odd height keeps its last
            // chroma row.
            const int rows = plane == 0 || plane == 3 ? picture->height
                                                      : AV_CEIL_RSHIFT(picture->height, layout->log2_chroma_h);
            std::memset(picture->data[plane], 0, static_cast<std::size_t>(picture->linesize[plane]) * rows);
        }
        m_conversion->Recycle(std::move(picture));
    }
}

void VideoEncoder::Convert(const boost::intrusive_ptr<Proc::IDataVideo>& frame, Proc::SafeFrame& picture)
{
    const AVCodecContext& context = *Context();
    if (const AVFrame* ready = EncoderReadyFrame(*frame, context))
    {
        // av_frame_ref expects an empty target; a buffer still held by the picture would leak. The
        // pixels are then shared, not copied.
        av_frame_unref(picture.get());
        CheckEncode(av_frame_ref(picture.get(), ready), CodecId(), "Can't reference the frame");
        // A decoded picture keeps its type in the source; this encoder places its own key frames.
        picture->pict_type = AV_PICTURE_TYPE_NONE;
        return;
    }
    // A picture that already has a buffer is filled again without a new allocation.
    if (!picture->buf[0])
        AllocatePicture(*picture.get());
    CopyColourTags(context, *picture.get());
    const ImageRef source = ImageOf(*frame);
    const ImageRef destination = ImageOf(*picture.get());
    if (context.pix_fmt == AV_PIX_FMT_PAL8)
    {
        ConvertToPalette(source, destination);
        return;
    }
    // Full range goes straight to the scaler without trying the fast conversion. In limited range
    // the scaler steps in when the fast conversion returns false.
    if (context.color_range == AVCOL_RANGE_JPEG || !ConvertRgbToYuv420Fast(source, destination))
        m_scaler.Scale(source, destination);
}

// Palette pictures: the frame in BGRA of the encoder's size, then its own palette.
void VideoEncoder::ConvertToPalette(const ImageRef& source, const ImageRef& destination)
{
    // Allocated for the first palette picture and kept for later ones, which works because the
    // encoder's size does not change once it is open.
    if (!m_truecolour)
    {
        m_truecolour = Proc::AllocateFrame();
        m_truecolour->format = AV_PIX_FMT_BGRA;
        m_truecolour->width = destination.width;
        m_truecolour->height = destination.height;
        CheckEncode(av_frame_get_buffer(m_truecolour.get(), 0), CodecId(), "Can't allocate the picture to quantise");
    }
    const ImageRef truecolour = ImageOf(*m_truecolour.get());
    const ImageRef* bgra = &source;
    // A BGRA frame of the right size is quantised directly, which saves a pass through the scaler.
    if (source.format != AV_PIX_FMT_BGRA || source.width != destination.width || source.height != destination.height)
    {
        m_scaler.Scale(source, truecolour);
        bgra = &truecolour;
    }
    m_quantizer.Quantize(*bgra, destination);
}

void VideoEncoder::FeedEncoder()
{
    // The codec's first pictures take the pages the reserve held, a thread's share before each
    // (two before the first).
    if (m_reserve)
    {
        // The first call asks for two steps and later ones for one, so the total asked for is
        // always one step ahead of the calls: two, three, four. Once nothing is left the reserve
        // is dropped, and this block is skipped.
        m_reserve->ReleasePart(m_reserveStep * (m_reserveStepsTaken++ == 0 ? 2 : 1));
        if (m_reserve->Bytes() == 0)
            m_reserve.reset();
    }
    Proc::SafeFrame picture = m_conversion->Next();
    if (!picture || Terminated())
    {
        if (m_picturesLeftOut > 0)
            LOG(INFO) << __PRETTY_FUNCTION__ << ": " << m_picturesLeftOut
                      << " pictures left out of the frame grid (a slot taken or a picture ending before its middle)";
        // The flush also marks the encoder as flushed in the base class, so Read collects the
        // remaining packets and does not call this method again.
        Send(nullptr);
        return;
    }
    // The stamps are still in µs here. On a grid of 1/25 s, a first picture at 120000 lasting
    // 40000 gets slot 3, whose middle is at 140000; lasting 20000 it would end right there and be
    // left out.
    const std::optional<std::int64_t> pts = m_grid->Next(picture->pts, picture->pkt_duration);
    if (!pts)
    {
        ++m_picturesLeftOut;
        VLOG(30) << "A picture stamped " << picture->pts << " lasting " << picture->pkt_duration
                 << " us falls into a slot already taken or ends before its middle; left out (" << m_picturesLeftOut
                 << " so far)";
        m_conversion->Recycle(std::move(picture));
        // Nothing was sent, so Read finds no packet and calls again for the next picture.
        return;
    }
    // From here on pts is a slot number in the encoder's time base, no longer µs.
    picture->pts = *pts;
    Send(picture.get());
    // The encoder takes its own reference to the picture's data, so the buffer may still be in use
    // when the frame is handed back.
    m_conversion->Recycle(std::move(picture));
}

void VideoEncoder::OnTerminate()
{
    // The read-ahead object has to be told separately, as the loop in Read only checks for
    // termination between its steps.
    m_conversion->Stop();
}
}
