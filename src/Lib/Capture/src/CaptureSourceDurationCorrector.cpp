/*
 * Holds each frame back by one read, because its duration is taken from the timestamp of the frame
 * after it. A positive first-frame duration lets the first frame skip that wait.
 */
#include "Capture/CaptureSourceDurationCorrector.h"

namespace Korvel::Rv
{
CaptureSourceDurationCorrector::CaptureSourceDurationCorrector(boost::intrusive_ptr<IVideoCaptureSource> inner,
                                                               std::int64_t firstFrameDuration)
    : CaptureSourceProxy<IVideoCaptureSource>(std::move(inner)), m_firstFrameDuration(firstFrameDuration)
{
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> CaptureSourceDurationCorrector::Read()
{
    if (!m_firstDelivered && m_firstFrameDuration > 0)
    {
        boost::intrusive_ptr<Korvel::Proc::IDataVideo> first = m_inner->Read();
        if (!first)
            return nullptr;
        // Set only once a frame has arrived, so an empty read leaves the first-frame duration for
        // the next call.
        m_firstDelivered = true;
        first->SetDuration(m_firstFrameDuration);
        return first;
    }
    if (!m_held)
    {
        m_held = m_inner->Read();
        if (!m_held)
            return nullptr;
    }

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> next = m_inner->Read();
    if (next)
    {
        // Timestamps 100 and then 140 give the held frame 40; a gap of zero or less leaves its own
        // duration untouched.
        const std::int64_t duration = next->GetTimeStamp() - m_held->GetTimeStamp();
        if (duration > 0)
        {
            m_held->SetDuration(duration);
            m_lastDuration = duration;
            m_measured = true;
        }
    }
    else if (m_held->GetDuration() <= 0 || m_held->GetDuration() >= m_lastDuration || !m_measured)
    {
        // No frame follows: the held one keeps its own duration only if that is positive and
        // shorter than the last measured one.
        m_held->SetDuration(m_lastDuration);
    }

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> result = std::move(m_held);
    m_held = std::move(next);
    return result;
}
}
