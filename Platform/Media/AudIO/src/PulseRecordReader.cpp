#include "PulseRecordReader.h"

#include "PacketQueue.h"

#include "PulseClient/ThreadedContext.h"

#include <Korvel/Proc/DataAudioFF.h>

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace Korvel::AudIO::Details
{
using Native::Pulse::Clock;
using Native::Pulse::MainLoopLock;

struct PulseRecordReader::Impl
{
    std::shared_ptr<Native::Pulse::ThreadedContext> context;
    std::string sourceName;
    AudioMetrics metrics;
    std::shared_ptr<const Time::IChronometer> chronometer;
    std::size_t packetBytes;

    PacketQueue queue{QUEUE_SOFT_CAP};
    std::atomic<bool> running{false};

    // Main-loop thread (under the main-loop lock).
    pa_stream* stream = nullptr;
    std::vector<std::uint8_t> pending;

    // Guards the time line and the failure.
    mutable std::mutex mutex;
    std::int64_t startStamp = 0;
    std::int64_t frames = 0;
    std::string failure;
    bool droppedAhead = false; // logged once per run
    // Where the time line usually ends against the chronometer after a packet (the source's own
    // latency; negative for a source that renders ahead), smoothed over the packets.
    std::int64_t usualLag = 0;
    bool usualLagKnown = false;
    // After a stall filled with silence, the backlog the source hands over covers that same time.
    // Until `realignUntil` (chronometer µs) up to `realignBudget` frames of it are dropped.
    std::int64_t realignUntil = 0;
    std::int64_t realignBudget = 0;

    Impl(std::shared_ptr<Native::Pulse::ThreadedContext> pulse, std::string source, AudioQuality quality,
         std::shared_ptr<const Time::IChronometer> clock)
        : context(std::move(pulse))
        , sourceName(std::move(source))
        , metrics(quality)
        , chronometer(std::move(clock))
        , packetBytes(static_cast<std::size_t>(metrics.GetSampleRate() / 50) * metrics.GetFrameBytes())
    {
    }

    std::int64_t StampOf(std::int64_t frameCount) const
    {
        return startStamp + frameCount * 1000000 / metrics.GetSampleRate();
    }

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

    // With the mutex held: stamps the packet where the last one ended and queues it, so that
    // packets from the server's thread and silence from the reader's thread stay in order.
    void QueueLocked(boost::intrusive_ptr<Proc::IDataAudio> packet, std::int64_t frameCount)
    {
        packet->SetTimeStamp(StampOf(frames));
        packet->SetDuration(StampOf(frames + frameCount) - StampOf(frames));
        frames += frameCount;
        queue.Push(std::move(packet));
    }

    // With the mutex held: how many of the oldest of `frameCount` new frames would end the time
    // line more than the silence lag ahead of the chronometer. A source can hand over more than
    // the time since the start: a backlog at connect (PulseAudio's sine source renders everything
    // since it was loaded) or a device clock that runs fast. Those frames cannot have been taken
    // after the start, so they are dropped rather than pushing every later stamp into the future.
    // After a stall filled with silence, the backlog the source then hands over covers the
    // silence's time: what would end the time line later than where it usually ends is dropped,
    // so the sound after the stall keeps its place against the picture.
    std::size_t ExcessFramesLocked(std::size_t frameCount) const
    {
        const std::int64_t now = chronometer->GetCurrentTimeStamp().count();
        const std::int64_t ahead = StampOf(frames + static_cast<std::int64_t>(frameCount)) - now;
        if (RealigningLocked(now))
        {
            if (ahead <= -usualLag)
                return 0;
            const auto excess = static_cast<std::int64_t>((ahead + usualLag) * metrics.GetSampleRate() / 1000000);
            return static_cast<std::size_t>(std::min({excess, realignBudget, static_cast<std::int64_t>(frameCount)}));
        }
        if (ahead <= SILENCE_LAG)
            return 0;
        const auto excess = static_cast<std::size_t>(ahead * metrics.GetSampleRate() / 1000000);
        return std::min(excess, frameCount);
    }

    bool RealigningLocked(std::int64_t now) const { return realignBudget > 0 && now < realignUntil; }

    // With the mutex held, after real frames came in (`dropped` of them dropped): spends the
    // realignment's budget, or learns where the time line usually ends.
    void NoteDeliveredLocked(std::size_t dropped)
    {
        const std::int64_t now = chronometer->GetCurrentTimeStamp().count();
        if (RealigningLocked(now))
        {
            realignBudget -= static_cast<std::int64_t>(dropped);
            return;
        }
        const std::int64_t lag = std::clamp<std::int64_t>(now - StampOf(frames), -SILENCE_LAG, SILENCE_LAG);
        usualLag = usualLagKnown ? (usualLag * 15 + lag) / 16 : lag;
        usualLagKnown = true;
    }

    // A packet of the whole frames of `size` bytes (null data: silence).
    void Emit(const std::uint8_t* data, std::size_t size)
    {
        std::size_t frameCount = size / static_cast<std::size_t>(metrics.GetFrameBytes());
        std::lock_guard<std::mutex> lock(mutex);
        std::size_t excess = 0;
        if (data)
        {
            excess = ExcessFramesLocked(frameCount);
            const bool realigning = RealigningLocked(chronometer->GetCurrentTimeStamp().count());
            if (excess > 0 && realigning)
                VLOG(1) << __PRETTY_FUNCTION__ << ": \"" << sourceName << "\" after a stall: dropping "
                        << excess * 1000 / static_cast<std::size_t>(metrics.GetSampleRate()) << " ms of backlog";
            else if (excess > 0 && !droppedAhead)
                LOG(WARNING) << __PRETTY_FUNCTION__ << ": \"" << sourceName << "\" delivers more than the time since the start; "
                             << "dropping what lies more than " << SILENCE_LAG / 1000 << " ms ahead";
            droppedAhead = droppedAhead || (excess > 0 && !realigning);
            data += excess * static_cast<std::size_t>(metrics.GetFrameBytes());
            frameCount -= excess;
        }
        if (frameCount > 0)
        {
            boost::intrusive_ptr<Proc::IDataAudio> packet = MakePacket(metrics, data, frameCount);
            if (!packet)
                return;
            QueueLocked(std::move(packet), static_cast<std::int64_t>(frameCount));
        }
        if (data)
            NoteDeliveredLocked(excess);
    }

    void Fail(const std::string& reason)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (failure.empty())
                failure = reason;
        }
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Recording from \"" << sourceName << "\" failed: " << reason;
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
            if (pa_stream_peek(stream, &data, &size) < 0 || size == 0)
                break;
            if (data)
            {
                const auto* bytes = static_cast<const std::uint8_t*>(data);
                impl->pending.insert(impl->pending.end(), bytes, bytes + size);
            }
            else
            {
                impl->pending.insert(impl->pending.end(), size, 0); // a hole: silence
            }
            pa_stream_drop(stream);
        }
        std::size_t offset = 0;
        while (impl->pending.size() - offset >= impl->packetBytes)
        {
            impl->Emit(impl->pending.data() + offset, impl->packetBytes);
            offset += impl->packetBytes;
        }
        impl->pending.erase(impl->pending.begin(), impl->pending.begin() + static_cast<std::ptrdiff_t>(offset));
    }

    // Main-loop thread.
    static void OnStateChanged(pa_stream* stream, void* userData)
    {
        auto* impl = static_cast<Impl*>(userData);
        if (pa_stream_get_state(stream) == PA_STREAM_FAILED)
            impl->Fail(pa_strerror(pa_context_errno(pa_stream_get_context(stream))));
    }

    // Under the main-loop lock.
    void CloseStream()
    {
        if (!stream)
            return;
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
        Emit(pending.data(), pending.size());
        pending.clear();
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
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.tlength = static_cast<std::uint32_t>(-1);
        attributes.prebuf = static_cast<std::uint32_t>(-1);
        attributes.minreq = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(20000, &spec));
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
        if (pa_stream_connect_record(stream, sourceName.c_str(), &attributes, flags) < 0)
        {
            error = pa_strerror(pa_context_errno(context->Context()));
            pa_stream_set_read_callback(stream, nullptr, nullptr);
            pa_stream_set_state_callback(stream, nullptr, nullptr);
            pa_stream_unref(stream);
            stream = nullptr;
            return false;
        }
        return true;
    }

    // Fills the time from the end of the last packet up to now with silence.
    void PushSilence()
    {
        std::lock_guard<std::mutex> lock(mutex);
        const std::int64_t now = chronometer->GetCurrentTimeStamp().count();
        const std::int64_t missing = (now - StampOf(frames)) * metrics.GetSampleRate() / 1000000;
        if (missing <= 0)
            return;
        if (auto packet = MakePacket(metrics, nullptr, static_cast<std::size_t>(missing)))
        {
            QueueLocked(std::move(packet), missing);
            if (usualLagKnown)
            {
                if (now >= realignUntil)
                    realignBudget = 0;
                realignBudget += missing;
                realignUntil = now + missing * 1000000 / metrics.GetSampleRate() + SILENCE_LAG;
            }
        }
    }

    std::int64_t Lag() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return chronometer->GetCurrentTimeStamp().count() - StampOf(frames);
    }
};

PulseRecordReader::PulseRecordReader(std::shared_ptr<Native::Pulse::ThreadedContext> context, std::string sourceName,
                                     AudioQuality quality, std::shared_ptr<const Time::IChronometer> chronometer)
    : m_impl(std::make_unique<Impl>(std::move(context), std::move(sourceName), quality, std::move(chronometer)))
{
    if (!m_impl->chronometer)
        throw std::logic_error("NotNull can not initialized by null");
}

PulseRecordReader::~PulseRecordReader()
{
    Stop();
}

void PulseRecordReader::Start()
{
    if (m_impl->running)
        return;
    m_impl->queue.Reset();
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->failure.clear();
        m_impl->droppedAhead = false;
        m_impl->usualLag = 0;
        m_impl->usualLagKnown = false;
        m_impl->realignBudget = 0;
        m_impl->realignUntil = 0;
        m_impl->frames = 0;
        m_impl->startStamp = m_impl->chronometer->GetCurrentTimeStamp().count();
    }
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
        m_impl->pending.clear();
        opened = m_impl->context->IsReadyLocked() && m_impl->OpenStream(error);
    }
    if (!opened)
        m_impl->Fail(error.empty() ? "the sound server went away" : error);
}

void PulseRecordReader::Stop()
{
    if (!m_impl->running.exchange(false))
        return;
    {
        MainLoopLock lock(m_impl->context->MainLoop());
        m_impl->CloseStream();
    }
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
        const auto result = m_impl->queue.PopUntil(packet, Clock::now() + std::chrono::milliseconds(50));
        if (result == PacketQueue::PopResult::Popped)
            return packet;
        const std::string failure = m_impl->Failure();
        if (!failure.empty() && m_impl->running)
            BOOST_THROW_EXCEPTION(AddStack(AudioReader::Exception("Recording from \"" + m_impl->sourceName + "\" failed: " + failure)));
        if (result == PacketQueue::PopResult::Released || !m_impl->running)
            return nullptr;
        if (m_impl->Lag() > SILENCE_LAG)
            m_impl->PushSilence();
    }
}

std::int64_t PulseRecordReader::GetDuration() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->StampOf(m_impl->frames) - m_impl->startStamp;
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
