#include "PreviewDecoder.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/throw_exception.hpp>

namespace Korvel::ClientAPI::Details
{
namespace
{
// Packets read at most while looking for the frame; a bound for damaged files whose time stamps
// never reach the position.
constexpr int MAX_PACKETS = 20000;

[[noreturn]] void FailDecoding(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(Proc::ProcException(text) << Proc::TagTranscodingErrorCode(
                                                Proc::TRANSCODING_ERROR_DECODER_FAILURE)),
                           BOOST_CURRENT_LOCATION);
}

int FindVideoStream(AVFormatContext& context)
{
    const int best = av_find_best_stream(&context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (best >= 0 && !(context.streams[best]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return best;
    for (unsigned i = 0; i < context.nb_streams; ++i)
    {
        const AVStream* stream = context.streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return static_cast<int>(i);
    }
    return -1;
}

Proc::SafeCodecContext OpenDecoder(const AVStream& stream)
{
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder)
        FailDecoding("No decoder for the video stream");
    Proc::SafeCodecContext codec = Proc::AllocateCodecContext(decoder);
    if (avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0)
        FailDecoding("Can not configure the video decoder");
    codec->thread_count = 1;
    codec->pkt_timebase = stream.time_base;
    const int opened = avcodec_open2(codec.get(), decoder, nullptr);
    if (opened < 0)
        FailDecoding("Can not open the video decoder (" + Proc::GetErrorDescriptionFFMPEG(opened) + ")");
    return codec;
}

// Collects decoded frames, keeping the latest, until one reaches the target time.
class FrameCollector
{
public:
    FrameCollector(AVCodecContext& codec, AVRational timeBase, std::int64_t target)
        : m_codec(codec), m_timeBase(timeBase), m_target(target), m_latest(Proc::AllocateFrame()),
          m_scratch(Proc::AllocateFrame())
    {
    }

    // Sends a packet (null: drain) and takes the frames it gives; true once the target is reached.
    bool Feed(const AVPacket* packet)
    {
        // A damaged packet is skipped; the decoder carries on with the next one.
        if (avcodec_send_packet(&m_codec, packet) < 0 && packet)
            return false;
        while (avcodec_receive_frame(&m_codec, m_scratch.get()) >= 0)
        {
            av_frame_unref(m_latest.get());
            av_frame_move_ref(m_latest.get(), m_scratch.get());
            m_hasFrame = true;
            const std::int64_t stamp = m_latest->best_effort_timestamp;
            if (stamp == AV_NOPTS_VALUE || av_rescale_q(stamp, m_timeBase, AV_TIME_BASE_Q) >= m_target)
                m_reached = true;
        }
        return m_reached;
    }

    bool HasFrame() const { return m_hasFrame; }
    const AVFrame& Latest() const { return *m_latest.get(); }

private:
    AVCodecContext& m_codec;
    AVRational m_timeBase;
    std::int64_t m_target;
    Proc::SafeFrame m_latest;
    Proc::SafeFrame m_scratch;
    bool m_hasFrame = false;
    bool m_reached = false;
};

// Feeds the stream's packets until the collector reaches its target, then drains the decoder.
void DecodeUntilTarget(AVFormatContext& context, int index, FrameCollector& frames)
{
    Proc::SafePacket packet = Proc::AllocatePacket();
    bool reached = false;
    for (int read = 0; !reached && read < MAX_PACKETS; ++read)
    {
        const int result = av_read_frame(&context, packet.get());
        if (result < 0)
            break; // end of file or damaged data: use what was decoded
        if (packet->stream_index == index)
            reached = frames.Feed(packet.get());
        av_packet_unref(packet.get());
    }
    if (!reached)
        frames.Feed(nullptr);
}

boost::intrusive_ptr<Proc::DataVideoFF> ScaleFrame(const AVFrame& frame, const AVStream& stream,
                                                   const PreviewRequest& request)
{
    AVRational sar = frame.sample_aspect_ratio;
    if (sar.num <= 0 || sar.den <= 0)
        sar = stream.sample_aspect_ratio;
    return ScaleToRgba(frame.data, frame.linesize, static_cast<AVPixelFormat>(frame.format), frame.width,
                       frame.height, sar, request);
}
}

boost::intrusive_ptr<Proc::DataVideoFF> DecodePreview(AVFormatContext& context, const PreviewRequest& request,
                                                      std::int64_t duration)
{
    const int index = FindVideoStream(context);
    if (index < 0)
        return nullptr;
    AVStream& stream = *context.streams[index];
    Proc::SafeCodecContext codec = OpenDecoder(stream);

    const std::int64_t target = request.PositionFor(duration);
    const std::int64_t streamStart
        = stream.start_time != AV_NOPTS_VALUE ? av_rescale_q(stream.start_time, stream.time_base, AV_TIME_BASE_Q) : 0;
    if (target > 0)
    {
        // On failure decoding simply starts where the demuxer stands.
        const std::int64_t start = context.start_time != AV_NOPTS_VALUE ? context.start_time : 0;
        av_seek_frame(&context, index, av_rescale_q(target + start, AV_TIME_BASE_Q, stream.time_base),
                      AVSEEK_FLAG_BACKWARD);
    }

    FrameCollector frames(*codec.get(), stream.time_base, target + streamStart);
    DecodeUntilTarget(context, index, frames);
    if (!frames.HasFrame() && target > 0 && av_seek_frame(&context, -1, 0, AVSEEK_FLAG_BYTE) >= 0)
    {
        // A picture file is one frame: a seek into it may land inside the frame (a JPEG then
        // reads as damaged data). Its first frame, read from the file's start, is the preview.
        avcodec_flush_buffers(codec.get());
        FrameCollector first(*codec.get(), stream.time_base, streamStart);
        DecodeUntilTarget(context, index, first);
        if (first.HasFrame())
            return ScaleFrame(first.Latest(), stream, request);
    }
    if (!frames.HasFrame())
        FailDecoding("No video frame could be decoded");
    return ScaleFrame(frames.Latest(), stream, request);
}
}
