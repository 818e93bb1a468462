#pragma once

#include <Korvel/Proc/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace Korvel::Core::Details
{
// Reads an overlay stream on a thread of its own into a one-slot buffer, so that the mixer need not
// wait for the overlay. Among frames that are due (not after the main stream's time) the newest
// wins; a frame ahead of the main stream waits in the reader until the mixer took the previous
// one, so a stream that is not real-time stays in step.
class OverlayFeed
{
public:
    explicit OverlayFeed(boost::intrusive_ptr<Proc::IStreamVideo> stream);
    ~OverlayFeed();

    OverlayFeed(const OverlayFeed&) = delete;
    OverlayFeed& operator=(const OverlayFeed&) = delete;

    void Start();
    // The frame to draw at main time `time`: the newest frame not after `time`, or the previous one
    // when none came (null before the first). Rethrows a failure of the overlay stream. In step,
    // it first waits until the reader has a frame after `time` or the stream has ended, so that
    // the frame returned is the stream's own for that time however far the main stream runs
    // ahead of the reader (an export on a busy machine); a live overlay is never waited for.
    boost::intrusive_ptr<Proc::IDataVideo> Latest(std::int64_t time, bool inStep = false);
    // Terminates the overlay stream and joins the reader.
    void Stop();
    // Seeks the overlay stream to `time`: the reader is joined, the buffered frames are dropped and
    // the first frame from the new position is read at once, so that the next main frame already
    // carries the overlay of that time. Returns the stream's seek result.
    bool Seek(std::int64_t time);

private:
    void Run();
    bool Pausing() const { return m_stopping || m_pausing; }
    // True once nothing the reader may still bring can be due at `time`.
    bool SettledAt(std::int64_t time) const;

    boost::intrusive_ptr<Proc::IStreamVideo> m_stream;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    boost::intrusive_ptr<Proc::IDataVideo> m_slot;
    boost::intrusive_ptr<Proc::IDataVideo> m_current;
    std::int64_t m_requested = INT64_MIN;
    bool m_stopping = false;
    bool m_pausing = false;
    bool m_started = false;
    bool m_ended = false; // the stream has no more frames (or failed)
    // Time stamp of the frame the reader holds while it waits for the slot to be taken.
    std::optional<std::int64_t> m_held;
    std::exception_ptr m_error;
    std::thread m_thread;
};
}
