/*
 * Opens a follower window where its leader last stood. The filter stores the leader's frame corner
 * when it is shown or moved, and moves the follower there on its next show.
 */
#include "UtilUI/WindowStickHelper.h"

#include <QEvent>

namespace Korvel::Rv::UI::Util
{
WindowStickHelper::WindowStickHelper(QWidget* leader, QWidget* follower)
    : QObject(leader)
    , m_leader(leader)
    , m_follower(follower)
{
    if (m_leader)
        m_leader->installEventFilter(this);
    if (m_follower)
    {
        m_follower->installEventFilter(this);
        connect(m_follower, &QObject::destroyed, this, &QObject::deleteLater);
    }
}

WindowStickHelper::~WindowStickHelper() = default;

bool WindowStickHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (m_leader && watched == m_leader && (event->type() == QEvent::Show || event->type() == QEvent::Move))
        m_stored = m_leader->frameGeometry().topLeft();
    else if (m_follower && watched == m_follower)
    {
        // Moving the follower to m_stored leaves the record alone; another position clears it, so
        // the follower then keeps its own place.
        if (event->type() == QEvent::Move && m_follower->isVisible() && m_follower->pos() != m_stored)
            m_stored = QPoint(0, 0);
        else if (event->type() == QEvent::Show && !m_stored.isNull())
            m_follower->move(m_stored);
    }
    return QObject::eventFilter(watched, event);
}
}
