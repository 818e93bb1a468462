/*
 * Adapts one stream of a shared DemuxerQueue to the raw stream interface, with the codec
 * description fetched once at construction. Read() supplies the packets and ReadStream() goes
 * through it, so both share the position, the count and the termination flag. The changing state
 * is atomic, so position and termination can be used from other threads while one reads.
 */
#pragma once

#include <Korvel/Proc/DemuxerQueue.h>
#include <Korvel/Proc/IStreamRaw.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <cstdint>

namespace Korvel::Proc::Details
{
// One stream of a DemuxerQueue as a raw stream (see StreamReader).
class DemuxedStream final : public RefCounted<IStreamRaw>
{
public:
    DemuxedStream(boost::intrusive_ptr<DemuxerQueue> demuxer, unsigned index);

    boost::intrusive_ptr<IDataPacket> Read() override;
    MediaType GetMediaType() const override { return m_format->GetMediaType(); }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodec() const override { return m_format; }

    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override;
    std::int64_t GetDuration() const override;
    std::int64_t GetPosition() override { return m_position.load(); }
    boost::intrusive_ptr<IData> ReadStream() override { return Read(); }
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<IStream> stream) override;
    void DoSeek() override;
    bool GetSeekResult() override { return m_seekResult.load(); }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }
    Core::Property GetStatistic() const override;
    // Only sets a flag: the next Read() returns null, but a read already inside the queue still
    // delivers its packet.
    void Terminate() override { m_terminated = true; }
    bool IsTerminated() const override { return m_terminated.load(); }
    void ReleaseInternalData() override {}

private:
    // Has to stay declared before m_format, whose initialiser gets the format through this
    // pointer.
    const boost::intrusive_ptr<DemuxerQueue> m_demuxer;
    const unsigned m_index;
    const boost::intrusive_ptr<const Conf::IFormatCodec> m_format;
    std::atomic<bool> m_terminated{false};
    std::atomic<std::int64_t> m_position{0};
    std::atomic<std::int64_t> m_packets{0};
    std::atomic<std::int64_t> m_seekTarget{0};
    std::atomic<bool> m_seekResult{false};
};
}
