#pragma once

#include <QPoint>

#include <memory>

class QObject;

namespace Korvel::VovudEro
{
// Moves the mouse cursor by an offset and then holds it there for 400 ms: while it holds, every
// IsMagnetizeInProcess() puts the cursor back, so the mouse moves the jump itself causes are
// ignored by the groups and handles that ask. Needs the event loop of the calling thread.
class Magnet
{
public:
    Magnet();
    ~Magnet();
    Magnet(const Magnet&) = delete;
    Magnet& operator=(const Magnet&) = delete;

    // Forgets a hold and takes the current cursor position.
    void Reset();
    // Moves the cursor by the offset and holds it there.
    void Magnetize(QPoint offset);
    // True while holding; the cursor is then put back where the magnet left it.
    bool IsMagnetizeInProcess() const;

private:
    QPoint m_position;
    bool m_inProgress = false;
    // The context of the pending expiries: destroyed with the magnet, so that none of them runs
    // on a magnet that is gone.
    std::unique_ptr<QObject> m_timerContext;
};
}
