#pragma once

#include "Native/DriverConnection.h"

#include <Korvel/AudIO/IAudioReader.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Time/IChronometer.h>

#include <cstddef>
#include <memory>

namespace Korvel::Rv::Service
{
// Reads the kernel driver's shared queue on a thread of its own and turns each entry into a
// packet time-stamped on the chronometer; while the driver delivers nothing, Read fills the
// time up with silence. Entries (little-endian): u32 payload size (0 = stop), float32 sample
// rate, float32 channel count (above 1.0: stereo), then interleaved float32 samples.
class SGAudioReader : public AudIO::IAudioReader
{
public:
    // Packets queued beyond this are dropped, oldest first, with an error in the log.
    static constexpr std::int64_t PACKET_QUEUE_SOFT_CAP = 3000;

    // Maps the driver's queue and starts its tap on the process-wide driver connection.
    SGAudioReader(Native::io_connect_t connection, Native::task_port_t task);
    SGAudioReader(std::shared_ptr<Native::IDriverConnection> driver, Native::io_connect_t connection,
                  Native::task_port_t task);
    ~SGAudioReader() override;

    void Start() override;
    void Stop() override;
    bool IsRunning() const override;
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    std::int64_t GetDuration() const override;
    AudIO::AudioQuality GetAudioQuality() const override;
    const AudIO::AudioMetrics& GetMetrics() const override;

    // Throws std::out_of_range for a quality outside 0 to 9.
    void SetAudioQuality(AudIO::AudioQuality quality);
    void SetChronometer(const std::shared_ptr<const Time::IChronometer>& chronometer);

    // The queue is mapped and the driver's tap started: the reader can deliver the driver's audio.
    bool IsOpen() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
} // namespace Korvel::Rv::Service
