#pragma once

// What every FFmpeg encoder of the core shares: the pull loop (receive a packet, else feed the
// encoder), packet time stamps in µs, the output description and opening the codec.

#include "EncoderStream.h"

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/IEncoder.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

namespace Korvel::Core::Details
{
class EncoderBase : public EncoderStream
{
public:
    // The next packet (time stamps and duration in µs, decoding time strictly increasing); null at
    // the end, after the encoder was flushed, or after Terminate().
    boost::intrusive_ptr<Proc::IDataPacket> Read() override;

protected:
    EncoderBase(boost::intrusive_ptr<Proc::IStream> input, MediaType type, std::string codecId,
                Core::Property settings);

    // Opens `context` with `codec` and `options` (options FFmpeg does not know fail the creation),
    // and puts the encoder's global header (extradata) into `output`'s private data.
    void Open(Proc::SafeCodecContext context, const AVCodec* codec, Proc::SafeDictionary options,
              boost::intrusive_ptr<Conf::IFormatCodec> output);

    // Pulls input and sends one frame, or the flush (Send(nullptr)) once the input has ended.
    virtual void FeedEncoder() = 0;
    void Send(AVFrame* frame);

    AVCodecContext* Context() const { return m_context.get(); }

private:
    boost::intrusive_ptr<Proc::IDataPacket> Receive();

    Proc::SafeCodecContext m_context;
    bool m_flushed = false;
    bool m_finished = false;
    std::int64_t m_lastDts = Proc::NO_TIME_STAMP;
};
}
