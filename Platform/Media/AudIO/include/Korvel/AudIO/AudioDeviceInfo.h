#pragma once

#include <cstdint>
#include <string>

namespace Korvel::AudIO
{
// One audio device. On Linux a device is a PulseAudio source: `uid` is the source name and
// `deviceId` the source index plus one (0 = no device).
struct AudioDeviceInfo
{
    // Flags.
    static constexpr std::uint32_t INPUT = 0x01;          // a microphone or other real input
    static constexpr std::uint32_t OUTPUT = 0x02;         // plays sound (never set for sources)
    static constexpr std::uint32_t DEFAULT_INPUT = 0x04;  // the server's default source
    static constexpr std::uint32_t DEFAULT_OUTPUT = 0x08; // monitors the default sink
    static constexpr std::uint32_t GRABBER = 0x10;        // carries what an output plays (a monitor)
    static constexpr std::uint32_t GRABBER_AS_MICROPHONE = 0x40; // a grabber offered as a microphone; never set here

    std::int64_t deviceId = 0;
    std::string uid;
    std::string name;
    std::uint32_t flags = 0;

    // The device carries what an output plays (system sound), not a microphone's signal.
    bool IsGrabber() const { return (flags & GRABBER) != 0; }
    bool IsInput() const { return (flags & INPUT) != 0; }
    // No device: the uid is empty.
    bool IsEmpty() const { return uid.empty(); }
};

inline bool operator==(const AudioDeviceInfo& a, const AudioDeviceInfo& b)
{
    return a.deviceId == b.deviceId && a.uid == b.uid && a.name == b.name && a.flags == b.flags;
}
inline bool operator!=(const AudioDeviceInfo& a, const AudioDeviceInfo& b)
{
    return !(a == b);
}
} // namespace Korvel::AudIO
