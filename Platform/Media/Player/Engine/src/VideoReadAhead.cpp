/*
 * Passes frames from a reader thread to the caller of Read() through a bounded queue, with one
 * mutex and one condition variable serving both directions: a frame added wakes Read(), a frame
 * taken wakes the reader. The reader calls the stream with the mutex released, so Halt() has to
 * join it before another thread may touch the stream or a new reader may start.
 */
#include "VideoReadAhead.h"

#include <algorithm>

namespace Korvel::Player::Details
{
// A depth of 0 becomes 1: with no room in the queue the reader would never read, and Read() would
// wait for it forever.
VideoReadAhead::VideoReadAhead(boost::intrusive_ptr<Proc::IStreamVideo> stream, std::size_t depth)
    : m_stream(std::move(stream))
    , m_depth(std::max<std::size_t>(1, depth))
{
}

VideoReadAhead::~VideoReadAhead()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    Halt(lock);
}

void VideoReadAhead::Start()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // After an end or a failure only Drop() makes a new start possible, as it clears both marks.
    if (m_running || m_ended || m_failure || m_closed)
        return;
    // A thread that ended by itself is joined before the next one starts.
    Halt(lock);
    m_running = true;
    m_thread = std::thread([this] { Run(); });
}

void VideoReadAhead::Pause()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_closed)
        return;
    Halt(lock);
}

bool VideoReadAhead::Drop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_closed)
        return false;
    Halt(lock);
    m_ready.clear();
    m_failure = nullptr;
    m_ended = false;
    return true;
}

void VideoReadAhead::Close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = true;
    m_running = false;
    m_changed.notify_all();
}

boost::intrusive_ptr<Proc::IDataVideo> VideoReadAhead::Read()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_failure || m_ended || !m_running; });
    if (m_closed)
        return nullptr;
    if (!m_ready.empty())
    {
        boost::intrusive_ptr<Proc::IDataVideo> frame = std::move(m_ready.front());
        m_ready.pop_front();
        m_changed.notify_all();
        return frame;
    }
    if (m_failure)
    {
        // Thrown once: later calls return null until Drop() clears the end mark.
        const std::exception_ptr failure = m_failure;
        m_failure = nullptr;
        m_ended = true;
        std::rethrow_exception(failure);
    }
    if (m_ended)
        return nullptr;
    // Nothing is read ahead: the thread is paused and has let go of the stream.
    Halt(lock);
    lock.unlock();
    return m_stream->Read();
}

void VideoReadAhead::Halt(std::unique_lock<std::mutex>& lock)
{
    m_running = false;
    m_changed.notify_all();
    if (!m_thread.joinable())
        return;
    // The reader needs the mutex to store its last frame, so joining with the mutex held would
    // deadlock. Moving the handle out first leaves m_thread empty while the mutex is free.
    std::thread thread = std::move(m_thread);
    lock.unlock();
    thread.join();
    lock.lock();
}

void VideoReadAhead::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_changed.wait(lock, [this] { return !m_running || m_ready.size() < m_depth; });
        if (!m_running)
            return;
        lock.unlock();
        boost::intrusive_ptr<Proc::IDataVideo> frame;
        std::exception_ptr failure;
        try
        {
            frame = m_stream->Read();
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        lock.lock();
        m_changed.notify_all();
        // A frame read while a pause was asked for is kept: the stream has moved past it.
        if (frame)
        {
            m_ready.push_back(std::move(frame));
            continue;
        }
        if (failure)
            m_failure = failure;
        else
            m_ended = true;
        m_running = false;
        return;
    }
}
}
