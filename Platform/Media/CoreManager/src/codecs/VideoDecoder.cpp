/*
 * Turns decoded FFmpeg frames into the framework's video frames. Each read pulls frames from the
 * shared decoder stream, drops those that end before a seek target, and returns the first one
 * left. A pixel format the framework knows is wrapped as it is; another is converted to BGRA, with
 * the scaler kept from frame to frame.
 */
#include "VideoDecoder.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

namespace Korvel::Core::Details
{
namespace
{
const std::string RAW_VIDEO_CODEC_ID = "rawvideo";

boost::intrusive_ptr<Conf::IFormatCodecVideo> OutputDescription(const Conf::IFormatCodec& input)
{
    // The input's description is cloned, so size and frame rate carry over; a description that is
    // not a video one gives way to a new one.
    const auto* video = dynamic_cast<const Conf::IFormatCodecVideo*>(&input);
    auto output = video ? video->Clone() : Conf::IFormatCodecVideo::Create();
    output->SetCodecId(RAW_VIDEO_CODEC_ID);
    // The private data belongs to the compressed format and means nothing for raw pictures.
    output->SetPrivateData({});
    return output;
}
}

VideoDecoder::VideoDecoder(boost::intrusive_ptr<Proc::IStreamRaw> input, const AVCodec* codec, int threads)
    : DecoderStream<Proc::IStreamVideo>(input, codec, threads),
      m_output(OutputDescription(*input->GetFormatCodec()))
{
    const PixFmt native = Proc::TryFromAVPixelFormat(Decoder().Context()->pix_fmt);
    // The fallback matches Read, which converts frames of an unknown format to BGRA.
    m_output->SetPixelFormat(native != PIX_FMT_NONE ? native : PIX_FMT_BGRA);
    const boost::rational<long long> rate = m_output->GetFrameRate();
    // At 30000/1001 frames a second this gives 33366 µs, rounded down. Without a rate the duration
    // stays 0.
    if (rate.numerator() > 0)
        m_frameDuration = 1000000LL * rate.denominator() / rate.numerator();
}

boost::intrusive_ptr<Proc::IDataVideo> VideoDecoder::Read()
{
    while (AVFrame* frame = NextFrame())
    {
        const std::int64_t timeStamp = TimeStampOf(*frame);
        const std::int64_t duration = frame->pkt_duration > 0 ? frame->pkt_duration : m_frameDuration;
        // Called for each frame, even with no seek pending, because it also advances the time
        // expected for a next frame without a stamp.
        if (DropBeforeSeekTarget(timeStamp, duration))
            continue;
        SetPosition(timeStamp == Proc::NO_TIME_STAMP ? 0 : timeStamp);
        if (Proc::TryFromAVPixelFormat(static_cast<AVPixelFormat>(frame->format)) != PIX_FMT_NONE)
            return Proc::DataVideoFF::Wrap(*frame, timeStamp, duration);
        auto converted = ToBGRA(*frame);
        converted->SetTimeStamp(timeStamp);
        converted->SetDuration(duration);
        return converted;
    }
    return nullptr;
}

boost::intrusive_ptr<Proc::DataVideoFF> VideoDecoder::ToBGRA(const AVFrame& frame)
{
    const AVRational aspect = frame.sample_aspect_ratio.num > 0 ? frame.sample_aspect_ratio : AVRational{1, 1};
    auto result = Proc::DataVideoFF::Create(PIX_FMT_BGRA, {static_cast<std::uint32_t>(frame.width),
                                                           static_cast<std::uint32_t>(frame.height),
                                                           static_cast<std::uint32_t>(aspect.num),
                                                           static_cast<std::uint32_t>(aspect.den)});
    // sws_getCachedContext either returns the context it is given or frees it and makes another.
    // The holder must let go of it first, or it would be freed twice.
    SwsContext* scaler = sws_getCachedContext(m_scaler.release(), frame.width, frame.height,
                                    static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                    AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    m_scaler.reset(scaler);
    if (!scaler)
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("Can't convert decoded frames to BGRA")
                                                << Proc::TagTranscodingErrorCode(Proc::TRANSCODING_ERROR_DECODER_FAILURE)
                                                << Proc::TagCodecID(Decoder().CodecId())),
                               BOOST_CURRENT_LOCATION);
    AVFrame* target = result->GetAVFrame();
    sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, target->data, target->linesize);
    return result;
}
}
