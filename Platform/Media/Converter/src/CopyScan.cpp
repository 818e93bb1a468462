/*
 * Judges a recording's packets one by one; after the first failure Add no longer calls Check.
 */
#include "CopyScan.h"

#include <Korvel/Proc/IData.h>

namespace Korvel::Rv::Converting
{
// Without sound m_audio is -1, which matches no stream index.
CopyScan::CopyScan(unsigned videoIndex, std::optional<unsigned> audioIndex)
    : m_video(static_cast<int>(videoIndex)), m_audio(audioIndex ? static_cast<int>(*audioIndex) : -1)
{
}

bool CopyScan::Add(const PacketStamp& packet)
{
    m_copyable = m_copyable && Check(packet);
    return m_copyable;
}

bool CopyScan::Check(const PacketStamp& packet)
{
    if (packet.stream == m_audio)
        return packet.pts != Proc::NO_TIME_STAMP;
    if (packet.stream != m_video)
        return true;
    if (packet.pts == Proc::NO_TIME_STAMP || packet.dts == Proc::NO_TIME_STAMP)
        return false;
    if (!m_anyPicture)
    {
        m_anyPicture = true;
        m_lastPts = packet.pts;
        return packet.key;
    }
    // Equal stamps fail too: 0, 40, 40 is refused at the third picture, as is 0, 80, 40.
    if (packet.pts <= m_lastPts)
        return false;
    m_lastPts = packet.pts;
    return true;
}
}
