#include "Korvel/Rv/Module/Editing/UI/FrameGrabber.h"

#include <QPointer>

namespace Korvel::Rv::Module::Editing::UI
{
FrameGrabber::FrameGrabber(Fetch fetch, QObject* parent, int retries, int retryIntervalMs)
    : QObject(parent)
    , m_fetch(std::move(fetch))
    , m_retries(retries)
{
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(retryIntervalMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &FrameGrabber::Serve);
}

void FrameGrabber::Request()
{
    const bool idle = m_pending == 0;
    ++m_pending;
    if (idle)
        Serve();
}

int FrameGrabber::PendingRequests() const
{
    return m_pending;
}

// Answers the oldest request. m_pending stays above zero until its answer is out, so that a
// Request made by a receiver only queues up behind it instead of serving out of order.
void FrameGrabber::Serve()
{
    QPointer<FrameGrabber> alive(this);
    while (alive && m_pending > 0)
    {
        const QImage frame = m_fetch ? m_fetch() : QImage();
        if (frame.isNull() && m_attempt < m_retries)
        {
            ++m_attempt;
            m_retryTimer.start();
            emit Retrying(m_attempt);
            return;
        }
        m_attempt = 0;
        if (frame.isNull())
            emit TimedOut();
        else
            emit Grabbed(frame);
        if (alive)
            --m_pending;
    }
}
}
