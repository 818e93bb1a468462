#pragma once

// The longest time the event loop of this thread stood still: a precise 1 ms timer ticks from
// the start, and every tick measures the gap since the one before. Each tick then runs `onTick`
// with the nanoseconds since the start.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>

class EventLoopStall
{
public:
    explicit EventLoopStall(std::function<void(qint64 nowNs)> onTick) : m_onTick(std::move(onTick))
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_last >= 0)
                m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            m_onTick(now);
        });
        m_clock.start();
        m_ticker.start();
    }

    double LongestMs() const { return static_cast<double>(m_longest) / 1e6; }

private:
    std::function<void(qint64)> m_onTick;
    QElapsedTimer m_clock;
    QTimer m_ticker;
    qint64 m_last = -1;
    qint64 m_longest = 0;
};

// The longest stand-still of this thread's event loop over `milliseconds` with nothing to do: what
// the machine itself costs a measure above (other programs, the scheduler) in the same run.
inline double IdleLoopStallMs(qint64 milliseconds)
{
    bool done = false;
    const EventLoopStall stall([&](qint64 nowNs) { done = done || nowNs >= milliseconds * 1000000; });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return stall.LongestMs();
}
