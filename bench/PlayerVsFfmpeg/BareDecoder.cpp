#include "BareDecoder.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

struct BareDecoder::Impl
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int stream = -1;
    AVRational timeBase{1, 1};

    ~Impl()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

BareDecoder::BareDecoder(const std::string& path) : m_impl(std::make_unique<Impl>())
{
    if (avformat_open_input(&m_impl->format, path.c_str(), nullptr, nullptr) < 0
        || avformat_find_stream_info(m_impl->format, nullptr) < 0)
        return;
    const AVCodec* decoder = nullptr;
    m_impl->stream = av_find_best_stream(m_impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m_impl->stream < 0 || !decoder)
        return;
    const AVStream* stream = m_impl->format->streams[m_impl->stream];
    m_impl->timeBase = stream->time_base;
    m_impl->codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(m_impl->codec, stream->codecpar);
    m_impl->codec->thread_count = 0; // as many as the machine has
    if (avcodec_open2(m_impl->codec, decoder, nullptr) < 0)
        avcodec_free_context(&m_impl->codec);
}

BareDecoder::~BareDecoder() = default;

bool BareDecoder::IsOpen() const
{
    return m_impl->codec != nullptr;
}

std::int64_t BareDecoder::SeekAndDecode(std::int64_t time)
{
    const std::int64_t target = av_rescale_q(time, AVRational{1, 1000000}, m_impl->timeBase);
    if (av_seek_frame(m_impl->format, m_impl->stream, target, AVSEEK_FLAG_BACKWARD) < 0)
        return -1;
    avcodec_flush_buffers(m_impl->codec);
    bool draining = false;
    for (;;)
    {
        while (avcodec_receive_frame(m_impl->codec, m_impl->frame) == 0)
        {
            const std::int64_t pts = m_impl->frame->best_effort_timestamp;
            const std::int64_t end = pts + (m_impl->frame->pkt_duration > 0 ? m_impl->frame->pkt_duration : 1);
            av_frame_unref(m_impl->frame);
            if (end > target || draining)
                return av_rescale_q(pts, m_impl->timeBase, AVRational{1, 1000000});
        }
        if (draining)
            return -1;
        if (av_read_frame(m_impl->format, m_impl->packet) < 0)
        {
            avcodec_send_packet(m_impl->codec, nullptr);
            draining = true;
            continue;
        }
        if (m_impl->packet->stream_index == m_impl->stream)
            avcodec_send_packet(m_impl->codec, m_impl->packet);
        av_packet_unref(m_impl->packet);
    }
}
