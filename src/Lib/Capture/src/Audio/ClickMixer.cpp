/*
 * Adds click sounds to consecutive audio packets. Press and Release record the events; Mix works
 * back from the packet's end to find where each click falls, and the positions kept in a click
 * carry its sounds into the next packet. A format and sounds must be set before anything is heard.
 */
#include "ClickMixer.h"

#include <algorithm>
#include <limits>

namespace Korvel::Rv::Details
{
namespace
{
// The sum is made in int and limited here, as a plain cast would wrap: 30000 + 10000 gives 32767
// instead of -25536.
std::int16_t Clamped(int value)
{
    return static_cast<std::int16_t>(
        std::clamp(value, static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                   static_cast<int>(std::numeric_limits<std::int16_t>::max())));
}
} // namespace

void ClickMixer::SetFormat(int sampleRate, bool mono)
{
    m_sampleRate = sampleRate;
    m_mono = mono;
}

void ClickMixer::SetSounds(std::vector<std::int16_t> down, std::vector<std::int16_t> up)
{
    m_down = std::move(down);
    m_up = std::move(up);
}

void ClickMixer::Press(std::int64_t time)
{
    Click click;
    click.press = time;
    m_clicks.push_back(click);
}

void ClickMixer::Release(std::int64_t time)
{
    if (m_clicks.empty())
        return;
    m_clicks.back().release = time;
    m_clicks.back().released = true;
}

std::int64_t ClickMixer::Duration(const Proc::IDataAudio& packet) const
{
    if (m_sampleRate <= 0)
        return 0;
    // A frame takes 2 bytes in mono and 4 in stereo. 6000 stereo bytes are 1500 frames, which at
    // 48000 Hz last 31250 µs.
    const std::size_t frames = packet.GetDataSize() / (m_mono ? 2 : 4);
    return static_cast<std::int64_t>(static_cast<double>(frames) / m_sampleRate * 1000000.0);
}

void ClickMixer::MixSound(const std::vector<std::int16_t>& sound, std::uint64_t& position, std::int64_t start,
                          std::int64_t end, Proc::IDataAudio& packet) const
{
    const int channels = m_mono ? 1 : 2;
    const auto bytes = static_cast<std::int64_t>(packet.GetDataSize());
    // Frames from the event to the packet's end, at most the packet's own.
    const auto sinceEvent = static_cast<std::uint64_t>(static_cast<double>(end - start) / 1000000.0 * m_sampleRate);
    const std::uint64_t frames = std::min<std::uint64_t>(packet.GetSamplesCount(), sinceEvent);
    // Where the sound starts in the buffer. For an event 15625 µs before the end at 48000 Hz,
    // frames is 750; in a stereo packet of 6000 bytes the offset is 6000 - 750 * 4 = 3000. In the
    // next packet frames is the whole packet and the offset 0.
    const std::int64_t offset = bytes - static_cast<std::int64_t>(frames) * 2 * channels;
    if (offset >= 0 && offset < bytes)
    {
        // The position must be below the sound's size, or the unsigned subtraction wraps; Mix
        // checks this before the call.
        const std::uint64_t count = std::min<std::uint64_t>(frames, sound.size() - position);
        auto* samples = reinterpret_cast<std::int16_t*>(packet.GetData() + offset);
        for (std::uint64_t i = 0; i < count; ++i)
        {
            const int addend = static_cast<int>(static_cast<float>(sound[position + i]) * m_gain);
            for (int channel = 0; channel < channels; ++channel, ++samples)
                *samples = Clamped(*samples + addend);
        }
    }
    // May run past the end of the sound, which marks it as over.
    position += frames;
}

void ClickMixer::Mix(Proc::IDataAudio& packet)
{
    if (m_sampleRate <= 0)
        return;
    const std::int64_t end = packet.GetTimeStamp() + Duration(packet);
    for (auto click = m_clicks.rbegin(); click != m_clicks.rend(); ++click)
    {
        // Taken before the down sound is mixed, so the up sound starts no earlier than the packet
        // after the one in which the down sound ended.
        const bool downWasOver = click->downPosition >= m_down.size();
        if (end - click->press > 0 && click->downPosition < m_down.size())
            MixSound(m_down, click->downPosition, click->press, end, packet);
        if (click->released && click->release > 0 && end - click->release > 0 && downWasOver
            && click->upPosition < m_up.size())
            MixSound(m_up, click->upPosition, click->release, end, packet);
        // Without an up sound a click is over with its down sound.
        click->done = m_up.empty() ? click->downPosition >= m_down.size() : click->upPosition >= m_up.size();
    }
    m_clicks.erase(std::remove_if(m_clicks.begin(), m_clicks.end(), [](const Click& click) { return click.done; }),
                   m_clicks.end());
}
} // namespace Korvel::Rv::Details
