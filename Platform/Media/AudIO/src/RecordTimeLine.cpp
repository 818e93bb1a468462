/*
 * Turns bursts of source bytes into contiguous pieces, stamped from one running frame count, and
 * passes them to the sink. Deliver collects bytes and places whole packets; FillSilence advances
 * the same count without data and opens a realigning window, in which later deliveries first lose
 * the backlog that the silence already covers. Start has to run first, since stamps count from its
 * chronometer reading. The smoothed usual lag, learnt outside that window, decides where the sound
 * resumes.
 */
#include "RecordTimeLine.h"

#include <glog/logging.h>

#include <algorithm>
#include <stdexcept>

namespace Korvel::AudIO::Details
{
RecordTimeLine::RecordTimeLine(std::shared_ptr<const Time::IChronometer> chronometer, int sampleRate,
                               std::size_t frameBytes, std::size_t packetFrames, std::string sourceName, Sink sink)
    : m_chronometer(std::move(chronometer))
    , m_sampleRate(sampleRate)
    , m_frameBytes(frameBytes)
    , m_packetFrames(packetFrames)
    , m_sourceName(std::move(sourceName))
    , m_sink(std::move(sink))
{
    if (!m_chronometer || !m_sink || m_sampleRate <= 0 || m_frameBytes == 0 || m_packetFrames == 0)
        throw std::invalid_argument("RecordTimeLine: a chronometer, a sink and a format are needed");
}

void RecordTimeLine::Start()
{
    m_startStamp = Now();
    m_frames = 0;
    m_held.clear();
    m_droppedAhead = false;
    m_usualLag = 0;
    m_usualLagKnown = false;
    m_realignUntil = 0;
    m_realignBudget = 0;
    m_holdUntil = 0;
}

void RecordTimeLine::Deliver(const std::uint8_t* data, std::size_t bytes)
{
    m_held.insert(m_held.end(), data, data + bytes);
    const std::int64_t now = Now();
    if (Realigning(now))
    {
        DropBacklog(now);
        if (Realigning(now))
        {
            // Zero means no wait is running: the first delivery after a silence sets the deadline
            // and later ones keep it. If DropBacklog has used up the budget, realigning is over
            // and the frames are placed at once.
            if (m_holdUntil == 0)
                m_holdUntil = now + BACKLOG_WAIT;
            if (now < m_holdUntil)
                return;
        }
    }
    PlaceHeld(false);
}

void RecordTimeLine::Flush()
{
    PlaceHeld(true);
}

void RecordTimeLine::FillSilence()
{
    PlaceHeld(true);
    const std::int64_t now = Now();
    const std::int64_t missing = (now - StampOf(m_frames)) * m_sampleRate / 1000000;
    if (missing <= 0)
        return;
    if (!m_sink(nullptr, static_cast<std::size_t>(missing), StampOf(m_frames),
                StampOf(m_frames + missing) - StampOf(m_frames)))
        return;
    m_frames += missing;
    // Without a known usual lag there is no position to realign to. Otherwise 300 ms of silence
    // open a window of 500 ms, and a second stall inside it adds to the budget still left.
    if (m_usualLagKnown)
    {
        if (now >= m_realignUntil)
            m_realignBudget = 0;
        m_realignBudget += missing;
        m_realignUntil = now + missing * 1000000 / m_sampleRate + SILENCE_LAG;
        m_holdUntil = 0;
    }
}

std::int64_t RecordTimeLine::Lag() const
{
    return Now() - StampOf(m_frames + static_cast<std::int64_t>(HeldFrames()));
}

std::int64_t RecordTimeLine::Duration() const
{
    return StampOf(m_frames) - m_startStamp;
}

std::int64_t RecordTimeLine::Now() const
{
    return m_chronometer->GetCurrentTimeStamp().count();
}

std::int64_t RecordTimeLine::StampOf(std::int64_t frameCount) const
{
    // Computing from the total count keeps rounding from adding up: at 44100 Hz the first two
    // frames end at 22 and 45 µs, not 22 and 44.
    return m_startStamp + frameCount * 1000000 / m_sampleRate;
}

std::size_t RecordTimeLine::HeldFrames() const
{
    return m_held.size() / m_frameBytes;
}

bool RecordTimeLine::Realigning(std::int64_t now) const
{
    return m_realignBudget > 0 && now < m_realignUntil;
}

void RecordTimeLine::DropBacklog(std::int64_t now)
{
    const std::int64_t room = std::max<std::int64_t>(0, (now - m_usualLag - StampOf(m_frames)) * m_sampleRate / 1000000);
    const std::int64_t surplus = static_cast<std::int64_t>(HeldFrames()) - room;
    const std::int64_t excess = std::min(m_realignBudget, surplus);
    if (excess <= 0)
        return;
    VLOG(1) << __PRETTY_FUNCTION__ << ": \"" << m_sourceName << "\" after a stall: dropping "
            << excess * 1000 / m_sampleRate << " ms of backlog";
    DropHeld(static_cast<std::size_t>(excess));
    m_realignBudget -= excess;
}

void RecordTimeLine::PlaceHeld(bool all)
{
    const std::size_t held = HeldFrames();
    std::size_t placed = 0;
    while (held - placed >= m_packetFrames || (all && held > placed))
    {
        const std::size_t count = std::min(m_packetFrames, held - placed);
        Place(m_held.data() + placed * m_frameBytes, count);
        placed += count;
    }
    DropHeld(placed);
}

void RecordTimeLine::Place(const std::uint8_t* data, std::size_t frameCount)
{
    const std::int64_t now = Now();
    const bool realigning = Realigning(now);
    // While realigning, the backlog was dropped before the frames were placed.
    const std::size_t excess = realigning ? 0 : FramesAhead(frameCount);
    if (excess > 0 && !m_droppedAhead)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": \"" << m_sourceName << "\" delivers more than the time since the start; "
                     << "dropping what lies more than " << SILENCE_LAG / 1000 << " ms ahead";
        m_droppedAhead = true;
    }
    data += excess * m_frameBytes;
    frameCount -= excess;
    if (frameCount > 0)
    {
        const auto count = static_cast<std::int64_t>(frameCount);
        // A refused piece leaves the count alone, so the next piece takes its stamp; PlaceHeld
        // discards the refused frames all the same.
        if (!m_sink(data, frameCount, StampOf(m_frames), StampOf(m_frames + count) - StampOf(m_frames)))
            return;
        m_frames += count;
    }
    if (realigning)
        return;
    const std::int64_t lag = std::clamp<std::int64_t>(now - StampOf(m_frames), -SILENCE_LAG, SILENCE_LAG);
    // One odd packet moves the average by a sixteenth: 16000 µs followed by a lag of 32000 gives
    // 17000. Packets placed while realigning returned above, so a stall does not shift the
    // reference.
    m_usualLag = m_usualLagKnown ? (m_usualLag * 15 + lag) / 16 : lag;
    m_usualLagKnown = true;
}

std::size_t RecordTimeLine::FramesAhead(std::size_t frameCount) const
{
    const std::int64_t ahead = StampOf(m_frames + static_cast<std::int64_t>(frameCount)) - Now();
    if (ahead <= SILENCE_LAG)
        return 0;
    // Past the limit, the cut is measured back to the chronometer: a 20 ms packet ending 210 ms
    // ahead is dropped whole.
    return std::min(static_cast<std::size_t>(ahead * m_sampleRate / 1000000), frameCount);
}

void RecordTimeLine::DropHeld(std::size_t frameCount)
{
    m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(frameCount * m_frameBytes));
}
} // namespace Korvel::AudIO::Details
