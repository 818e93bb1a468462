#pragma once

#include "Capture/Exception.h"
#include "Capture/ThreadSafeQueue.h"

#include "Korvel/Proc/IStreamRaw.h"
#include "Korvel/RefCount.h"

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

namespace Korvel::Rv
{
// Read-ahead of an encoder's packets: a thread of its own, started by the first Read, reads the
// source into a bounded queue so that encoding runs ahead of and in parallel with muxing.
//
// Encoded packets are never dropped: when the queue is full the reading thread waits for the
// consumer, at most for the stall limit. A wait that runs out is a stall: it is logged, the
// source is terminated and the consumer's next Read throws ReadAheadStallException.
// A failing source read is stored the same way and rethrown by the next Read, also when no packet
// was left to take; without a failure Read returns null once the source ended and the queue is
// empty.
class CachingRawStream : public virtual Korvel::Proc::IStreamRaw
{
public:
    // The consumer took no packet from a full read-ahead queue within the stall limit.
    class ReadAheadStallException : public virtual Korvel::Rv::Exception
    {
    public:
        using Korvel::Rv::Exception::Exception;
    };

    static constexpr std::chrono::milliseconds kDefaultStallLimit{10000};

    // std::invalid_argument "sourceStream is NULL." for a null source.
    CachingRawStream(const boost::intrusive_ptr<Korvel::Proc::IStreamRaw>& sourceStream, int maxQueueSize,
                     std::chrono::milliseconds stallLimit = kDefaultStallLimit);
    ~CachingRawStream() override;

    long AddRef() const override { return m_refCount.AddRef(); }
    long GetRefCount() const override { return m_refCount.GetRefCount(); }
    long Release() const override;

    void Initialize(const Korvel::Core::Property& settings) override;
    Korvel::Core::Property GetSettings() const override;
    std::int64_t GetDuration() const override;
    // Time stamp plus duration of the last packet handed out; the source's position before that.
    std::int64_t GetPosition() override;
    boost::intrusive_ptr<Korvel::Proc::IData> ReadStream() override;
    bool RequestSeek(std::int64_t time, boost::intrusive_ptr<Korvel::Proc::IStream> stream) override;
    void DoSeek() override;
    bool GetSeekResult() override;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override;
    Korvel::Core::Property GetStatistic() const override;
    // Terminates the source and asks the reading thread to stop.
    void Terminate() override;
    // True once the reading thread has ended.
    bool IsTerminated() const override;
    // Releases the queue (waking a waiting Read) and the source's data.
    void ReleaseInternalData() override;

    // The next packet, or null at the end. One consumer thread only.
    boost::intrusive_ptr<Korvel::Proc::IDataPacket> Read() override;
    Korvel::MediaType GetMediaType() const override;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodec() const override;

    // Stops the reading thread, if it was started, and waits for it.
    void StopThread();

private:
    void ReadingLoop();
    void StoreException(std::exception_ptr exception);
    void RethrowStoredException();

    mutable Korvel::RefCountImpl m_refCount;
    Korvel::Util::ThreadSafeQueue<boost::intrusive_ptr<Korvel::Proc::IDataPacket>> m_queue;
    boost::intrusive_ptr<Korvel::Proc::IDataPacket> m_lastPacket;
    std::thread m_thread;
    std::mutex m_exceptionMutex;
    std::exception_ptr m_exception;
    boost::intrusive_ptr<Korvel::Proc::IStreamRaw> m_source;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::chrono::milliseconds m_stallLimit;
};
}
