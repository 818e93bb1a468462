#include "FrameGrid.h"

#include <Korvel/Proc/IData.h>

namespace Korvel::Core::Details
{
// A picture with a time stamp goes into the slot of the frame grid nearest to it. When that slot
// is taken already (a late picture followed by a prompt one, or the first picture after a pause,
// whose time follows the last one before it by less than a frame), the picture is left out: moving
// it to the next slot would move every later picture with it, and the picture would trail the
// sound by a frame for the rest of the recording. A picture whose own time (its duration) ends
// before the middle of its slot is left out as well: it would stand for a whole frame where it
// stood for less than half of one, and the last picture of a recording would carry the file up
// to a frame and a half past the time recorded. Pictures without a time stamp take the next slot.
// A picture grabbed late for its slot, by more than half a frame but less than a whole one, would
// round into the slot after it, leave its own slot empty and push the prompt picture of the next
// slot out: it takes the empty slot just before it instead, which moves no other picture.
std::optional<std::int64_t> FrameGrid::Next(std::int64_t timeStamp, std::int64_t duration)
{
    std::int64_t pts = m_lastPts + 1;
    if (timeStamp != Proc::NO_TIME_STAMP)
    {
        pts = av_rescale_q_rnd(timeStamp, AV_TIME_BASE_Q, m_timeBase,
                               static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
        if (m_anyFrame && pts <= m_lastPts)
            return std::nullopt;
        if (m_anyFrame && pts == m_lastPts + 2 && timeStamp < av_rescale_q(pts, m_timeBase, AV_TIME_BASE_Q))
            pts = m_lastPts + 1;
        const std::int64_t slotMiddle =
            av_rescale_q(2 * pts + 1, AVRational{m_timeBase.num, 2 * m_timeBase.den}, AV_TIME_BASE_Q);
        if (duration > 0 && timeStamp + duration <= slotMiddle)
            return std::nullopt;
    }
    m_lastPts = pts;
    m_anyFrame = true;
    return pts;
}
}
