/*
 * Splits the single packet sequence of a parser into one sequence per stream. A read takes the
 * stream's parked packets first, then pulls from the parser and parks what belongs to other active
 * streams. A seek empties the parked packets, as they come from the old position. One mutex covers
 * parser and queues, so a slow parser read also holds up readers of other streams.
 */
#include <Korvel/Proc/DemuxerQueue.h>

#include <Korvel/Proc/IData.h>

#include <glog/logging.h>

#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvel::Proc
{
namespace
{
// A queue this long means its stream is not read while others are; worth a note in the log.
constexpr std::size_t LONG_QUEUE = 2000;

struct StreamQueue
{
    bool active = false;
    bool warned = false;
    std::deque<boost::intrusive_ptr<IDataPacket>> packets;
};
}

struct DemuxerQueue::Impl
{
    // The queues are sized from parser, which therefore has to be declared before them; the stream
    // count is fixed from then on.
    explicit Impl(boost::intrusive_ptr<IParser> source) : parser(std::move(source)), queues(parser->GetStreamCount())
    {
    }

    StreamQueue& Queue(unsigned index)
    {
        if (index >= queues.size())
            throw std::out_of_range("No stream " + std::to_string(index) + " in the demuxer");
        return queues[index];
    }

    // Called with the mutex held and a checked index. Packets of inactive streams are dropped, so
    // a stream nobody reads does not pile up.
    void Enqueue(unsigned index, boost::intrusive_ptr<IDataPacket> packet)
    {
        StreamQueue& queue = queues[index];
        if (!queue.active)
            return;
        queue.packets.push_back(std::move(packet));
        if (queue.packets.size() > LONG_QUEUE && !queue.warned)
        {
            queue.warned = true;
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << "stream " << index << " holds " << queue.packets.size()
                         << " unread packets";
        }
    }

    mutable std::mutex mutex;
    const boost::intrusive_ptr<IParser> parser;
    std::vector<StreamQueue> queues;
    bool ended = false;
    // The last seek while nothing has been read since.
    std::optional<std::int64_t> seekTime;
    bool seekResult = false;
};

boost::intrusive_ptr<DemuxerQueue> DemuxerQueue::Create(boost::intrusive_ptr<IParser> parser)
{
    if (!parser)
        throw std::invalid_argument("DemuxerQueue needs a parser");
    return new DemuxerQueue(std::move(parser));
}

DemuxerQueue::DemuxerQueue(boost::intrusive_ptr<IParser> parser) : m_impl(new Impl(std::move(parser))) {}

DemuxerQueue::~DemuxerQueue() = default;

boost::intrusive_ptr<IParser> DemuxerQueue::GetParser() const
{
    return m_impl->parser;
}

unsigned DemuxerQueue::GetStreamCount() const
{
    return static_cast<unsigned>(m_impl->queues.size());
}

void DemuxerQueue::SetStreamActive(unsigned index, bool active)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    StreamQueue& queue = m_impl->Queue(index);
    queue.active = active;
    if (!active)
        queue.packets.clear();
}

boost::intrusive_ptr<IDataPacket> DemuxerQueue::ReadPacket(unsigned index)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    StreamQueue& queue = m_impl->Queue(index);
    if (!queue.packets.empty())
    {
        auto packet = std::move(queue.packets.front());
        queue.packets.pop_front();
        return packet;
    }
    while (!m_impl->ended)
    {
        // The parser moves on now, so a later seek to the same time has to be a real one.
        m_impl->seekTime.reset();
        auto packet = m_impl->parser->ReadPacket();
        if (!packet)
        {
            m_impl->ended = true;
            break;
        }
        const int stream = packet->GetStreamIndex();
        // A packet with an index outside the known streams is skipped, not treated as an error.
        if (stream < 0 || static_cast<std::size_t>(stream) >= m_impl->queues.size())
            continue;
        // The stream's own queue is empty here, so returning the packet directly keeps file order.
        // With both streams active and packets of streams 0, 1, 0 in the file, reading stream 1
        // parks the first packet, and reading stream 0 then returns it without the parser.
        if (static_cast<unsigned>(stream) == index)
            return packet;
        m_impl->Enqueue(static_cast<unsigned>(stream), std::move(packet));
    }
    return nullptr;
}

bool DemuxerQueue::Seek(std::int64_t time)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Another stream has already moved the parser here and nothing was read from it since, so a
    // second seek is spared.
    if (m_impl->seekTime && *m_impl->seekTime == time)
        return m_impl->seekResult;
    // On failure the parked packets and the end flag stay as they were.
    if (!m_impl->parser->Seek(time))
        return false;
    for (StreamQueue& queue : m_impl->queues)
        queue.packets.clear();
    m_impl->ended = false;
    m_impl->seekTime = time;
    m_impl->seekResult = true;
    return true;
}
}
