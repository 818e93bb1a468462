/*
 * Streams decoded samples to the sound server on the calling thread and blocks until they are
 * played out, cancelled or out of time. The samples are fed in pieces as the server makes room,
 * then a drain waits for the buffered rest to be heard. Calls on the stream are made under the
 * main loop lock, while sleeping and waiting happen outside it so that the loop can progress.
 */
#include "PulsePlayback.h"

#include "PulseClient/ThreadedContext.h"

#include <glog/logging.h>

#include <thread>

namespace Korvel::Rv::Details
{
using Native::Pulse::Clock;
using Native::Pulse::MainLoopLock;

namespace
{
void OnDrained(pa_stream*, int, void* userData)
{
    static_cast<Native::Pulse::Completion*>(userData)->Finish();
}
} // namespace

void PlayOnDefaultOutput(const PcmSound& sound, const std::atomic<bool>& cancel)
{
    Native::Pulse::ThreadedContext context("Lumetra sound", std::string());
    if (!context.Connect(Clock::now() + std::chrono::seconds(2)))
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": No sound server to play on";
        return;
    }
    pa_stream* stream = nullptr;
    {
        MainLoopLock lock(context.MainLoop());
        pa_sample_spec spec{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(sound.rate), static_cast<std::uint8_t>(sound.channels)};
        stream = pa_stream_new(context.Context(), "Lumetra sound", &spec, nullptr);
        if (stream && pa_stream_connect_playback(stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
        {
            pa_stream_unref(stream);
            stream = nullptr;
        }
    }
    if (!stream)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": The sound server refused the sound";
        return;
    }

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(sound.samples.data());
    const std::size_t total = sound.samples.size() * sizeof(std::int16_t);
    std::size_t written = 0;
    // Playing may take its own length plus 5 seconds: 132300 stereo samples at 44100 Hz last 1500
    // ms, so the limit is 6.5 s from here.
    const auto giveUp = Clock::now() + std::chrono::seconds(5)
                        + std::chrono::milliseconds(sound.samples.size() * 1000 / (sound.rate * sound.channels));
    bool failed = false;
    while (written < total && !cancel && !failed && Clock::now() < giveUp)
    {
        {
            MainLoopLock lock(context.MainLoop());
            const pa_stream_state_t state = pa_stream_get_state(stream);
            failed = state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED;
            // A stream still connecting counts as having no room, so the loop keeps polling until
            // it is ready; (size_t)-1 is the error value of pa_stream_writable_size.
            const std::size_t room = state == PA_STREAM_READY ? pa_stream_writable_size(stream) : 0;
            if (room > 0 && room != static_cast<std::size_t>(-1))
            {
                const std::size_t chunk = std::min(room, total - written);
                if (pa_stream_write(stream, bytes + written, chunk, nullptr, 0, PA_SEEK_RELATIVE) == 0)
                    written += chunk;
                else
                    failed = true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Native::Pulse::Completion drained;
    pa_operation* drain = nullptr;
    if (!cancel && !failed)
    {
        MainLoopLock lock(context.MainLoop());
        drain = pa_stream_drain(stream, &OnDrained, &drained);
    }
    // Waiting in slices of at most 50 ms lets a cancel be noticed soon.
    while (drain && !cancel && !drained.WaitUntil(std::min(giveUp, Clock::now() + std::chrono::milliseconds(50))))
        if (Clock::now() >= giveUp)
            break;
    MainLoopLock lock(context.MainLoop());
    if (drain)
    {
        // An unfinished drain must be cancelled before `drained` goes out of scope, or OnDrained
        // could write to a dead object.
        if (!drained.IsFinished())
            pa_operation_cancel(drain);
        pa_operation_unref(drain);
    }
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}
} // namespace Korvel::Rv::Details
