#pragma once

// Records the default sink's monitor with parec and keeps, for every chunk read, the steady-clock
// time it arrived, so that a sound in the recording can be placed on the steady clock: by the
// chunks that arrived soonest after it, counted back at the sound's rate, so that the reader's
// own wake-ups on a busy machine do not move it.
//
// A new record stream changes the sink's latency: for a second or two afterwards a playback stream
// on a null sink is counted as played before it is heard. Let it settle before measuring.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace PlayerSignalsTesting
{
class SinkMonitorRecorder
{
public:
    static constexpr int RATE = 48000;

    SinkMonitorRecorder();
    ~SinkMonitorRecorder();
    SinkMonitorRecorder(const SinkMonitorRecorder&) = delete;
    SinkMonitorRecorder& operator=(const SinkMonitorRecorder&) = delete;

    bool IsRunning() const { return m_pid > 0; }
    // Steady-clock times of the starts of loud bursts after at least 100 ms of quiet.
    std::vector<std::chrono::steady_clock::time_point> ClickTimes() const;

private:
    void ReadLoop(int fd);

    struct Chunk
    {
        std::chrono::steady_clock::time_point arrived;
        std::size_t endFrame; // frames (sample pairs) read up to the end of this chunk
    };

    int m_pid = -1;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    std::vector<std::int16_t> m_left;
    std::vector<Chunk> m_chunks;
};
}
