/*
 * Moves the cursor by an offset and holds it there for 400 ms. The hold works by polling: the
 * cursor is put back when IsMagnetizeInProcess() is called.
 */
#include <Korvel/VovudEro/PicKitUtil/Magnet.h>

#include <Korvel/Util/WindowUtils.h>

#include <QCursor>
#include <QObject>
#include <QTimer>

namespace Korvel::VovudEro
{
namespace
{
constexpr int HoldMilliseconds = 400;
}

// The timers' context object: destroying it with the magnet cancels pending timers, whose lambda
// uses this.
Magnet::Magnet() : m_timerContext(std::make_unique<QObject>())
{
}

Magnet::~Magnet() = default;

void Magnet::Reset()
{
    m_position = QCursor::pos();
    m_inProgress = false;
}

void Magnet::Magnetize(QPoint offset)
{
    m_position = QCursor::pos() + offset;
    Util::setCursorPosition(m_position.x(), m_position.y());
    m_inProgress = true;
    // Every expiry ends the hold, also that of an earlier call.
    QTimer::singleShot(HoldMilliseconds, Qt::PreciseTimer, m_timerContext.get(), [this] { m_inProgress = false; });
}

bool Magnet::IsMagnetizeInProcess() const
{
    if (!m_inProgress)
        return false;
    Util::setCursorPosition(m_position.x(), m_position.y());
    return true;
}
}
