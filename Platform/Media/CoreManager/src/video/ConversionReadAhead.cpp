/*
 * Runs a reader thread that fills a bounded queue of converted pictures, which Next empties. One
 * mutex guards the queue, the free list and the state flags, and one condition variable signals
 * their changes in both directions. Reading and converting happen outside the lock, so Next,
 * Recycle and Stop are not held up by them.
 */
#include "ConversionReadAhead.h"

#include <glog/logging.h>

#include <boost/exception/diagnostic_information.hpp>

namespace Korvel::Core::Details
{
// A depth of 0 is raised to 1, because with 0 the thread would wait forever for room in the queue.
ConversionReadAhead::ConversionReadAhead(boost::intrusive_ptr<Proc::IStreamVideo> input, Convert convert,
                                         std::size_t depth)
    : m_input(std::move(input)), m_convert(std::move(convert)), m_depth(depth > 0 ? depth : 1)
{
}

ConversionReadAhead::~ConversionReadAhead()
{
    bool reading = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        // Taken under the same lock that sets m_stopped: the thread is either inside Read and
        // needs the input terminated, or it sees the stop at its next check.
        reading = m_reading;
        m_changed.notify_all();
    }
    if (!m_thread.joinable())
        return;
    // A read that waits for a frame returns once the input is terminated.
    if (reading)
        m_input->Terminate();
    m_thread.join();
}

Proc::SafeFrame ConversionReadAhead::Next()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // After Stop no thread is started, and the wait below returns at once.
    if (!m_thread.joinable() && !m_stopped)
        m_thread = std::thread([this] { Run(); });
    m_changed.wait(lock, [this] { return m_stopped || m_finished || !m_ready.empty(); });
    if (m_stopped)
        return Proc::SafeFrame();
    if (!m_ready.empty())
    {
        Proc::SafeFrame picture = std::move(m_ready.front());
        m_ready.pop_front();
        m_changed.notify_all();
        return picture;
    }
    if (m_failure)
        std::rethrow_exception(m_failure);
    return Proc::SafeFrame();
}

void ConversionReadAhead::Recycle(Proc::SafeFrame picture)
{
    // A picture whose buffers are still referenced elsewhere is not writable; reusing it would
    // overwrite data in use.
    if (!picture || !av_frame_is_writable(picture.get()))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_free.size() <= m_depth)
        m_free.push_back(std::move(picture));
}

void ConversionReadAhead::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
    m_changed.notify_all();
}

// The caller must hold m_mutex.
Proc::SafeFrame ConversionReadAhead::TakeFree()
{
    if (m_free.empty())
        return Proc::AllocateFrame();
    Proc::SafeFrame picture = std::move(m_free.back());
    m_free.pop_back();
    return picture;
}

void ConversionReadAhead::Run()
{
    try
    {
        for (;;)
        {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stopped || m_ready.size() < m_depth; });
                if (m_stopped)
                    break;
                m_reading = true;
            }
            boost::intrusive_ptr<Proc::IDataVideo> frame = m_input->Read();
            Proc::SafeFrame picture;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_reading = false;
                // Leaves the loop, not just this block, and the common ending below wakes a
                // waiting Next.
                if (!frame || m_stopped)
                    break;
                picture = TakeFree();
            }
            m_convert(frame, picture);
            picture->pts = frame->GetTimeStamp();
            picture->pkt_duration = frame->GetDuration();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ready.push_back(std::move(picture));
            m_changed.notify_all();
        }
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information(true);
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set before m_finished, so a Next woken by the end of the thread finds the failure
        // already stored.
        m_failure = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reading = false;
    m_finished = true;
    m_changed.notify_all();
}
}
