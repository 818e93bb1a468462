#include "AudioMixerFilter.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/DataAudioFF.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Korvel::Core::Details
{
namespace
{
constexpr std::int64_t CONTINUITY_TOLERANCE = 40000; // µs
constexpr std::int64_t LARGEST_GAP = 60000000;      // µs; a larger jump restarts the input's time line

std::int64_t ToPosition(std::int64_t time, int rate)
{
    return av_rescale_q_rnd(time, AV_TIME_BASE_Q, AVRational{1, rate},
                            static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

std::int64_t ToTime(std::int64_t position, int rate)
{
    return av_rescale_q(position, AVRational{1, rate}, AV_TIME_BASE_Q);
}

Conf::SampleInfo S16Of(const Conf::SampleInfo& info)
{
    return Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, info.GetSampleRate(), info.GetChannelLayout());
}
}

AudioMixerFilter::~AudioMixerFilter()
{
    StopReaders();
}

void AudioMixerFilter::AddInput(boost::intrusive_ptr<Proc::IStreamAudio> input, int level)
{
    if (!input)
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("Null mixer input")), BOOST_CURRENT_LOCATION);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_started)
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("Mixer inputs must be added before reading")),
                               BOOST_CURRENT_LOCATION);
    auto lane = std::make_unique<Lane>();
    lane->stream = std::move(input);
    lane->gain = level / 100.0;
    m_lanes.push_back(std::move(lane));
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> AudioMixerFilter::GetFormatCodec() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_lanes.empty())
        return nullptr;
    const auto first = m_lanes.front()->stream->GetFormatCodec();
    auto output = first ? first->Clone() : Conf::IFormatCodecAudio::Create();
    if (m_channels > 0)
        output->SetSampleInfo(m_output);
    else
        output->SetSampleFormat(Conf::SAMPLE_FMT_S16);
    return output;
}

std::int64_t AudioMixerFilter::GetDuration() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::int64_t duration = 0;
    for (const auto& lane : m_lanes)
        duration = std::max(duration, lane->stream->GetDuration());
    return duration;
}

void AudioMixerFilter::Start()
{
    // Under m_mutex.
    m_started = true;
    if (!m_lanes.empty())
    {
        const auto first = m_lanes.front()->stream->GetFormatCodec();
        const Conf::SampleInfo info = first ? first->GetSampleInfo() : Conf::SampleInfo();
        if (info.GetSampleRate() > 0 && info.layout.IsSet())
        {
            m_output = S16Of(info);
            m_channels = m_output.GetChannelsCount();
        }
    }
    StartReaders();
}

void AudioMixerFilter::StartReaders()
{
    // Under m_mutex.
    for (auto& lane : m_lanes)
    {
        lane->lastDelivery = std::chrono::steady_clock::now();
        lane->reader = std::thread(&AudioMixerFilter::RunReader, this, std::ref(*lane));
    }
}

bool AudioMixerFilter::RequestSeek(std::int64_t time, boost::intrusive_ptr<Proc::IStream>)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seekTarget = std::max<std::int64_t>(time, 0);
    return !m_lanes.empty();
}

void AudioMixerFilter::DoSeek()
{
    PauseReaders();
    std::int64_t target = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        target = m_seekTarget;
    }
    bool any = false;
    for (auto& lane : m_lanes)
    {
        bool sought = false;
        if (lane->stream->RequestSeek(target, nullptr))
        {
            lane->stream->DoSeek();
            sought = lane->stream->GetSeekResult();
        }
        any = any || sought;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& lane : m_lanes)
    {
        lane->pending.clear();
        lane->samples.clear();
        lane->ended = false;
        lane->error = nullptr;
        lane->converter.reset();
        lane->start = 0;
        lane->placed = false;
    }
    m_windowKnown = false;
    m_restartKnown = true;
    m_restart = target;
    m_position = target;
    m_seekResult = any;
    m_pausing = false;
    if (m_started && !m_terminated)
        StartReaders();
}

void AudioMixerFilter::PauseReaders()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pausing = true;
        m_changed.notify_all();
    }
    for (auto& lane : m_lanes)
        if (lane->reader.joinable())
            lane->reader.join();
}

void AudioMixerFilter::RunReader(Lane& lane)
{
    try
    {
        while (!m_terminated && !m_pausing)
        {
            boost::intrusive_ptr<Proc::IDataAudio> packet = lane.stream->Read();
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_pausing)
                return;
            if (!packet)
                break;
            lane.pending.push_back(std::move(packet));
            lane.lastDelivery = std::chrono::steady_clock::now();
            m_changed.notify_all();
        }
    }
    catch (...)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        lane.error = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pausing)
        return;
    lane.ended = true;
    m_changed.notify_all();
}

std::int64_t AudioMixerFilter::Frames(const Lane& lane) const
{
    return m_channels > 0 ? static_cast<std::int64_t>(lane.samples.size()) / m_channels : 0;
}

void AudioMixerFilter::Trim(Lane& lane, std::int64_t position)
{
    const std::int64_t drop = std::clamp<std::int64_t>(position - lane.start, 0, Frames(lane));
    lane.samples.erase(lane.samples.begin(), lane.samples.begin() + drop * m_channels);
    lane.start += drop;
}

void AudioMixerFilter::Place(Lane& lane, const Proc::IDataAudio& packet)
{
    if (m_channels == 0)
    {
        // No description said it: the first packet decides the output.
        m_output = S16Of(packet.GetSampleInfo());
        m_channels = m_output.GetChannelsCount();
    }
    if (!lane.converter)
        lane.converter = std::make_unique<SampleConverter>(m_output);
    const Proc::SafeFrame converted = lane.converter->Convert(packet);
    const std::int64_t count = converted->nb_samples;
    if (count <= 0)
        return;
    const int rate = m_output.GetSampleRate();
    const std::int64_t end = lane.start + Frames(lane);
    std::int64_t position = packet.GetTimeStamp() == Proc::NO_TIME_STAMP
                                ? (lane.placed ? end : m_window)
                                : ToPosition(packet.GetTimeStamp(), rate);
    std::int64_t skip = 0;
    if (!lane.placed)
    {
        lane.start = position;
        lane.placed = true;
    }
    else
    {
        const std::int64_t drift = position - end;
        if (std::llabs(drift) <= ToPosition(CONTINUITY_TOLERANCE, rate))
        {
            position = end;
        }
        else if (drift > ToPosition(LARGEST_GAP, rate) || drift < -ToPosition(LARGEST_GAP, rate))
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": an input jumped by " << ToTime(drift, rate)
                         << " µs; its time line restarts";
            lane.samples.clear();
            lane.start = position;
        }
        else if (drift > 0)
        {
            lane.samples.insert(lane.samples.end(), static_cast<std::size_t>(drift * m_channels), 0);
        }
        else
        {
            skip = std::min(-drift, count);
        }
    }
    const auto* data = reinterpret_cast<const std::int16_t*>(converted->data[0]);
    lane.samples.insert(lane.samples.end(), data + skip * m_channels, data + count * m_channels);
    if (m_windowKnown)
        Trim(lane, m_window);
}

boost::intrusive_ptr<Proc::IDataAudio> AudioMixerFilter::Mix(std::int64_t end)
{
    const std::int64_t frames = end - m_window;
    boost::intrusive_ptr<Proc::DataAudioFF> output = Proc::DataAudioFF::Create(m_output, static_cast<std::uint32_t>(frames));
    auto* out = reinterpret_cast<std::int16_t*>(output->GetData());
    std::vector<double> sums(static_cast<std::size_t>(frames * m_channels), 0.0);
    for (const auto& lane : m_lanes)
    {
        if (!lane->placed)
            continue;
        const std::int64_t from = std::max(m_window, lane->start);
        const std::int64_t to = std::min(end, lane->start + Frames(*lane));
        for (std::int64_t position = from; position < to; ++position)
        {
            const std::size_t source = static_cast<std::size_t>((position - lane->start) * m_channels);
            const std::size_t target = static_cast<std::size_t>((position - m_window) * m_channels);
            for (int channel = 0; channel < m_channels; ++channel)
                sums[target + channel] += lane->samples[source + channel] * lane->gain;
        }
    }
    for (std::size_t i = 0; i < sums.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(sums[i]), -32768L, 32767L));
    output->SetTimeStamp(ToTime(m_window, m_output.GetSampleRate()));
    output->SetDuration(ToTime(end, m_output.GetSampleRate()) - output->GetTimeStamp());
    m_window = end;
    for (auto& lane : m_lanes)
        if (lane->placed)
            Trim(*lane, m_window);
    m_position = ToTime(m_window, m_output.GetSampleRate());
    return output;
}

template <class Predicate>
bool AudioMixerFilter::SilentLongEnough(Predicate waiting, std::chrono::steady_clock::time_point& retry) const
{
    const auto bound = std::chrono::microseconds(LATE_INPUT_BOUND);
    const auto now = std::chrono::steady_clock::now();
    bool silent = true;
    for (const auto& lane : m_lanes)
    {
        if (!waiting(*lane) || now - lane->lastDelivery >= bound)
            continue;
        silent = false;
        retry = std::min(retry, lane->lastDelivery + bound);
    }
    return silent;
}

boost::intrusive_ptr<Proc::IDataAudio> AudioMixerFilter::Read()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_started)
        Start();
    if (m_lanes.empty())
        return nullptr;
    for (;;)
    {
        if (m_terminated)
            return nullptr;
        auto retry = std::chrono::steady_clock::time_point::max();
        for (auto& lane : m_lanes)
        {
            if (lane->error)
                std::rethrow_exception(std::exchange(lane->error, nullptr));
            while (!lane->pending.empty())
            {
                const auto packet = std::move(lane->pending.front());
                lane->pending.pop_front();
                Place(*lane, *packet);
            }
        }

        bool allEnded = true;
        for (const auto& lane : m_lanes)
            allEnded = allEnded && lane->ended;
        if (!m_windowKnown)
        {
            // The time line starts at the earliest first sample, once every input has spoken
            // (or ended), or one input is a bound ahead of the others.
            bool any = false;
            bool everyInputKnown = true;
            std::int64_t earliest = 0;
            std::int64_t furthest = 0;
            for (const auto& lane : m_lanes)
            {
                if (lane->placed && Frames(*lane) > 0)
                {
                    earliest = any ? std::min(earliest, lane->start) : lane->start;
                    furthest = any ? std::max(furthest, lane->start + Frames(*lane)) : lane->start + Frames(*lane);
                    any = true;
                }
                else if (!lane->ended)
                {
                    everyInputKnown = false;
                }
            }
            if (!any && allEnded)
                return nullptr;
            if (m_restartKnown && m_channels > 0)
            {
                // After a seek the output starts at the asked time, whatever the inputs' packets
                // around it cover.
                m_window = ToPosition(m_restart, m_output.GetSampleRate());
                m_windowKnown = true;
                m_restartKnown = false;
                for (auto& lane : m_lanes)
                    if (lane->placed)
                        Trim(*lane, m_window);
            }
            const bool othersAhead = furthest - earliest >= ToPosition(LATE_INPUT_BOUND, m_output.GetSampleRate());
            if (!m_windowKnown && any
                && (everyInputKnown
                    || (othersAhead
                        && SilentLongEnough([](const Lane& lane) { return !lane.placed && !lane.ended; }, retry))))
            {
                m_window = earliest;
                m_windowKnown = true;
                for (auto& lane : m_lanes)
                    if (lane->placed)
                        Trim(*lane, m_window);
            }
        }
        if (m_windowKnown)
        {
            const int rate = m_output.GetSampleRate();
            std::int64_t end = m_window + std::max(1, rate / 50);
            bool covered = true;
            std::int64_t furthest = m_window;
            auto laneCovered = [&](const Lane& lane) {
                const std::int64_t dataEnd = lane.start + Frames(lane);
                return lane.ended || (lane.placed && (dataEnd >= end || lane.start >= end));
            };
            for (const auto& lane : m_lanes)
            {
                if (lane->placed)
                    furthest = std::max(furthest, lane->start + Frames(*lane));
                covered = covered && laneCovered(*lane);
            }
            if (allEnded)
            {
                if (furthest <= m_window)
                    return nullptr;
                return Mix(std::min(end, furthest));
            }
            if (covered)
                return Mix(end);
            if (furthest - end >= ToPosition(LATE_INPUT_BOUND, rate)
                && SilentLongEnough([&](const Lane& lane) { return !laneCovered(lane); }, retry))
                return Mix(end);
        }
        if (retry == std::chrono::steady_clock::time_point::max())
            m_changed.wait(lock);
        else
            m_changed.wait_until(lock, retry);
    }
}

void AudioMixerFilter::Terminate()
{
    m_terminated = true;
    std::vector<boost::intrusive_ptr<Proc::IStreamAudio>> inputs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& lane : m_lanes)
            inputs.push_back(lane->stream);
        m_changed.notify_all();
    }
    for (const auto& input : inputs)
        input->Terminate();
}

void AudioMixerFilter::ReleaseInternalData()
{
    std::vector<boost::intrusive_ptr<Proc::IStreamAudio>> inputs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& lane : m_lanes)
        {
            inputs.push_back(lane->stream);
            lane->pending.clear();
        }
        m_changed.notify_all();
    }
    for (const auto& input : inputs)
        input->ReleaseInternalData();
}

void AudioMixerFilter::StopReaders()
{
    bool running = false;
    for (const auto& lane : m_lanes)
        running = running || lane->reader.joinable();
    if (!running)
        return;
    bool allEnded = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& lane : m_lanes)
            allEnded = allEnded && lane->ended;
    }
    if (!allEnded)
    {
        try
        {
            Terminate();
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": terminating the inputs failed: "
                       << boost::current_exception_diagnostic_information();
        }
    }
    for (auto& lane : m_lanes)
        if (lane->reader.joinable())
            lane->reader.join();
}
}
