/*
 * Makes several widgets act as one hover area. The event filter counts entered widgets in
 * m_inside, and each change sets the "hovered" property on the whole group.
 */
#include "Korvel/Util/HoverGroup.h"

#include "KorvelWidget/WidgetUtil.h"

#include <QEvent>
#include <QWidget>

namespace Korvel::Util
{
HoverGroup::HoverGroup(QObject* parent)
    : QObject(parent)
{
}

HoverGroup::~HoverGroup() = default;

void HoverGroup::addWidget(QWidget* widget)
{
    if (!widget || m_widgets.contains(widget))
        return;
    m_widgets.push_back(widget);
    widget->installEventFilter(this);
    ::Util::applyProperty(widget, "hovered", isHovered());
}

void HoverGroup::removeWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->removeEventFilter(this);
    m_widgets.removeAll(widget);
}

bool HoverGroup::isHovered() const
{
    return m_inside > 0;
}

bool HoverGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter)
    {
        // A count, since a widget and its child can be entered together: leaving the child goes
        // from 2 to 1 and the group stays hovered.
        ++m_inside;
        SetHovered(true);
    }
    else if (event->type() == QEvent::Leave && m_inside > 0)
    {
        --m_inside;
        SetHovered(m_inside > 0);
    }
    return QObject::eventFilter(watched, event);
}

void HoverGroup::SetHovered(bool hovered)
{
    for (const QPointer<QWidget>& widget : m_widgets)
    {
        // Null once the widget has been destroyed.
        if (widget)
            ::Util::applyProperty(widget, "hovered", hovered);
    }
}
}
