#pragma once

#include <Korvel/Proc/IDataAudio.h>

#include <cstdint>
#include <vector>

namespace Korvel::Rv::Details
{
// The clicks of a recording and their mixing into signed 16-bit packets. Press and release
// times are on the packets' time base (µs). Not synchronised: its owner guards it.
class ClickMixer
{
public:
    struct Click
    {
        std::int64_t press = 0;
        std::int64_t release = 0;
        bool released = false;
        std::uint64_t downPosition = 0; // samples of the down sound mixed or skipped
        std::uint64_t upPosition = 0;
        bool done = false;
    };

    // Rate 0: nothing is mixed.
    void SetFormat(int sampleRate, bool mono);
    int GetSampleRate() const { return m_sampleRate; }
    bool IsMono() const { return m_mono; }
    // Mono samples at the format's rate; an empty up sound: the release plays nothing.
    void SetSounds(std::vector<std::int16_t> down, std::vector<std::int16_t> up);
    void SetGain(float gain) { m_gain = gain; }
    float GetGain() const { return m_gain; }

    void Press(std::int64_t time);
    // Ends the latest press; nothing without one.
    void Release(std::int64_t time);
    const std::vector<Click>& GetClicks() const { return m_clicks; }

    // The packet's duration as its buffer gives it (µs), 0 when the format has no rate.
    std::int64_t Duration(const Proc::IDataAudio& packet) const;
    // Adds the sounds of every click into the packet where they fall: the down sound from the
    // frame of its press on, the up sound from the frame of its release on but never before the
    // down sound is over; sounds continue into the following packets. Removes finished clicks.
    void Mix(Proc::IDataAudio& packet);

private:
    // Mixes from `sound` at `position` into the frames that end the packet, for the time from
    // `start` to the packet's end `end`; advances the position by those frames.
    void MixSound(const std::vector<std::int16_t>& sound, std::uint64_t& position, std::int64_t start,
                  std::int64_t end, Proc::IDataAudio& packet) const;

    int m_sampleRate = 0;
    bool m_mono = true;
    float m_gain = 1.0f;
    std::vector<std::int16_t> m_down;
    std::vector<std::int16_t> m_up;
    std::vector<Click> m_clicks;
};
} // namespace Korvel::Rv::Details
