#pragma once

#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/intrusive_ptr.hpp>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Korvel::Core::Details
{
// Reads the frames of a video stream and converts them into encoder pictures on a thread of its
// own, at most `depth` pictures ahead of the consumer, so that converting the next frame overlaps
// with encoding the previous one. When the consumer falls behind the thread stops reading, and
// the frames pile up (and are dropped) where the stream keeps them, never here. Converted
// pictures are recycled: `depth` + 1 of them are kept for reuse.
//
// The thread starts with the first Next(); one consumer.
class ConversionReadAhead
{
public:
    // Fills `picture` (a free picture of the encoder's geometry, or a new empty frame when
    // `picture` has no buffers) from `frame`; may replace it by a reference to the frame's own
    // buffers when they already are in the encoder's format.
    using Convert = std::function<void(const boost::intrusive_ptr<Proc::IDataVideo>& frame, Proc::SafeFrame& picture)>;

    ConversionReadAhead(boost::intrusive_ptr<Proc::IStreamVideo> input, Convert convert, std::size_t depth = 2);
    // Stops the thread; terminates the input first when the thread still waits for a frame.
    ~ConversionReadAhead();
    ConversionReadAhead(const ConversionReadAhead&) = delete;
    ConversionReadAhead& operator=(const ConversionReadAhead&) = delete;

    // The next picture, its pts the frame's time stamp and its pkt_duration the frame's duration,
    // both in µs; null once the input ended or Stop()
    // was called. A failure of the input or of the conversion is rethrown here, once the pictures
    // converted before it were taken.
    Proc::SafeFrame Next();
    // Hands a picture back after the encoder has let go of it (or a new one, to be used first).
    void Recycle(Proc::SafeFrame picture);
    // Makes waiting and later Next() calls return null and lets the thread end.
    void Stop();

private:
    void Run();
    Proc::SafeFrame TakeFree();

    const boost::intrusive_ptr<Proc::IStreamVideo> m_input;
    const Convert m_convert;
    const std::size_t m_depth;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Proc::SafeFrame> m_ready;
    std::vector<Proc::SafeFrame> m_free;
    std::exception_ptr m_failure;
    bool m_stopped = false;
    bool m_finished = false;
    bool m_reading = false;
    std::thread m_thread;
};
}
