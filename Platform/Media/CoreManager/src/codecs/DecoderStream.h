#pragma once

// What the video and audio decoding streams share: the decoder, pulling packets from the raw input,
// and seeking (the request goes to the input; after it moved, the decoder is flushed and the frames
// that end before the target are dropped).

#include "DecoderCore.h"
#include "streams/ForwardingStream.h"

#include <Korvel/Proc/IData.h>
#include <Korvel/Proc/IStreamRaw.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/intrusive_ptr.hpp>

#include <algorithm>
#include <cstdint>

namespace Korvel::Core::Details
{
template <class Interface>
class DecoderStream : public ForwardingStream<Interface>
{
public:
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<Proc::IStream> stream) override
    {
        m_requestedTarget = time;
        return this->m_input->RequestSeek(time, stream);
    }

protected:
    DecoderStream(boost::intrusive_ptr<Proc::IStreamRaw> input, const AVCodec* codec, int threads)
        : ForwardingStream<Interface>(input), m_raw(input), m_core(*input->GetFormatCodec(), codec, threads),
          m_frame(Proc::AllocateFrame())
    {
    }

    void OnSeek() override
    {
        if (!this->m_input->GetSeekResult())
            return;
        m_core.Flush();
        m_dropBefore = m_requestedTarget;
        m_nextTimeStamp = Proc::NO_TIME_STAMP;
    }

    // The next decoded frame (owned by this stream until the next call); null at the end or after
    // Terminate().
    AVFrame* NextFrame()
    {
        av_frame_unref(m_frame.get());
        if (this->Terminated())
            return nullptr;
        const auto source = [this]() -> boost::intrusive_ptr<Proc::IDataPacket> {
            return this->Terminated() ? nullptr : m_raw->Read();
        };
        return m_core.Next(source, m_frame.get()) ? m_frame.get() : nullptr;
    }

    // The frame's time stamp in µs: the decoder's best estimate, else the end of the previous frame.
    std::int64_t TimeStampOf(const AVFrame& frame) const
    {
        return frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : m_nextTimeStamp;
    }

    // True when a frame spanning [timeStamp, timeStamp + duration) ends before the pending seek
    // target; the first frame that does not ends the dropping. Also advances the expected time
    // stamp of the next frame.
    bool DropBeforeSeekTarget(std::int64_t timeStamp, std::int64_t duration)
    {
        if (timeStamp != Proc::NO_TIME_STAMP)
            m_nextTimeStamp = timeStamp + std::max<std::int64_t>(duration, 0);
        if (m_dropBefore == Proc::NO_TIME_STAMP)
            return false;
        if (timeStamp != Proc::NO_TIME_STAMP && timeStamp + std::max<std::int64_t>(duration, 1) <= m_dropBefore)
            return true;
        m_dropBefore = Proc::NO_TIME_STAMP;
        return false;
    }

    DecoderCore& Decoder() { return m_core; }

private:
    const boost::intrusive_ptr<Proc::IStreamRaw> m_raw;
    DecoderCore m_core;
    Proc::SafeFrame m_frame;
    std::int64_t m_requestedTarget = 0;
    std::int64_t m_dropBefore = Proc::NO_TIME_STAMP;
    std::int64_t m_nextTimeStamp = Proc::NO_TIME_STAMP;
};
}
