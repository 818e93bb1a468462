#pragma once

#include <Korvel/Player/IAudioRenderer.h>

#include <boost/intrusive_ptr.hpp>

#include <chrono>
#include <cstdint>

namespace Korvel::Player::Details
{
// The time that playback has reached: the sound output's clock while sound plays, otherwise a
// steady clock running from where the sound (or the last seek) left off. Engine thread only.
class PlaybackClock
{
public:
    // Sets the clock to `time` (µs), stopped until Start.
    void Reset(std::int64_t time);
    void Start();
    void Stop();
    bool IsRunning() const { return m_running; }

    // Follow the sound output from now on / no more (the steady clock carries on from its time).
    void FollowAudio(boost::intrusive_ptr<IAudioRenderer> renderer);
    void LeaveAudio();
    bool FollowsAudio() const { return static_cast<bool>(m_audio); }

    // The current time; a sound output without a clock makes the clock leave it. `lostAudio`
    // tells the caller it happened.
    std::int64_t Now(bool* lostAudio = nullptr);

private:
    std::int64_t SteadyNow() const;

    using Steady = std::chrono::steady_clock;
    boost::intrusive_ptr<IAudioRenderer> m_audio;
    bool m_running = false;
    std::int64_t m_time = 0; // at m_since when running
    Steady::time_point m_since = Steady::now();
};
}
