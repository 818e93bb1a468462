#pragma once

#include <Korvel/Proc/IDataPacket.h>
#include <Korvel/Proc/IParser.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Korvel::Proc
{
// Splits the packets of one demuxer into per-stream queues, so that each stream of the input can
// be read on its own. Reading a stream whose queue is empty reads the input on the caller's thread
// until a packet of that stream comes (or the input ends), queueing the packets of the other
// active streams on the way; packets of inactive streams are dropped. Every operation is
// thread-safe. Parser errors reach the reader whose read met them.
class DemuxerQueue final : public RefCounted<IRefCountable>
{
public:
    static boost::intrusive_ptr<DemuxerQueue> Create(boost::intrusive_ptr<IParser> parser);

    boost::intrusive_ptr<IParser> GetParser() const;
    unsigned GetStreamCount() const;

    // Streams start inactive. Deactivating a stream drops its queue.
    // std::out_of_range for an index not below GetStreamCount().
    void SetStreamActive(unsigned index, bool active);

    // The next packet of stream `index` (time stamps in µs); null at the end of the input.
    // std::out_of_range for an index not below GetStreamCount().
    boost::intrusive_ptr<IDataPacket> ReadPacket(unsigned index);

    // Moves the input to the key frame at or before `time` (µs) and empties every queue; false
    // when the input cannot seek (the queues and position are then unchanged). Streams of one
    // input seek together: a seek to the same time with no packet read since the last seek does
    // nothing and repeats its result, so each stream of the input may ask for it.
    bool Seek(std::int64_t time);

    ~DemuxerQueue() override;

private:
    struct Impl;
    explicit DemuxerQueue(boost::intrusive_ptr<IParser> parser);

    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
