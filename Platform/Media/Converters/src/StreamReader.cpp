/*
 * Hands out the streams of a demuxer queue, creating each on its first request and keeping it for
 * later ones. Creation activates the stream in the queue, so wanted streams should be requested
 * before the first packet is read. The streams hold the queue themselves and stay usable after the
 * reader is gone.
 */
#include <Korvel/Proc/StreamReader.h>

#include "DemuxedStream.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvel::Proc
{
namespace
{
class DemuxedStreamReader final : public RefCounted<IStreamReader>
{
public:
    explicit DemuxedStreamReader(boost::intrusive_ptr<DemuxerQueue> demuxer)
        : m_demuxer(std::move(demuxer)), m_streams(m_demuxer->GetStreamCount())
    {
    }

    unsigned GetStreamCount() const override { return static_cast<unsigned>(m_streams.size()); }

    boost::intrusive_ptr<IStreamRaw> GetStream(unsigned index) override
    {
        if (index >= m_streams.size())
            throw std::out_of_range("No stream " + std::to_string(index) + " in the input");
        // Without the lock, two callers could each create a stream for one index and split its
        // packets between them.
        std::lock_guard<std::mutex> lock(m_mutex);
        // If the constructor throws, the slot stays null and the next call tries again.
        if (!m_streams[index])
            m_streams[index] = new Details::DemuxedStream(m_demuxer, index);
        return m_streams[index];
    }

    boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() const override
    {
        return m_demuxer->GetParser()->GetFormatFile();
    }

private:
    const boost::intrusive_ptr<DemuxerQueue> m_demuxer;
    std::mutex m_mutex;
    std::vector<boost::intrusive_ptr<IStreamRaw>> m_streams;
};
}

boost::intrusive_ptr<IStreamReader> StreamReader::Create(boost::intrusive_ptr<DemuxerQueue> demuxer)
{
    if (!demuxer)
        throw std::invalid_argument("StreamReader needs a demuxer queue");
    return new DemuxedStreamReader(std::move(demuxer));
}
}
