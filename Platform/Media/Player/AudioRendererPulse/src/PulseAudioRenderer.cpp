#include "PulseAudioRenderer.h"

#include "PulseClient/ThreadedContext.h"

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace Korvel::Player::Details
{
using Native::Pulse::Clock;
using Native::Pulse::MainLoopLock;

namespace
{
constexpr auto READY_WAIT = std::chrono::seconds(2);
// A stream that reports no timing this long after opening counts as gone.
constexpr auto TIMING_WAIT = std::chrono::seconds(2);
// What the server keeps queued: enough against underruns, little enough to keep sound and picture
// together.
constexpr pa_usec_t TARGET_LATENCY = 60000;
constexpr pa_usec_t PREBUFFER = 20000;

pa_volume_t PulseVolume(int volume)
{
    return static_cast<pa_volume_t>(static_cast<std::uint64_t>(std::clamp(volume, 0, 100)) * PA_VOLUME_NORM / 100);
}
}

struct PulseAudioRenderer::Impl
{
    explicit Impl(std::chrono::milliseconds connectWait) : connectWait(connectWait) {}

    const std::chrono::milliseconds connectWait;
    // Serialises what the playback does with its stream (open, write, pause, close): an open may
    // wait seconds for a server that does not answer. Taken before the main-loop lock.
    mutable std::mutex streamMutex;
    // Guards only the making of the context, held never longer than that: the volume is set from
    // the window, which must not wait for an open. The context stays until the renderer goes.
    mutable std::mutex contextMutex;
    std::unique_ptr<Native::Pulse::ThreadedContext> context;
    std::atomic<int> volume{100};

    // Under the main-loop lock.
    pa_stream* stream = nullptr;
    pa_sample_spec spec{};
    std::int64_t start = 0;
    std::atomic<std::int64_t> queuedFrames{0};
    Clock::time_point openedAt;
    bool hadTiming = false;

    Native::Pulse::ThreadedContext* Context(bool make)
    {
        std::lock_guard<std::mutex> guard(contextMutex);
        if (!context && make)
            context = std::make_unique<Native::Pulse::ThreadedContext>("Lumetra player", std::string());
        return context.get();
    }

    std::int64_t QueuedEnd() const
    {
        return spec.rate == 0 ? start : start + queuedFrames.load() * 1000000 / spec.rate;
    }

    bool StreamReadyLocked() const
    {
        return stream && pa_stream_get_state(stream) == PA_STREAM_READY && context && context->IsReadyLocked();
    }

    void ApplyVolumeLocked()
    {
        if (!StreamReadyLocked())
            return;
        pa_cvolume levels;
        pa_cvolume_set(&levels, spec.channels, PulseVolume(volume));
        if (pa_operation* operation = pa_context_set_sink_input_volume(context->Context(), pa_stream_get_index(stream),
                                                                       &levels, nullptr, nullptr))
            pa_operation_unref(operation);
    }

    void CloseLocked()
    {
        if (!stream)
            return;
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    // Waits (without the main-loop lock) until the new stream is ready; false when it failed.
    bool WaitReady()
    {
        const auto deadline = Clock::now() + READY_WAIT;
        for (;;)
        {
            {
                MainLoopLock lock(context->MainLoop());
                const pa_stream_state_t state = pa_stream_get_state(stream);
                if (state == PA_STREAM_READY)
                    return true;
                if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED || Clock::now() >= deadline)
                    return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

PulseAudioRenderer::PulseAudioRenderer(std::chrono::milliseconds connectWait)
    : m_impl(std::make_unique<Impl>(connectWait))
{
}

PulseAudioRenderer::~PulseAudioRenderer()
{
    Close();
}

bool PulseAudioRenderer::Open(const Conf::SampleInfo& format, std::int64_t start)
{
    Close();
    if (format.GetSampleFormat() != Conf::SAMPLE_FMT_S16 || format.IsPlanar() || format.GetSampleRate() <= 0 ||
        format.GetChannelsCount() < 1 || format.GetChannelsCount() > static_cast<int>(PA_CHANNELS_MAX))
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Cannot play sample format " << format.GetSampleFormat() << " with "
                   << format.GetChannelsCount() << " channels";
        return false;
    }
    std::lock_guard<std::mutex> guard(m_impl->streamMutex);
    m_impl->Context(true);
    if (!m_impl->context->Connect(Clock::now() + m_impl->connectWait))
        return false;
    {
        MainLoopLock lock(m_impl->context->MainLoop());
        m_impl->spec = pa_sample_spec{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(format.GetSampleRate()),
                                      static_cast<std::uint8_t>(format.GetChannelsCount())};
        m_impl->start = start;
        m_impl->queuedFrames = 0;
        m_impl->hadTiming = false;
        m_impl->openedAt = Clock::now();
        m_impl->stream = pa_stream_new(m_impl->context->Context(), "Lumetra playback", &m_impl->spec, nullptr);
        if (!m_impl->stream)
            return false;
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(TARGET_LATENCY, &m_impl->spec));
        // Playback starts (and starts again after running dry) once this much is queued; the engine
        // queues more than that ahead of the clock.
        buffer.prebuf = static_cast<std::uint32_t>(pa_usec_to_bytes(PREBUFFER, &m_impl->spec));
        buffer.minreq = static_cast<std::uint32_t>(-1);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        pa_cvolume levels;
        pa_cvolume_set(&levels, m_impl->spec.channels, PulseVolume(m_impl->volume));
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE |
                                                          PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
        if (pa_stream_connect_playback(m_impl->stream, nullptr, &buffer, flags, &levels, nullptr) < 0)
        {
            m_impl->CloseLocked();
            return false;
        }
    }
    const bool ready = m_impl->WaitReady();
    MainLoopLock lock(m_impl->context->MainLoop());
    if (ready)
    {
        // A volume set while the stream was connecting.
        m_impl->ApplyVolumeLocked();
        return true;
    }
    m_impl->CloseLocked();
    return false;
}

bool PulseAudioRenderer::Write(const Proc::IDataAudio& packet)
{
    std::lock_guard<std::mutex> guard(m_impl->streamMutex);
    if (!m_impl->Context(false))
        return false;
    MainLoopLock lock(m_impl->context->MainLoop());
    if (!m_impl->StreamReadyLocked())
        return false;
    const std::size_t frameBytes = pa_frame_size(&m_impl->spec);
    const std::size_t size = packet.GetDataSize() / frameBytes * frameBytes;
    if (size == 0)
        return true;
    if (pa_stream_write(m_impl->stream, packet.GetData(), size, nullptr, 0, PA_SEEK_RELATIVE) < 0)
        return false;
    m_impl->queuedFrames += static_cast<std::int64_t>(size / frameBytes);
    return true;
}

void PulseAudioRenderer::SetPaused(bool paused)
{
    std::lock_guard<std::mutex> guard(m_impl->streamMutex);
    if (!m_impl->Context(false))
        return;
    MainLoopLock lock(m_impl->context->MainLoop());
    if (!m_impl->StreamReadyLocked())
        return;
    if (pa_operation* operation = pa_stream_cork(m_impl->stream, paused ? 1 : 0, nullptr, nullptr))
        pa_operation_unref(operation);
}

std::optional<std::int64_t> PulseAudioRenderer::GetPlayedTime()
{
    std::lock_guard<std::mutex> guard(m_impl->streamMutex);
    if (!m_impl->Context(false))
        return std::nullopt;
    MainLoopLock lock(m_impl->context->MainLoop());
    if (!m_impl->StreamReadyLocked())
        return std::nullopt;
    // The server's own count of what has been heard (read index less the sink's latency): it
    // stands still until playback really starts and while the stream waits for data.
    pa_usec_t heard = 0;
    if (pa_stream_get_time(m_impl->stream, &heard) < 0)
    {
        if (!m_impl->hadTiming && Clock::now() - m_impl->openedAt > TIMING_WAIT)
            return std::nullopt;
        return m_impl->start;
    }
    m_impl->hadTiming = true;
    return std::min(m_impl->start + static_cast<std::int64_t>(heard), m_impl->QueuedEnd());
}

std::int64_t PulseAudioRenderer::GetQueuedEnd() const
{
    return m_impl->QueuedEnd();
}

void PulseAudioRenderer::Close()
{
    std::lock_guard<std::mutex> guard(m_impl->streamMutex);
    if (!m_impl->Context(false))
        return;
    MainLoopLock lock(m_impl->context->MainLoop());
    m_impl->CloseLocked();
}

void PulseAudioRenderer::SetVolume(int volume)
{
    m_impl->volume = std::clamp(volume, 0, 100);
    // Without the stream's lock: an open in progress applies the volume once its stream is ready.
    Native::Pulse::ThreadedContext* context = m_impl->Context(false);
    if (!context)
        return;
    MainLoopLock lock(context->MainLoop());
    m_impl->ApplyVolumeLocked();
}

int PulseAudioRenderer::GetVolume() const
{
    return m_impl->volume;
}
}
