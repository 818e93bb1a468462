#include "UI/ControlPanel/PromptToolButton.h"

#include <QMouseEvent>
#include <QPointer>

namespace Korvel::Rv::Module::Capturing::UI
{
PromptToolButton::PromptToolButton(QWidget* parent) : QToolButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_toldOfRelease)
            emit Activated();
    });
}

// The same test as Qt's own: a left button let go over a button that is down clicks it.
void PromptToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicks = event->button() == Qt::LeftButton && isDown() && hitButton(event->pos());
    QPointer<PromptToolButton> self(this);
    if (clicks)
    {
        emit Activated();
        if (!self)
            return;
    }
    m_toldOfRelease = clicks;
    QToolButton::mouseReleaseEvent(event);
    if (self)
        m_toldOfRelease = false;
}
}
