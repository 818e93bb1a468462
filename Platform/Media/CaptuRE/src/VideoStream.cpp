/*
 * Passes frames from a capture session to a client through a small queue that drops its oldest
 * frame when full. Push stamps and queues, and Read blocks until a frame arrives or the stream
 * finishes. End lets queued frames still be read, while Terminate discards them.
 */
#include "VideoStream.h"

namespace Korvel::CaptuRE
{
VideoStream::VideoStream(std::string client, boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> format)
    : m_client(std::move(client))
    , m_format(std::move(format))
{
}

void VideoStream::Push(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame)
{
    if (!frame)
        return;
    boost::intrusive_ptr<TimeShift> shift;
    {
        // The lock covers only the checks and the copy of m_shift, so readers are not held up
        // while GetTime runs.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ended || m_terminated)
            return;
        shift = m_shift;
    }
    long long stamp = frame->GetTimeStamp();
    if (shift)
        stamp = shift->GetTime(stamp, m_client);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Time stamps only grow, whatever the shift does.
    if (m_stamped && stamp <= m_lastStamp)
        stamp = m_lastStamp + 1;
    // With a last stamp of 1000, a shifted 990 is stored as 1001.
    m_lastStamp = stamp;
    m_stamped = true;
    frame->SetTimeStamp(stamp);
    m_frames.push_back(std::move(frame));
    while (m_frames.size() > kCapacity)
        m_frames.pop_front();
    m_changed.notify_all();
}

void VideoStream::End()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ended = true;
    m_changed.notify_all();
}

void VideoStream::SetTimeShift(boost::intrusive_ptr<TimeShift> shift)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shift = std::move(shift);
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> VideoStream::Read()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is checked again after each wake-up, so the notify from ReleaseInternalData on
    // an emptied queue leaves Read waiting.
    m_changed.wait(lock, [this] { return m_terminated || m_ended || !m_frames.empty(); });
    if (m_terminated || m_frames.empty())
        return nullptr;
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = std::move(m_frames.front());
    m_frames.pop_front();
    return frame;
}

std::int64_t VideoStream::GetPosition()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The stamp of the newest frame pushed, not of the last one read; 0 before the first.
    return m_lastStamp;
}

void VideoStream::Terminate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_terminated = true;
    m_frames.clear();
    m_changed.notify_all();
}

bool VideoStream::IsTerminated() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_terminated;
}

// Empties the queue but leaves the stream running; later stamps still continue from m_lastStamp.
void VideoStream::ReleaseInternalData()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frames.clear();
    m_changed.notify_all();
}
}
