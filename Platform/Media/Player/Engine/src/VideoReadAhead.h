#pragma once

#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace Korvel::Player::Details
{
// Decodes the frames of a video stream on a thread of its own, up to `depth` frames ahead of the
// player, while playback runs: the engine thread then only takes frames that are ready, and a
// frame that is slow to decode (a key frame, a busy machine) is absorbed by the frames read
// before it. Outside playback nothing is read ahead, and Read() reads the stream itself.
//
// The stream is only touched by one thread at a time: seeks and every other call of the stream go
// after Drop(), which waits for the read under way. A player that goes calls Close() first, which
// waits for nothing: the destructor, on a thread that may wait, then waits for the read under way.
class VideoReadAhead
{
public:
    explicit VideoReadAhead(boost::intrusive_ptr<Proc::IStreamVideo> stream, std::size_t depth = 6);
    // Waits for the read under way.
    ~VideoReadAhead();
    VideoReadAhead(const VideoReadAhead&) = delete;
    VideoReadAhead& operator=(const VideoReadAhead&) = delete;

    // Starts (or goes on) reading ahead from where the player's reads stand.
    void Start();
    // Stops reading ahead after the read under way (after Close(), at once); the frames read stay,
    // in order, for Read().
    void Pause();
    // Stops reading ahead and forgets the frames read, so that the stream may be seeked; false
    // after Close(): the read under way may still use the stream.
    bool Drop();

    // The next frame: one read ahead, the one being read, or one read now; null at the end of the
    // stream and after Close(). A failure of the stream is rethrown here, after the frames read
    // before it.
    boost::intrusive_ptr<Proc::IDataVideo> Read();

    // Nothing more is read, and Read() returns at once, from now on; from any thread.
    void Close();

private:
    void Run();
    // Ends the thread after the read under way.
    void Halt(std::unique_lock<std::mutex>& lock);

    const boost::intrusive_ptr<Proc::IStreamVideo> m_stream;
    const std::size_t m_depth;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<boost::intrusive_ptr<Proc::IDataVideo>> m_ready;
    std::exception_ptr m_failure;
    bool m_ended = false;   // the stream gave null after the frames in m_ready
    bool m_running = false; // the thread is wanted
    bool m_closed = false;
    std::thread m_thread;
};
}
