#pragma once

// The FFmpeg side of a decoding stream: an opened decoder fed with packets of a raw stream.

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/IDataPacket.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace Korvel::Core::Details
{
class DecoderCore
{
public:
    using PacketSource = std::function<boost::intrusive_ptr<Proc::IDataPacket>()>;

    // Opens `codec` for packets described by `format` (codec parameters and extradata from the
    // description; packet time stamps in µs) decoding on `threads` threads (0: as many as the
    // decoder likes). Failure throws CodecFactoryException (code 10).
    DecoderCore(const Conf::IFormatCodec& format, const AVCodec* codec, int threads);

    // Decodes the next frame into `frame` (time stamps in µs), pulling packets from `source`;
    // a null packet ends the input and drains the decoder. False once the decoder is drained.
    // Damaged packets are skipped with a warning; other decoder failures throw ProcException
    // (code 5).
    bool Next(const PacketSource& source, AVFrame* frame);
    // Drops the decoder's buffered state (after a seek of the input).
    void Flush();

    AVCodecContext* Context() const { return m_context.get(); }
    const std::string& CodecId() const { return m_codecId; }

private:
    const std::string m_codecId;
    Proc::SafeCodecContext m_context;
    bool m_drainSent = false;
    std::int64_t m_damagedPackets = 0;
};
}
