#pragma once

#include <cstdint>
#include <optional>

namespace Korvel::Rv::Converting
{
// What the copy needs to know of one demuxed packet.
struct PacketStamp
{
    int stream = 0;
    std::int64_t pts = 0;
    std::int64_t dts = 0;
    bool key = false;
};

// Looks at every packet of a recording, in file order, before its packets are copied: a copy
// needs picture packets that all carry both time stamps, in presentation order (no reordered
// pictures), the first of them a key frame, and sound packets that carry their time. Anything else
// would make a file no player can seek in or time, so such a recording is encoded instead.
class CopyScan
{
public:
    CopyScan(unsigned videoIndex, std::optional<unsigned> audioIndex);

    // False from the first packet that rules the copy out.
    bool Add(const PacketStamp& packet);
    // After the last packet: true when every packet passed and there was a picture.
    bool IsCopyable() const { return m_copyable && m_anyPicture; }

private:
    bool Check(const PacketStamp& packet);

    int m_video;
    int m_audio;
    bool m_copyable = true;
    bool m_anyPicture = false;
    std::int64_t m_lastPts = 0;
};
}
