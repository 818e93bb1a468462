#pragma once

#include "Korvel/AudIO/AudioReader.h"

#include <Korvel/Time/IChronometer.h>

#include <memory>
#include <string>

namespace Native::Pulse
{
class ThreadedContext;
}

namespace Korvel::AudIO::Details
{
// Records one Pulse source at exactly the metrics' format (signed 16-bit at the quality's rate
// and channel count; the server converts) in packets of 20 ms. Packet time stamps continue
// one another from the chronometer's time stamp at Start, so they never overlap or leave gaps;
// when the source delivers nothing while the chronometer runs more than 200 ms ahead, Read
// fills the gap with silence, and the backlog the source hands over after such a stall keeps
// only what the silence does not cover (RecordTimeLine).
// A virtual source that renders ahead in blocks (a sine source) gets stamps ahead of the
// chronometer; consumers align by time stamps, not arrival. A failed stream makes Read throw AudioReader::Exception.
class PulseRecordReader : public AudioReader
{
public:
    // Silence is inserted beyond this lag (µs).
    static constexpr std::int64_t SILENCE_LAG = 200000;
    // Packets queued beyond this are dropped, oldest first (10 s of audio).
    static constexpr std::size_t QUEUE_SOFT_CAP = 500;

    PulseRecordReader(std::shared_ptr<Native::Pulse::ThreadedContext> context, std::string sourceName,
                      AudioQuality quality, std::shared_ptr<const Time::IChronometer> chronometer);
    ~PulseRecordReader() override;

    void Start() override;
    void Stop() override;
    bool IsRunning() const override;
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    std::int64_t GetDuration() const override;
    AudioQuality GetAudioQuality() const override;
    const AudioMetrics& GetMetrics() const override;

    const std::string& GetSourceName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
} // namespace Korvel::AudIO::Details
