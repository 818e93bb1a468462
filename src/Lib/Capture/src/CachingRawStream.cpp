/*
 * Reads ahead from a source stream on a background thread and hands the packets to the consumer
 * through a bounded queue. The first Read starts the thread; ReadingLoop fills the queue until it
 * is told to stop, the source ends or fails, or the queue stays full for longer than the stall
 * limit. A failure on the thread is stored and rethrown to the consumer by Read. Most other calls
 * go directly to the source.
 */
#include "Capture/CachingRawStream.h"

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Korvel::Rv
{
CachingRawStream::CachingRawStream(const boost::intrusive_ptr<Korvel::Proc::IStreamRaw>& sourceStream,
                                   int maxQueueSize, std::chrono::milliseconds stallLimit)
    : m_queue(maxQueueSize)
    , m_source(sourceStream)
    , m_stallLimit(stallLimit)
{
    if (!m_source)
        boost::throw_exception(Korvel::AddStack(std::invalid_argument("sourceStream is NULL.")), BOOST_CURRENT_LOCATION);
}

CachingRawStream::~CachingRawStream()
{
    if (m_thread.joinable())
    {
        // Set before the queue is released, so that the woken loop finds the flag and ends. The
        // join still waits for a source read in progress.
        m_stop.exchange(true);
        // A reading thread that waits for room in the queue must not wait out the stall limit.
        m_queue.Release();
        try
        {
            m_thread.join();
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information(true);
            // If the join failed, the thread might still use this object, so its members must not
            // be destroyed.
            std::abort();
        }
    }
}

long CachingRawStream::Release() const
{
    // Kept in a local because no member may be touched after the delete.
    const long count = m_refCount.Release();
    if (count == 0)
        delete this;
    return count;
}

void CachingRawStream::Initialize(const Korvel::Core::Property&)
{
}

Korvel::Core::Property CachingRawStream::GetSettings() const
{
    return m_source->GetSettings();
}

std::int64_t CachingRawStream::GetDuration() const
{
    return m_source->GetDuration();
}

std::int64_t CachingRawStream::GetPosition()
{
    // The end of the packet last taken by the consumer; the source itself is ahead by what is
    // queued. A packet at 40000 lasting 20000 gives 60000.
    if (m_lastPacket)
        return m_lastPacket->GetTimeStamp() + m_lastPacket->GetDuration();
    return m_source->GetPosition();
}

boost::intrusive_ptr<Korvel::Proc::IData> CachingRawStream::ReadStream()
{
    return Read();
}

bool CachingRawStream::RequestSeek(std::int64_t time, boost::intrusive_ptr<Korvel::Proc::IStream> stream)
{
    return m_source->RequestSeek(time, std::move(stream));
}

void CachingRawStream::DoSeek()
{
    m_source->DoSeek();
}

bool CachingRawStream::GetSeekResult()
{
    return true;
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> CachingRawStream::GetFormatCodecBase() const
{
    return m_source->GetFormatCodecBase();
}

Korvel::Core::Property CachingRawStream::GetStatistic() const
{
    return m_source->GetStatistic();
}

void CachingRawStream::Terminate()
{
    // Does not join, since the reading thread calls this itself. IsTerminated turns true later,
    // when the loop has ended.
    m_source->Terminate();
    m_stop.exchange(true);
}

bool CachingRawStream::IsTerminated() const
{
    return m_finished.load();
}

void CachingRawStream::ReleaseInternalData()
{
    m_queue.Release();
    m_source->ReleaseInternalData();
}

boost::intrusive_ptr<Korvel::Proc::IDataPacket> CachingRawStream::Read()
{
    // Tested before the thread, so none is started again after StopThread has joined it. Packets
    // left in the queue are still taken out below.
    if (m_finished.load())
    {
        if (m_queue.Size() == 0)
        {
            // A failure before any packet was queued is reported, not taken for the end.
            RethrowStoredException();
            return nullptr;
        }
    }
    else if (!m_thread.joinable())
    {
        m_thread = std::thread([this] { ReadingLoop(); });
    }

    boost::intrusive_ptr<Korvel::Proc::IDataPacket> packet;
    try
    {
        m_queue.WaitAndPop(packet);
    }
    catch (...)
    {
        // A wait that throws is reported as the stored failure if there is one, and otherwise as
        // the end of the stream.
        RethrowStoredException();
        return nullptr;
    }
    m_lastPacket = packet;
    // A stored failure takes precedence over the packet just popped, which is then not returned.
    RethrowStoredException();
    return packet;
}

void CachingRawStream::RethrowStoredException()
{
    std::exception_ptr stored;
    {
        std::lock_guard<std::mutex> lock(m_exceptionMutex);
        // Copied under the lock and thrown outside it. The stored failure is not cleared, so later
        // reads report it again.
        stored = m_exception;
    }
    if (stored)
        std::rethrow_exception(stored);
}

Korvel::MediaType CachingRawStream::GetMediaType() const
{
    return m_source->GetMediaType();
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> CachingRawStream::GetFormatCodec() const
{
    return m_source->GetFormatCodec();
}

void CachingRawStream::StopThread()
{
    if (!m_thread.joinable())
        return;
    // As in the destructor, the flag comes before the release. Must not be called from the reading
    // thread, which cannot join itself.
    m_stop.exchange(true);
    m_queue.Release();
    m_thread.join();
}

void CachingRawStream::StoreException(std::exception_ptr exception)
{
    std::lock_guard<std::mutex> lock(m_exceptionMutex);
    m_exception = std::move(exception);
}

void CachingRawStream::ReadingLoop()
{
    using PushResult = Korvel::Util::ThreadSafeQueue<boost::intrusive_ptr<Korvel::Proc::IDataPacket>>::PushResult;

    while (!m_stop.load())
    {
        boost::intrusive_ptr<Korvel::Proc::IDataPacket> packet;
        try
        {
            packet = m_source->Read();
        }
        catch (...)
        {
            Terminate();
            std::exception_ptr exception = std::current_exception();
            // Stored before it is logged, so a reader that saw the line also sees the failure.
            StoreException(exception);
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Background reading thread: "
                       << (exception ? boost::current_exception_diagnostic_information(true) : std::string("<empty>"));
        }

        // Reached at the end of the source and also after a failed read, which leaves the packet
        // null. Terminate has set the stop flag, so continue leaves the loop.
        if (!packet)
        {
            Terminate();
            continue;
        }

        // Only a timeout counts as a failure. After any other result the loop condition decides,
        // so a queue released by the destructor ends the loop without an error.
        if (m_queue.PushWithin(packet, m_stallLimit) == PushResult::TimedOut)
        {
            const std::string text = "The read-ahead queue stayed full for " + std::to_string(m_stallLimit.count())
                                     + " ms: the consumer stalled";
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << text;
            try
            {
                // Thrown and caught on the spot to get an exception pointer that carries the stack
                // and the location.
                boost::throw_exception(Korvel::AddStack(ReadAheadStallException(text)), BOOST_CURRENT_LOCATION);
            }
            catch (...)
            {
                StoreException(std::current_exception());
            }
            Terminate();
        }
    }

    // Set before the queue is released, so a reader woken by the release finds the stream finished
    // on its next call and does not wait on an empty queue.
    m_finished.exchange(true);
    m_queue.Release();
}
}
