/*
 * Resamples a video stream onto evenly spaced output slots counted in microseconds. Read keeps the
 * frame now shown in m_current and one frame of lookahead in m_next, and moves forward through the
 * input until the lookahead lies after the slot. SlotTime turns a slot number into a time and
 * LastFrameEnd decides when the output stops. The mutex covers only the settings, which Read
 * copies once per call; the slot and frame state belongs to Read and OnSeek.
 */
#include "FrameRateFilter.h"

#include <Korvel/Proc/IData.h>

#include <cmath>

namespace Korvel::Core::Details
{
FrameRateFilter::FrameRateFilter(boost::intrusive_ptr<Proc::IStreamVideo> input,
                                 const Proc::SettingsFilterFrameRate& settings)
    : ForwardingStream<Proc::IFilterVideo>(input), m_video(std::move(input)), m_settings(settings)
{
}

// Computed from the index, not by adding up periods, so rounding errors do not accumulate. At
// 30000/1001 from time 0, slots 1, 2 and 3 fall at 33367, 66733 and 100100. The rate must not be
// zero; Read handles rates of zero or less before it gets here.
std::int64_t FrameRateFilter::SlotTime(std::int64_t index, const boost::rational<long long>& rate) const
{
    return m_firstTime
           + std::llround(static_cast<long double>(index) * 1000000.0L * rate.denominator() / rate.numerator());
}

std::int64_t FrameRateFilter::LastFrameEnd(const Proc::IDataVideo& frame, const boost::rational<long long>& rate) const
{
    std::int64_t shown = frame.GetDuration();
    if (shown <= 0)
    {
        const auto format = m_video->GetFormatCodec();
        const auto inputRate = format ? format->GetFrameRate() : boost::rational<long long>(0);
        // Frames without a duration get one period: an input rate of 25 gives 1/25 s, so 40000. A
        // missing format counts as rate 0 and falls back to the output rate.
        const auto period = inputRate > 0 ? 1 / inputRate : 1 / rate;
        shown = std::llround(1000000.0L * period.numerator() / period.denominator());
    }
    return frame.GetTimeStamp() + shown;
}

boost::intrusive_ptr<Proc::IDataVideo> FrameRateFilter::Read()
{
    if (Terminated())
        return nullptr;
    boost::rational<long long> rate;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        rate = m_settings.GetFrameRate();
    }
    if (rate <= 0)
    {
        // The source's own rate: frames pass unchanged.
        boost::intrusive_ptr<Proc::IDataVideo> frame = m_current ? std::move(m_current) : m_video->Read();
        if (frame)
            SetPosition(frame->GetTimeStamp());
        return frame;
    }
    if (!m_current)
    {
        // A null or untimed frame cannot anchor the slots. It is moved out, which leaves m_current
        // empty, so the next call tries again with the following frame.
        m_current = m_video->Read();
        if (!m_current || m_current->GetTimeStamp() == Proc::NO_TIME_STAMP)
            return std::move(m_current);
        m_firstTime = m_current->GetTimeStamp();
        m_slot = 0;
        m_appliedRate = rate;
    }
    // Going from 25 to 50 with m_slot at 3 and a first time of 0 puts the new first time at
    // 120000; the slots continue at 120000, 140000.
    if (rate != m_appliedRate)
    {
        // The slots of a new rate start where the next slot of the old one would have been.
        m_firstTime = SlotTime(m_slot, m_appliedRate);
        m_slot = 0;
        m_appliedRate = rate;
    }

    const std::int64_t time = SlotTime(m_slot, rate);
    // The latest frame stamped at or before the slot.
    while (!m_inputEnded && !Terminated())
    {
        // From 50 to 25 frames per second, slot 1 at 40000 passes over the frame at 20000, takes
        // the one at 40000 and keeps 60000 in m_next. From 25 to 50, slot 1 at 20000 leaves 40000
        // waiting and shows the first frame again.
        if (!m_next)
            m_next = m_video->Read();
        if (!m_next)
        {
            m_inputEnded = true;
            break;
        }
        if (m_next->GetTimeStamp() > time)
            break;
        m_current = std::move(m_next);
    }
    // A last frame at 80000 lasting 40000 still fills the slots at 80000 and 100000 at rate 50;
    // the slot at 120000 ends the output.
    if (Terminated() || (m_inputEnded && time >= LastFrameEnd(*m_current, rate)))
        return nullptr;

    // The same frame may serve several slots, so a copy gets the new stamp. m_current keeps its
    // own time, which LastFrameEnd needs.
    boost::intrusive_ptr<Proc::IDataVideo> frame = m_current->Copy(Proc::IDataVideo::COPY_SHARED);
    frame->SetTimeStamp(time);
    // Taken as the difference of two rounded slot times, so each frame ends exactly where the next
    // slot starts.
    frame->SetDuration(SlotTime(m_slot + 1, rate) - time);
    ++m_slot;
    SetPosition(time);
    return frame;
}

boost::intrusive_ptr<const Conf::IFormatCodecVideo> FrameRateFilter::GetFormatCodec() const
{
    const auto input = m_video->GetFormatCodec();
    if (!input)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_settings.UsesOriginalFrameRate())
        return input;
    auto output = input->Clone();
    output->SetFrameRate(m_settings.GetFrameRate().numerator(), m_settings.GetFrameRate().denominator());
    return output;
}

void FrameRateFilter::SetSettings(const Proc::Settings& settings)
{
    const auto& frameRate = dynamic_cast<const Proc::SettingsFilterFrameRate&>(settings);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings = frameRate;
}

// m_firstTime, m_slot and m_appliedRate need no reset: with m_current empty, Read sets them again
// from the first frame at the new position.
void FrameRateFilter::OnSeek()
{
    m_current.reset();
    m_next.reset();
    m_inputEnded = false;
}
}
