/*
 * Hides a popup when a mouse button is down while the pointer is outside it. Enter and Leave
 * events keep track of the pointer, and showing the popup starts a timer chain that checks the
 * buttons until the popup is no longer visible.
 */
#include "UtilUI/PopupHider.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace Korvel::Rv
{
PopupHider::PopupHider(QWidget* popup)
    : QObject(nullptr)
    , m_popup(popup)
{
    if (m_popup)
        m_popup->installEventFilter(this);
}

PopupHider::~PopupHider() = default;

bool PopupHider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popup)
    {
        switch (event->type())
        {
        case QEvent::Enter:
            m_inside = true;
            break;
        case QEvent::Leave:
            m_inside = false;
            break;
        case QEvent::Show:
            // The first check waits, so the press that opened the popup has time to end. With this
            // object as context, a pending check is dropped when the hider is destroyed.
            QTimer::singleShot(kShowDelayMs, this, &PopupHider::UpdateState);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PopupHider::UpdateState()
{
    // This ends the chain: the check after the popup has been hidden or lost doesn't start another
    // timer.
    if (!m_popup || !m_popup->isVisible())
        return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton && !m_inside)
        m_popup->hide();
    QTimer::singleShot(kPollIntervalMs, this, &PopupHider::UpdateState);
}
}
