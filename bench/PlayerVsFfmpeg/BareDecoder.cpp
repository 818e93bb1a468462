/*
 * Seeks to a key frame at or before the wanted time, then decodes forward until a frame ends after
 * it. The demuxer, codec, packet and frame live in the BareStream base and keep their position
 * between calls. The constructor reports no failure, so IsOpen must be true before SeekAndDecode
 * is called.
 */
#include "BareDecoder.h"

#include "BareStream.h"

struct BareDecoder::Impl : BareStream
{};

BareDecoder::BareDecoder(const std::string& path) : m_impl(std::make_unique<Impl>())
{
    m_impl->Open(path);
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
    // Drops frames left from the old position and ends a previous call's draining, after which the
    // codec would take no more packets.
    avcodec_flush_buffers(m_impl->codec);
    bool draining = false;
    for (;;)
    {
        while (avcodec_receive_frame(m_impl->codec, m_impl->frame) == 0)
        {
            const std::int64_t pts = m_impl->frame->best_effort_timestamp;
            // With a stamp of 100 and a duration of 40, target 139 gets this frame and 140 the
            // next. An unknown duration counts as one tick.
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
