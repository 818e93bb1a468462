/*
 * Keeps a PulseAudio stream busy from a feeder thread that writes one 5 ms step after another,
 * silent unless a click is playing. Click() only leaves a frame number in an atomic; the feeder
 * picks it up before filling its next step, records the time and stream latency, and mixes nothing
 * else in. The blocking write sets the pace of the loop, so it needs no timer.
 */
#include "ClickPlayer.h"

#include <pulse/simple.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <thread>

namespace Lumetra::Testing
{
namespace
{
constexpr std::uint32_t RATE = 48000;
// 5 ms steps, 20 ms held by the server: a click reaches the sink a steady ~25 ms after Click().
constexpr std::size_t STEP_SAMPLES = RATE / 200;
// 960 mono samples of 2 bytes each: 1920 bytes.
constexpr std::uint32_t TARGET_BYTES = RATE / 50 * sizeof(std::int16_t);
// 10 ms of a 2 kHz tone at 70% of full scale, starting at full strength.
constexpr std::size_t CLICK_SAMPLES = RATE / 100;

// One period is 24 samples, so the click's 480 samples hold 20 full periods. The cosine makes
// sample 0 the peak, 22936, which gives the click a sharp start.
std::int16_t ClickSample(std::size_t index)
{
    constexpr double PI = 3.14159265358979323846;
    return static_cast<std::int16_t>(0.7 * 32767 * std::cos(2 * PI * 2000.0 * static_cast<double>(index) / RATE));
}
}

struct ClickPlayer::Impl
{
    pa_simple* stream = nullptr;
    std::ofstream log;
    mutable std::mutex clicksMutex;
    std::vector<ContentClick> clicks;
    // -1 means no click is waiting; there is room for one, so a second request within a step
    // replaces the first.
    std::atomic<long> requested{-1};
    std::atomic<bool> stop{false};
    std::thread feeder;

    void Feed()
    {
        std::vector<std::int16_t> step(STEP_SAMPLES);
        std::size_t clickAt = CLICK_SAMPLES; // past the end: no click playing
        while (!stop)
        {
            // Reading and clearing in one atomic step keeps a request that arrives in between from
            // being lost.
            const long frame = requested.exchange(-1);
            if (frame >= 0)
            {
                clickAt = 0;
                int error = 0;
                // Asked before the step is written, so it covers the audio queued ahead of the
                // click.
                const pa_usec_t latency = pa_simple_get_latency(stream, &error);
                Record({frame, MonotonicNanoseconds(), static_cast<std::int64_t>(latency) * 1000});
            }
            // A click fills two steps of 240 samples, so clickAt carries over from one round to
            // the next.
            for (auto& sample : step)
                sample = clickAt < CLICK_SAMPLES ? ClickSample(clickAt++) : 0;
            int error = 0;
            if (pa_simple_write(stream, step.data(), step.size() * sizeof(std::int16_t), &error) < 0)
                return;
        }
    }

    void Record(const ContentClick& click)
    {
        {
            // The lock covers only the list; the log is written by the feeder alone, and readers
            // need not wait for the disk.
            std::lock_guard<std::mutex> lock(clicksMutex);
            clicks.push_back(click);
        }
        if (log.is_open())
            log << click.frame << ' ' << click.queued << ' ' << click.latencyNs / 1000 << '\n' << std::flush;
    }
};

ClickPlayer::ClickPlayer(const std::string& logPath) : m_impl(std::make_unique<Impl>())
{
    if (!logPath.empty())
        m_impl->log.open(logPath, std::ios::out | std::ios::trunc);
    const pa_sample_spec spec{PA_SAMPLE_S16LE, RATE, 1};
    pa_buffer_attr attributes{};
    // The all-ones value leaves the choice to the server.
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = TARGET_BYTES;
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(STEP_SAMPLES * sizeof(std::int16_t));
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    m_impl->stream = pa_simple_new(nullptr, "Lumetra test content", PA_STREAM_PLAYBACK, nullptr, "clicks", &spec,
                                   nullptr, &attributes, &error);
    // Without a stream there is no feeder, and Click() has no effect.
    if (m_impl->stream)
        m_impl->feeder = std::thread([impl = m_impl.get()] { impl->Feed(); });
}

ClickPlayer::~ClickPlayer()
{
    // The feeder uses the stream until it has been joined, so the stream is freed last.
    m_impl->stop = true;
    if (m_impl->feeder.joinable())
        m_impl->feeder.join();
    if (m_impl->stream)
        pa_simple_free(m_impl->stream);
}

bool ClickPlayer::IsOpen() const
{
    return m_impl->stream != nullptr;
}

void ClickPlayer::Click(long frame)
{
    m_impl->requested = frame;
}

std::vector<ContentClick> ClickPlayer::Clicks() const
{
    std::lock_guard<std::mutex> lock(m_impl->clicksMutex);
    return m_impl->clicks;
}
}
