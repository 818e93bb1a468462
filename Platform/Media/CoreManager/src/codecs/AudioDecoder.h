#pragma once

#include "DecoderStream.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Proc/IStreamAudio.h>

namespace Korvel::Core::Details
{
// Audio decoded from a raw stream, in the decoder's sample format (FLTP for AAC ...), time stamps
// in µs; the duration follows from the sample count.
class AudioDecoder final : public DecoderStream<Proc::IStreamAudio>
{
public:
    // `threads`: decoding threads, 0 for as many as the decoder likes.
    AudioDecoder(boost::intrusive_ptr<Proc::IStreamRaw> input, const AVCodec* codec, int threads);

    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override { return m_output; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_output; }

private:
    boost::intrusive_ptr<Conf::IFormatCodecAudio> m_output;
};
}
