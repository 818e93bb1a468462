/*
 * Gives playback time from the sound output while it has one, else from a steady clock. Each sound
 * reading is stored with its moment, so the steady clock can take over from it.
 */
#include "PlaybackClock.h"

#include <algorithm>

namespace Korvel::Player::Details
{
void PlaybackClock::Reset(std::int64_t time)
{
    m_running = false;
    m_time = time;
}

void PlaybackClock::Start()
{
    if (m_running)
        return;
    m_since = Steady::now();
    m_running = true;
}

void PlaybackClock::Stop()
{
    m_time = Now();
    m_running = false;
}

void PlaybackClock::FollowAudio(boost::intrusive_ptr<IAudioRenderer> renderer)
{
    m_audio = std::move(renderer);
}

void PlaybackClock::LeaveAudio()
{
    if (!m_audio)
        return;
    const std::int64_t time = Now();
    m_audio.reset();
    m_time = time;
    m_since = Steady::now();
}

std::int64_t PlaybackClock::Now(bool* lostAudio)
{
    if (m_audio)
    {
        if (const auto played = m_audio->GetPlayedTime())
        {
            // The sound output never takes the clock backwards.
            m_time = std::max(m_time, *played);
            m_since = Steady::now();
            return m_time;
        }
        // The steady clock goes on from the last reading: 500000 read 10 ms ago gives 510000 if
        // running.
        m_audio.reset();
        if (lostAudio)
            *lostAudio = true;
    }
    return SteadyNow();
}

std::int64_t PlaybackClock::SteadyNow() const
{
    if (!m_running)
        return m_time;
    return m_time + std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - m_since).count();
}
}
