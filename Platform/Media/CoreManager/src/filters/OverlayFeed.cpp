/*
 * Runs a reader thread that passes overlay frames to the mixer through a single slot. Run fills
 * m_slot, and Latest moves due frames from there to m_current, which is shown until a newer one is
 * due. Both sides share their state under m_mutex and signal each change through m_changed. Seek
 * and Stop raise a flag that ends the reader's wait, then join it with the mutex released, because
 * the reader needs that mutex to leave.
 */
#include "OverlayFeed.h"

#include <Korvel/Proc/IData.h>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

namespace Korvel::Core::Details
{
namespace
{
// A frame without a time stamp counts as due at any time.
bool NotAfter(const Proc::IDataVideo& frame, std::int64_t time)
{
    return frame.GetTimeStamp() == Proc::NO_TIME_STAMP || frame.GetTimeStamp() <= time;
}
}

OverlayFeed::OverlayFeed(boost::intrusive_ptr<Proc::IStreamVideo> stream) : m_stream(std::move(stream)) {}

OverlayFeed::~OverlayFeed()
{
    Stop();
}

void OverlayFeed::Start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_started = true;
    // A reader that has run to its end stays joinable until joined, so calling Start again does
    // not launch a second one.
    if (!m_thread.joinable() && !m_stopping)
        m_thread = std::thread(&OverlayFeed::Run, this);
}

bool OverlayFeed::Seek(std::int64_t time)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return false;
        m_pausing = true;
        m_changed.notify_all();
    }
    // A reader inside the stream's Read finishes that call first, then sees the flag and drops its
    // frame. After the join this thread alone uses the stream.
    if (m_thread.joinable())
        m_thread.join();
    bool sought = false;
    boost::intrusive_ptr<Proc::IDataVideo> first;
    std::exception_ptr error;
    try
    {
        if (m_stream->RequestSeek(time, nullptr))
        {
            m_stream->DoSeek();
            sought = m_stream->GetSeekResult();
        }
        if (sought)
            first = m_stream->Read();
    }
    catch (...)
    {
        // A failure is kept for Latest to rethrow; Seek itself does not throw it.
        error = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_slot = std::move(first);
    m_current.reset();
    // The old time must go. After a seek from 5000000 back to 1000000 it would make frames at
    // 1000000 and 1040000 both look due, and the reader would overwrite the first.
    m_requested = INT64_MIN;
    m_error = error;
    m_ended = !sought || error || !m_slot;
    m_held.reset();
    m_pausing = false;
    if (m_started && sought && !m_stopping)
        m_thread = std::thread(&OverlayFeed::Run, this);
    return sought;
}

void OverlayFeed::Run()
{
    try
    {
        for (;;)
        {
            boost::intrusive_ptr<Proc::IDataVideo> frame = m_stream->Read();
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!frame)
            {
                m_ended = true;
                m_changed.notify_all();
                return;
            }
            // A newer frame replaces a waiting one only when both are due; a frame still ahead of
            // the main stream waits until the mixer took the one before it.
            m_held = frame->GetTimeStamp();
            m_changed.notify_all();
            // With 100000 requested and 40000 in the slot, a frame at 80000 replaces it at once,
            // while one at 120000 waits until Latest empties the slot.
            m_changed.wait(lock, [&] {
                return Pausing() || !m_slot || (NotAfter(*m_slot, m_requested) && NotAfter(*frame, m_requested));
            });
            m_held.reset();
            if (Pausing())
                return;
            m_slot = std::move(frame);
            m_changed.notify_all();
        }
    }
    catch (...)
    {
        // An exception leaving the thread function would end the process, so it is stored for
        // Latest.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_error = std::current_exception();
        m_ended = true;
        m_changed.notify_all();
    }
}

// Call with m_mutex held. A failed, paused, ended or unstarted feed counts as settled, since
// waiting for it could last forever.
bool OverlayFeed::SettledAt(std::int64_t time) const
{
    const auto after = [time](std::int64_t stamp) { return stamp != Proc::NO_TIME_STAMP && stamp > time; };
    return m_error || Pausing() || m_ended || !m_started || (m_slot && after(m_slot->GetTimeStamp()))
           || (m_held && after(*m_held));
}

boost::intrusive_ptr<Proc::IDataVideo> OverlayFeed::Latest(std::int64_t time, bool inStep)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_requested = time;
    m_changed.notify_all();
    // Due frames the reader brings meanwhile move from the slot to the current frame, which lets
    // the reader bring the next one.
    while (inStep && !SettledAt(time))
    {
        // For time 100000 and frames at 40000, 80000 and 120000, the first two pass through
        // m_current in turn; the third settles the wait and 80000 is returned.
        if (m_slot && NotAfter(*m_slot, time))
        {
            m_current = std::move(m_slot);
            m_changed.notify_all();
        }
        m_changed.wait(lock);
    }
    if (m_error)
        std::rethrow_exception(m_error);
    // Covers calls that did not wait, and a last due frame still in the slot when the stream
    // ended.
    if (m_slot && NotAfter(*m_slot, time))
        m_current = std::move(m_slot);
    m_changed.notify_all();
    return m_current;
}

void OverlayFeed::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        // Never cleared again, so later calls to Start and Seek do not launch a reader.
        m_stopping = true;
        m_changed.notify_all();
    }
    if (!m_thread.joinable())
        return;
    try
    {
        m_stream->Terminate();
    }
    catch (...)
    {
        // Only logged, because the thread must still be joined and the destructor comes through
        // here.
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": terminating the overlay stream failed: "
                   << boost::current_exception_diagnostic_information();
    }
    m_thread.join();
}
}
