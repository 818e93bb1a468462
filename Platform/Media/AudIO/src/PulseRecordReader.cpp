/*
 * Records one PulseAudio source as time-stamped packets. The main-loop thread feeds stream data to
 * the time line, whose callback queues packets; Read takes them on the caller's thread and has
 * gaps filled with silence when nothing arrives. The mutex covers the time line and the failure
 * text, the main-loop lock covers the stream, and where both are held the main-loop lock is taken
 * first. Start clears what an earlier run left before opening the stream, and Stop closes the
 * stream before releasing the queue. Failures surface as exceptions from Read, not from Start.
 */
#include "PulseRecordReader.h"

#include "PacketQueue.h"
#include "RecordTimeLine.h"

#include "PulseClient/ThreadedContext.h"

#include <Korvel/Proc/DataAudioFF.h>

#include <glog/logging.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace Korvel::AudIO::Details
{
using Native::Pulse::Clock;
using Native::Pulse::MainLoopLock;

// Read decides with one constant when to fill a gap that the time line measures; the two must not
// drift apart.
static_assert(PulseRecordReader::SILENCE_LAG == RecordTimeLine::SILENCE_LAG, "one silence lag for the reader and its time line");

struct PulseRecordReader::Impl
{
    std::shared_ptr<Native::Pulse::ThreadedContext> context;
    std::string sourceName;
    AudioMetrics metrics;
    std::shared_ptr<const Time::IChronometer> chronometer;

    PacketQueue queue{QUEUE_SOFT_CAP};
    // True from Start until Stop, even after a failure, so that Read can tell a failed recording
    // from a stopped one.
    std::atomic<bool> running{false};

    // Main-loop thread (under the main-loop lock).
    pa_stream* stream = nullptr;

    // Guards the time line and the failure.
    mutable std::mutex mutex;
    // Declared after the metrics, source name and chronometer, because its initializer reads those
    // members once the constructor parameters have been moved from. Its callback captures this, so
    // Impl must stay at one address.
    RecordTimeLine timeLine;
    std::string failure;

    Impl(std::shared_ptr<Native::Pulse::ThreadedContext> pulse, std::string source, AudioQuality quality,
         std::shared_ptr<const Time::IChronometer> clock)
        : context(std::move(pulse))
        , sourceName(std::move(source))
        , metrics(quality)
        , chronometer(std::move(clock))
        , timeLine(chronometer, metrics.GetSampleRate(), static_cast<std::size_t>(metrics.GetFrameBytes()),
                   static_cast<std::size_t>(metrics.GetSampleRate() / 50), sourceName,
                   [this](const std::uint8_t* data, std::size_t frameCount, std::int64_t stamp, std::int64_t duration) {
                       return Queue(data, frameCount, stamp, duration);
                   })
    {
    }

    // Catches exceptions because it can run inside a PulseAudio callback, where they would unwind
    // through C code. The caller gets null instead.
    static boost::intrusive_ptr<Proc::IDataAudio> MakePacket(const AudioMetrics& metrics, const std::uint8_t* data,
                                                              std::size_t frameCount)
    {
        const std::size_t size = frameCount * static_cast<std::size_t>(metrics.GetFrameBytes());
        try
        {
            if (data)
                return Proc::DataAudioFF::CreateByBuffer(metrics.GetSampleInfo(), data, size);
            return Proc::DataAudioFF::Create(metrics.GetSampleInfo(), static_cast<std::uint32_t>(frameCount));
        }
        catch (const std::exception& e)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << e.what();
            return nullptr;
        }
    }

    // With the mutex held, from the time line: queues a packet (null data: silence), so that
    // packets from the server's thread and silence from the reader's thread stay in order.
    bool Queue(const std::uint8_t* data, std::size_t frameCount, std::int64_t stamp, std::int64_t duration)
    {
        // A packet that cannot be made is reported to the time line as false, and nothing is
        // queued.
        boost::intrusive_ptr<Proc::IDataAudio> packet = MakePacket(metrics, data, frameCount);
        if (!packet)
            return false;
        packet->SetTimeStamp(stamp);
        packet->SetDuration(duration);
        queue.Push(std::move(packet));
        return true;
    }

    void Fail(const std::string& reason)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The first reason is kept, as later failures are often just its consequences.
            if (failure.empty())
                failure = reason;
        }
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Recording from \"" << sourceName << "\" failed: " << reason;
        // Released only after the reason is stored: a Read woken earlier would see an empty
        // failure and return null as if stopped.
        queue.Release();
    }

    std::string Failure() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return failure;
    }

    // Main-loop thread.
    static void OnReadable(pa_stream* stream, std::size_t, void* userData)
    {
        auto* impl = static_cast<Impl*>(userData);
        for (;;)
        {
            const void* data = nullptr;
            std::size_t size = 0;
            // A size of 0 means the buffer is empty. Null data with a size above 0 is a gap in the
            // recording, which must still be dropped like data.
            if (pa_stream_peek(stream, &data, &size) < 0 || size == 0)
                break;
            {
                // Locked per fragment, so the reader's thread can get in between two of them.
                std::lock_guard<std::mutex> lock(impl->mutex);
                if (data)
                {
                    impl->timeLine.Deliver(static_cast<const std::uint8_t*>(data), size);
                }
                else
                {
                    // Zero bytes are silence in signed 16-bit samples, and delivering them keeps
                    // the time line moving by the length of the gap.
                    const std::vector<std::uint8_t> hole(size, 0); // a hole: silence
                    impl->timeLine.Deliver(hole.data(), hole.size());
                }
            }
            // The peeked memory is valid only until this call, so it follows the delivery.
            pa_stream_drop(stream);
        }
    }

    // Main-loop thread.
    static void OnStateChanged(pa_stream* stream, void* userData)
    {
        auto* impl = static_cast<Impl*>(userData);
        // The connect request is answered asynchronously, so a source that the server refuses is
        // noticed here and not in OpenStream.
        if (pa_stream_get_state(stream) == PA_STREAM_FAILED)
            impl->Fail(pa_strerror(pa_context_errno(pa_stream_get_context(stream))));
    }

    // Under the main-loop lock.
    void CloseStream()
    {
        // There is no stream when Start failed before or while opening it.
        if (!stream)
            return;
        // The callbacks hold a raw pointer to this Impl and are detached first, so the disconnect
        // is not reported back.
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
        std::lock_guard<std::mutex> lock(mutex);
        // Flushed once no more data can arrive, and before Stop releases the queue.
        timeLine.Flush();
    }

    // Under the main-loop lock: false with the reason in `error`.
    bool OpenStream(std::string& error)
    {
        pa_sample_spec spec{};
        spec.format = PA_SAMPLE_S16NE;
        spec.rate = static_cast<std::uint32_t>(metrics.GetSampleRate());
        spec.channels = static_cast<std::uint8_t>(metrics.GetChannels());
        pa_channel_map map;
        pa_channel_map_init_auto(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);
        stream = pa_stream_new(context->Context(), "Lumetra recording", &spec, &map);
        if (!stream)
        {
            error = pa_strerror(pa_context_errno(context->Context()));
            return false;
        }
        pa_stream_set_read_callback(stream, &Impl::OnReadable, this);
        pa_stream_set_state_callback(stream, &Impl::OnStateChanged, this);
        pa_buffer_attr attributes;
        // The value -1 leaves a setting to the server. For recording only maxlength and fragsize
        // matter; the others concern playback.
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.tlength = static_cast<std::uint32_t>(-1);
        attributes.prebuf = static_cast<std::uint32_t>(-1);
        attributes.minreq = static_cast<std::uint32_t>(-1);
        // Asks for fragments of 20 ms: at 48000 Hz stereo that is 960 frames of 4 bytes, or 3840
        // bytes.
        attributes.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(20000, &spec));
        // The stream must stay on the named source; without PA_STREAM_DONT_MOVE the server could
        // move it to another one.
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
        if (pa_stream_connect_record(stream, sourceName.c_str(), &attributes, flags) < 0)
        {
            error = pa_strerror(pa_context_errno(context->Context()));
            pa_stream_set_read_callback(stream, nullptr, nullptr);
            pa_stream_set_state_callback(stream, nullptr, nullptr);
            pa_stream_unref(stream);
            // Reset to null so that a later CloseStream does not touch the stream just given back.
            stream = nullptr;
            return false;
        }
        return true;
    }

    // Fills the time from the end of the last packet up to now with silence.
    void PushSilence()
    {
        std::lock_guard<std::mutex> lock(mutex);
        timeLine.FillSilence();
    }

    std::int64_t Lag() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return timeLine.Lag();
    }
};

PulseRecordReader::PulseRecordReader(std::shared_ptr<Native::Pulse::ThreadedContext> context, std::string sourceName,
                                     AudioQuality quality, std::shared_ptr<const Time::IChronometer> chronometer)
    : m_impl(std::make_unique<Impl>(std::move(context), std::move(sourceName), quality, std::move(chronometer)))
{
    // Tests the member, since the parameter has already been moved from.
    if (!m_impl->chronometer)
        throw std::logic_error("NotNull can not initialized by null");
}

PulseRecordReader::~PulseRecordReader()
{
    // The stream's callbacks point into Impl, so the stream must be closed before Impl is freed.
    Stop();
}

void PulseRecordReader::Start()
{
    if (m_impl->running)
        return;
    // Queue, failure and time line are reset before the stream exists, so no callback of the new
    // run can be wiped out.
    m_impl->queue.Reset();
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->failure.clear();
        m_impl->timeLine.Start();
    }
    // Set before connecting, because Read throws a stored failure only while running.
    m_impl->running = true;
    if (!m_impl->context->Connect(Clock::now() + std::chrono::seconds(2)))
    {
        m_impl->Fail("the sound server does not answer");
        return;
    }
    std::string error;
    bool opened = false;
    {
        MainLoopLock lock(m_impl->context->MainLoop());
        // The connection may drop between Connect and taking the lock, so readiness is checked
        // again under it. In that case the error stays empty and the text below is used.
        opened = m_impl->context->IsReadyLocked() && m_impl->OpenStream(error);
    }
    if (!opened)
        m_impl->Fail(error.empty() ? "the sound server went away" : error);
}

void PulseRecordReader::Stop()
{
    // The exchange lets one caller do the closing; a repeated Stop or the destructor after it
    // returns at once.
    if (!m_impl->running.exchange(false))
        return;
    {
        MainLoopLock lock(m_impl->context->MainLoop());
        m_impl->CloseStream();
    }
    // Push discards packets once the queue is released, so releasing before CloseStream would lose
    // whatever the flush queues.
    m_impl->queue.Release();
}

bool PulseRecordReader::IsRunning() const
{
    return m_impl->running;
}

boost::intrusive_ptr<Proc::IDataAudio> PulseRecordReader::Read()
{
    for (;;)
    {
        boost::intrusive_ptr<Proc::IDataAudio> packet;
        // The short wait is not a limit for the caller; it only wakes the loop to check for
        // failure, stop and missing sound.
        const auto result = m_impl->queue.PopUntil(packet, Clock::now() + std::chrono::milliseconds(50));
        // Audio queued before a failure is still handed out; the exception follows when the queue
        // is empty.
        if (result == PacketQueue::PopResult::Popped)
            return packet;
        const std::string failure = m_impl->Failure();
        // After Stop a stored failure is no longer thrown and the reader simply ends with null.
        if (!failure.empty() && m_impl->running)
            BOOST_THROW_EXCEPTION(AddStack(AudioReader::Exception("Recording from \"" + m_impl->sourceName + "\" failed: " + failure)));
        if (result == PacketQueue::PopResult::Released || !m_impl->running)
            return nullptr;
        // A source that delivers nothing would block the reader for good. Once the lag exceeds the
        // limit, silence is queued and the next round can return it.
        if (m_impl->Lag() > SILENCE_LAG)
            m_impl->PushSilence();
    }
}

std::int64_t PulseRecordReader::GetDuration() const
{
    // Both the main-loop thread and Read advance the time line, hence the lock.
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->timeLine.Duration();
}

AudioQuality PulseRecordReader::GetAudioQuality() const
{
    return m_impl->metrics.GetQuality();
}

const AudioMetrics& PulseRecordReader::GetMetrics() const
{
    return m_impl->metrics;
}

const std::string& PulseRecordReader::GetSourceName() const
{
    return m_impl->sourceName;
}
} // namespace Korvel::AudIO::Details
