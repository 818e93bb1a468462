#pragma once

// What every encoder of the core shares as a stream: it is its own packet stream, of one media
// type, described by the output description; it does not seek; its settings are the description
// it was made from; its statistics count the frames in and the packets out.

#include "streams/ForwardingStream.h"

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Proc/IEncoder.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

namespace Korvel::Core::Details
{
class EncoderStream : public ForwardingStream<Proc::IEncoder>
{
public:
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    MediaType GetMediaType() const override { return m_type; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodec() const override { return m_output; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_output; }
    boost::intrusive_ptr<Proc::IStreamRaw> GetOutputStream() override { return this; }
    // Encoders do not seek.
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    Core::Property GetSettings() const override { return m_settings; }
    Core::Property GetStatistic() const override;

protected:
    EncoderStream(boost::intrusive_ptr<Proc::IStream> input, MediaType type, std::string codecId,
                  Core::Property settings);

    void SetOutput(boost::intrusive_ptr<Conf::IFormatCodec> output) { m_output = std::move(output); }
    const std::string& CodecId() const { return m_codecId; }
    void CountFrame() { ++m_frames; }
    void CountPacket() { ++m_packets; }

private:
    const MediaType m_type;
    const std::string m_codecId;
    const Core::Property m_settings;
    boost::intrusive_ptr<Conf::IFormatCodec> m_output;
    std::int64_t m_frames = 0;
    std::int64_t m_packets = 0;
};
}
