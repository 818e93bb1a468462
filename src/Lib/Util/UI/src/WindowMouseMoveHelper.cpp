/*
 * Moves a window when the user drags one of its handle widgets. An application-wide event filter
 * follows the mouse: a left press on a handle stores the global cursor position, and later moves
 * shift the window by the distance since the last one. Slots of AboutToDragMove run before the
 * shift and may place the window themselves.
 */
#include "UtilUI/WindowMouseMoveHelper.h"

#include <QApplication>
#include <QMouseEvent>

namespace Korvel::Rv::UI::Util
{
WindowMouseMoveHelper::WindowMouseMoveHelper(QWidget* window, const QList<QWidget*>& handles)
    : QObject(window)
    , m_window(window)
{
    for (QWidget* handle : handles)
        m_handles.append(handle);
    qApp->installEventFilter(this);
}

WindowMouseMoveHelper::~WindowMouseMoveHelper()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool WindowMouseMoveHelper::IsHandle(QObject* object) const
{
    for (const QPointer<QWidget>& handle : m_handles)
    {
        if (handle && handle == object)
            return true;
    }
    return false;
}

bool WindowMouseMoveHelper::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonRelease:
        // Not limited to the handles, so a release delivered to another widget ends the drag as
        // well.
        m_dragging = false;
        break;
    case QEvent::Hide:
        if (watched == m_window)
            m_dragging = false;
        break;
    case QEvent::MouseButtonPress:
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (IsHandle(watched) && (mouse->buttons() & Qt::LeftButton))
        {
            m_dragging = true;
            m_lastGlobal = mouse->screenPos().toPoint();
        }
        break;
    }
    case QEvent::MouseMove:
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_window || !m_dragging || !IsHandle(watched) || !(mouse->buttons() & Qt::LeftButton))
            break;
        const QPoint global = mouse->screenPos().toPoint();
        const QPoint delta = global - m_lastGlobal;
        const QPoint previous = m_window->pos();
        emit AboutToDragMove(previous, previous + delta);
        // The shift is skipped if a slot has just moved the window, so the slot's position stands.
        if (m_window && m_window->pos() == previous)
            m_window->move(m_window->pos() + delta);
        // Stored even when the shift was skipped, so the next delta covers only new travel.
        m_lastGlobal = global;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
}
