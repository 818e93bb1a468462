#include "AudIOTesting/PulseTestServer.h"

#include "PulseClient/Queries.h"

#include <atomic>
#include <cmath>
#include <mutex>

namespace Korvel::AudIO::Testing
{
using Native::Pulse::Clock;
using Native::Pulse::Completion;
using Native::Pulse::MainLoopLock;

namespace
{
Clock::time_point Deadline()
{
    return Clock::now() + std::chrono::seconds(3);
}

struct IndexRequest
{
    Completion completion;
    std::uint32_t index = PA_INVALID_INDEX;
    static void OnIndex(pa_context*, std::uint32_t index, void* userData)
    {
        auto* request = static_cast<IndexRequest*>(userData);
        request->index = index;
        request->completion.Finish();
    }
};

struct SuccessRequest
{
    Completion completion;
    static void OnDone(pa_context*, int, void* userData) { static_cast<SuccessRequest*>(userData)->completion.Finish(); }
};
} // namespace

struct PulseTestServer::Impl
{
    Native::Pulse::ThreadedContext context{"Lumetra tests", std::string()};
};

PulseTestServer& PulseTestServer::Instance()
{
    static PulseTestServer server;
    return server;
}

PulseTestServer::PulseTestServer()
    : m_impl(std::make_unique<Impl>())
{
}

PulseTestServer::~PulseTestServer() = default;

bool PulseTestServer::Available()
{
    return Native::Pulse::QueryServerInfo(m_impl->context, Deadline()).has_value();
}

std::int64_t PulseTestServer::LoadModule(const std::string& name, const std::string& arguments)
{
    IndexRequest request;
    if (!m_impl->context.Request(Deadline(), request.completion, [&](pa_context* pulse) {
            return pa_context_load_module(pulse, name.c_str(), arguments.c_str(), &IndexRequest::OnIndex, &request);
        }))
        return -1;
    return request.index == PA_INVALID_INDEX ? -1 : static_cast<std::int64_t>(request.index);
}

void PulseTestServer::UnloadModule(std::int64_t index)
{
    if (index < 0)
        return;
    SuccessRequest request;
    m_impl->context.Request(Deadline(), request.completion, [&](pa_context* pulse) {
        return pa_context_unload_module(pulse, static_cast<std::uint32_t>(index), &SuccessRequest::OnDone, &request);
    });
}

bool PulseTestServer::SuspendSource(const std::string& name, bool suspend)
{
    SuccessRequest request;
    return m_impl->context.Request(Deadline(), request.completion, [&](pa_context* pulse) {
        return pa_context_suspend_source_by_name(pulse, name.c_str(), suspend ? 1 : 0, &SuccessRequest::OnDone, &request);
    });
}

std::string PulseTestServer::DefaultSink()
{
    const auto server = Native::Pulse::QueryServerInfo(m_impl->context, Deadline());
    return server ? server->defaultSinkName : std::string();
}

namespace
{
struct FirstData
{
    Completion completion;
    static void OnReadable(pa_stream* stream, std::size_t, void* userData)
    {
        const void* data = nullptr;
        std::size_t size = 0;
        while (pa_stream_peek(stream, &data, &size) == 0 && size > 0)
            pa_stream_drop(stream);
        static_cast<FirstData*>(userData)->completion.Finish();
    }
};

// Milliseconds until a new recording of the source gets data; -1 when none came in `limit`.
long FirstDataDelay(Native::Pulse::ThreadedContext& context, const std::string& source, std::chrono::milliseconds limit)
{
    FirstData first;
    pa_stream* stream = nullptr;
    const auto start = Clock::now();
    {
        MainLoopLock lock(context.MainLoop());
        pa_sample_spec spec{PA_SAMPLE_S16NE, 44100, 2};
        stream = pa_stream_new(context.Context(), "test probe", &spec, nullptr);
        if (!stream)
            return -1;
        pa_stream_set_read_callback(stream, &FirstData::OnReadable, &first);
        pa_buffer_attr attributes;
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.tlength = attributes.prebuf = attributes.minreq = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(20000, &spec));
        pa_stream_connect_record(stream, source.c_str(), &attributes, PA_STREAM_ADJUST_LATENCY);
    }
    const bool arrived = first.completion.WaitUntil(start + limit);
    const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    MainLoopLock lock(context.MainLoop());
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    return arrived ? static_cast<long>(delay) : -1;
}
} // namespace

bool PulseTestServer::WakeDefaultSink()
{
    static TonePlayer silence;
    static bool playing = silence.Start(440.0, 0.0);
    if (!playing || !m_impl->context.Connect(Deadline()))
        return false;
    const std::string monitor = DefaultSink() + ".monitor";
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end)
    {
        const long delay = FirstDataDelay(m_impl->context, monitor, std::chrono::milliseconds(2500));
        if (delay >= 0 && delay < 100)
            return true;
    }
    return false;
}

SineSource::SineSource(const std::string& name, int frequency, int rate)
    : m_name(name)
{
    m_module = PulseTestServer::Instance().LoadModule(
        "module-sine-source",
        "source_name=" + name + " frequency=" + std::to_string(frequency) + " rate=" + std::to_string(rate));
}

SineSource::~SineSource()
{
    PulseTestServer::Instance().UnloadModule(m_module);
}

struct TonePlayer::Impl
{
    Native::Pulse::ThreadedContext context{"Lumetra test tone", std::string()};
    pa_stream* stream = nullptr; // under the main-loop lock
    double frequency = 440.0;
    double amplitude = 0.5;
    int rate = 48000;
    std::uint64_t position = 0;
    std::atomic<int> underflows{0};

    static void OnUnderflow(pa_stream*, void* userData)
    {
        ++static_cast<Impl*>(userData)->underflows;
    }

    static void OnWritable(pa_stream* stream, std::size_t bytes, void* userData)
    {
        auto* impl = static_cast<Impl*>(userData);
        const std::size_t frames = bytes / 4;
        std::vector<std::int16_t> samples(frames * 2);
        for (std::size_t i = 0; i < frames; ++i)
        {
            const double t = static_cast<double>(impl->position++) / impl->rate;
            const auto value = static_cast<std::int16_t>(std::lround(impl->amplitude * 32767.0 * std::sin(2.0 * M_PI * impl->frequency * t)));
            samples[2 * i] = value;
            samples[2 * i + 1] = value;
        }
        pa_stream_write(stream, samples.data(), frames * 4, nullptr, 0, PA_SEEK_RELATIVE);
    }

    void Close()
    {
        if (!stream)
            return;
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }
};

TonePlayer::TonePlayer()
    : m_impl(std::make_unique<Impl>())
{
}

TonePlayer::~TonePlayer()
{
    Stop();
}

bool TonePlayer::Start(double frequency, double amplitude, const std::string& sink, int rate)
{
    Stop();
    if (!m_impl->context.Connect(Deadline()))
        return false;
    MainLoopLock lock(m_impl->context.MainLoop());
    m_impl->frequency = frequency;
    m_impl->amplitude = amplitude;
    m_impl->rate = rate;
    m_impl->position = 0;
    m_impl->underflows = 0;
    pa_sample_spec spec{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(rate), 2};
    m_impl->stream = pa_stream_new(m_impl->context.Context(), "test tone", &spec, nullptr);
    if (!m_impl->stream)
        return false;
    pa_stream_set_write_callback(m_impl->stream, &Impl::OnWritable, m_impl.get());
    pa_stream_set_underflow_callback(m_impl->stream, &Impl::OnUnderflow, m_impl.get());
    pa_buffer_attr attributes;
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(40000, &spec));
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(m_impl->stream, sink.empty() ? nullptr : sink.c_str(), &attributes,
                                   PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
    {
        m_impl->Close();
        return false;
    }
    return true;
}

int TonePlayer::Underflows() const
{
    return m_impl->underflows;
}

void TonePlayer::Stop()
{
    MainLoopLock lock(m_impl->context.MainLoop());
    m_impl->Close();
}
} // namespace Korvel::AudIO::Testing
