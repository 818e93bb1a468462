#pragma once

#include "DecoderStream.h"

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/IStreamVideo.h>

namespace Korvel::Core::Details
{
// Video frames decoded from a raw stream. Frames keep the decoder's pixel format when the
// framework knows it (YUV420P for H.264 ...), else they are converted to BGRA. Time stamps and
// durations are µs; a frame without a duration lasts one frame of the stream's frame rate.
class VideoDecoder final : public DecoderStream<Proc::IStreamVideo>
{
public:
    // `threads`: decoding threads, 0 for as many as the decoder likes.
    VideoDecoder(boost::intrusive_ptr<Proc::IStreamRaw> input, const AVCodec* codec, int threads);

    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override { return m_output; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_output; }

private:
    boost::intrusive_ptr<Proc::DataVideoFF> ToBGRA(const AVFrame& frame);

    boost::intrusive_ptr<Conf::IFormatCodecVideo> m_output;
    std::int64_t m_frameDuration = 0;
    Proc::SafeSwsContext m_scaler;
};
}
