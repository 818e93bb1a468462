#pragma once

#include <Korvel/Time/IChronometer.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::AudIO::Details
{
// Places the frames a sound source hands over, at its own pace, on one recording's time line:
// packets continue one another from the chronometer's time stamp at Start, so they never overlap
// or leave gaps. A source that has delivered nothing for SILENCE_LAG gets its gap filled with
// silence up to the chronometer (FillSilence). Not thread-safe: the reader serialises the calls.
//
// Two kinds of surplus are dropped, oldest frames first:
// - what would end the time line more than SILENCE_LAG ahead of the chronometer (a backlog at
//   connect, a device clock that runs fast): those frames cannot have been taken after the start;
// - after a stall filled with silence, the backlog the source then hands over: it covers the
//   silence's time, so its oldest frames (as many as the silence) belong where the silence already
//   is, and only its newest frames follow on. The backlog comes in pieces, so the first frames
//   after a stall wait up to BACKLOG_WAIT for the rest of it before they are placed.
class RecordTimeLine
{
public:
    // Receives each piece placed on the time line (`data` null: silence) with its stamp and
    // duration in µs; false when it could not be kept (the time line does not advance then).
    using Sink = std::function<bool(const std::uint8_t* data, std::size_t frames, std::int64_t stamp,
                                    std::int64_t duration)>;

    // Silence is inserted beyond this lag (µs).
    static constexpr std::int64_t SILENCE_LAG = 200000;
    // How long (µs) the first frames after a stall wait for the rest of a backlog.
    static constexpr std::int64_t BACKLOG_WAIT = 100000;

    RecordTimeLine(std::shared_ptr<const Time::IChronometer> chronometer, int sampleRate, std::size_t frameBytes,
                   std::size_t packetFrames, std::string sourceName, Sink sink);

    // Starts the time line at the chronometer's time stamp; forgets everything held.
    void Start();
    // `bytes` more of the source's data, oldest first. Whole packets are placed; the rest is held.
    void Deliver(const std::uint8_t* data, std::size_t bytes);
    // Places every whole frame held, a last short packet included (at the end of the recording).
    void Flush();
    // Places what is held, then fills the time from there up to the chronometer with silence.
    void FillSilence();

    // How far the time line, with what is held, ends behind the chronometer (µs).
    std::int64_t Lag() const;
    // The time placed so far (µs).
    std::int64_t Duration() const;

private:
    std::int64_t Now() const;
    std::int64_t StampOf(std::int64_t frameCount) const;
    std::size_t HeldFrames() const;
    bool Realigning(std::int64_t now) const;
    // Drops the oldest held frames that would end the time line later than where it usually ends.
    void DropBacklog(std::int64_t now);
    // Places the held frames in packets, the last shorter one too when `all`.
    void PlaceHeld(bool all);
    void Place(const std::uint8_t* data, std::size_t frameCount);
    // How many of the oldest of `frameCount` frames would end the time line more than the silence
    // lag ahead of the chronometer.
    std::size_t FramesAhead(std::size_t frameCount) const;
    void DropHeld(std::size_t frameCount);

    std::shared_ptr<const Time::IChronometer> m_chronometer;
    int m_sampleRate;
    std::size_t m_frameBytes;
    std::size_t m_packetFrames;
    std::string m_sourceName;
    Sink m_sink;

    std::int64_t m_startStamp = 0;
    std::int64_t m_frames = 0;
    std::vector<std::uint8_t> m_held;
    bool m_droppedAhead = false; // logged once per run
    // Where the time line usually ends against the chronometer after a packet (the source's own
    // latency; negative for a source that renders ahead), smoothed over the packets.
    std::int64_t m_usualLag = 0;
    bool m_usualLagKnown = false;
    // After a stall filled with silence: until `m_realignUntil` (chronometer µs) up to
    // `m_realignBudget` frames of backlog are dropped, and until `m_holdUntil` what comes is held.
    std::int64_t m_realignUntil = 0;
    std::int64_t m_realignBudget = 0;
    std::int64_t m_holdUntil = 0;
};
} // namespace Korvel::AudIO::Details
