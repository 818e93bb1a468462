/*
 * Runs FFmpeg's send and receive calls as a pull loop: the decoder is asked for a frame first, and
 * a packet is taken from the source when it has none ready. The end of the input is passed on as a
 * null packet and remembered, so that the frames still buffered come out before the stream reports
 * its end. Flushing clears that mark, and decoding can go on after a seek.
 */
#include "DecoderCore.h"

#include "CodecErrors.h"

#include <Korvel/Proc/FFCodecParameters.h>

#include <glog/logging.h>

namespace Korvel::Core::Details
{
DecoderCore::DecoderCore(const Conf::IFormatCodec& format, const AVCodec* codec, int threads)
    : m_codecId(format.GetCodecId())
{
    Proc::SafeCodecParameters parameters;
    Proc::FormatCodecToCodecParameters(format, parameters.get());
    Proc::SafeCodecContext context = Proc::AllocateCodecContext(codec);
    CheckOpen(avcodec_parameters_to_context(context.get(), parameters.get()), m_codecId,
              std::string("Can't configure the decoder ") + codec->name);
    context->pkt_timebase = AV_TIME_BASE_Q;
    context->thread_count = threads;
    CheckOpen(avcodec_open2(context.get(), codec, nullptr), m_codecId,
              std::string("Can't open the decoder ") + codec->name);
    // Stored last, once both FFmpeg calls have succeeded.
    m_context = std::move(context);
}

bool DecoderCore::Next(const PacketSource& source, AVFrame* frame)
{
    for (;;)
    {
        const int received = avcodec_receive_frame(m_context.get(), frame);
        if (received >= 0)
            return true;
        if (received == AVERROR_EOF)
            return false;
        if (received != AVERROR(EAGAIN))
            CheckDecode(received, m_codecId, "Can't receive a frame from the decoder");
        // After the null packet no other may follow until a flush, so a decoder still asking for
        // input counts as drained.
        if (m_drainSent)
            return false;

        const boost::intrusive_ptr<Proc::IDataPacket> packet = source();
        if (!packet)
        {
            m_drainSent = true;
            CheckDecode(avcodec_send_packet(m_context.get(), nullptr), m_codecId, "Can't drain the decoder");
            continue;
        }
        const int sent = avcodec_send_packet(m_context.get(), packet->GetAVPacket());
        if (sent < 0 && sent != AVERROR(EAGAIN))
        {
            // A refused packet costs only itself; the loop goes on with the next one.
            ++m_damagedPackets;
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << m_codecId << " packet at " << packet->GetTimeStamp()
                         << " us skipped (" << Proc::GetErrorDescriptionFFMPEG(sent) << ")";
        }
    }
}

void DecoderCore::Flush()
{
    avcodec_flush_buffers(m_context.get());
    m_drainSent = false;
}
}
