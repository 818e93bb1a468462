#pragma once

#include "Korvel/AudIO/AudioMetrics.h"
#include "Korvel/AudIO/AudioQuality.h"

#include <Korvel/Proc/IDataAudio.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Korvel::AudIO
{
// Reads one audio input as packets time-stamped on a chronometer (microseconds).
class IAudioReader
{
public:
    virtual ~IAudioReader() = default;

    virtual void Start() = 0;
    // Ends capturing; Read then returns what is queued, then null.
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    // The next packet, waiting for one while running; null once stopped and drained. A failed
    // input throws AudioReader::Exception.
    virtual boost::intrusive_ptr<Proc::IDataAudio> Read() = 0;
    // Microseconds of audio delivered since Start.
    virtual std::int64_t GetDuration() const = 0;
    virtual AudioQuality GetAudioQuality() const = 0;
    virtual const AudioMetrics& GetMetrics() const = 0;
};
} // namespace Korvel::AudIO
