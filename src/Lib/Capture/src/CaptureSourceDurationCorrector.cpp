#include "Capture/CaptureSourceDurationCorrector.h"

namespace Korvel::Rv
{
CaptureSourceDurationCorrector::CaptureSourceDurationCorrector(boost::intrusive_ptr<IVideoCaptureSource> inner)
    : CaptureSourceProxy<IVideoCaptureSource>(std::move(inner))
{
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> CaptureSourceDurationCorrector::Read()
{
    if (!m_held)
    {
        m_held = m_inner->Read();
        if (!m_held)
            return nullptr;
    }

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> next = m_inner->Read();
    if (next)
    {
        const std::int64_t duration = next->GetTimeStamp() - m_held->GetTimeStamp();
        if (duration > 0)
        {
            m_held->SetDuration(duration);
            m_lastDuration = duration;
        }
    }
    else
    {
        m_held->SetDuration(m_lastDuration);
    }

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> result = std::move(m_held);
    m_held = std::move(next);
    return result;
}
}
