#pragma once

#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Proc/IDataAudio.h>
#include <Korvel/RefCount.h>

#include <cstdint>
#include <optional>

namespace Korvel::Player
{
// The sound output as the engine drives it: the master clock of playback. Called by one thread at
// a time: Open on a thread of its own (it may wait seconds for a sound server), the rest from the
// engine thread. Sound is interleaved 16-bit stereo (the engine's input format).
class IAudioRenderer : public virtual IRefCountable
{
public:
    // Starts a new run whose first sample has stream time `start` (µs), dropping what was queued.
    // Starts paused. False when there is no sound output.
    virtual bool Open(const Conf::SampleInfo& format, std::int64_t start) = 0;
    // Queues a packet after the previous ones. False when the output has gone.
    virtual bool Write(const Proc::IDataAudio& packet) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Stream time (µs) of the sound being heard now; empty when not open or the output has gone.
    virtual std::optional<std::int64_t> GetPlayedTime() = 0;
    // Stream time just after the last queued sample.
    virtual std::int64_t GetQueuedEnd() const = 0;
    virtual void Close() = 0;
};
}
