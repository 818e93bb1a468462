#include "GraphicsItems/GraphicsProxyWidget.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

namespace Korvel::Rv
{
namespace
{
bool IsMarked(const QObject* widget)
{
    return widget->property(GraphicsProxyWidget::MarkerProperty()).toBool();
}

void ClearExtendedStyleOption(QWidget* widget)
{
    if (QGraphicsProxyWidget* proxy = widget->graphicsProxyWidget())
        proxy->setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, false);
}
}

const char* GraphicsProxyWidget::MarkerProperty()
{
    return "Korvel_Rv_GraphicsProxyWidget_EventFilter";
}

GraphicsProxyWidget::GraphicsProxyWidget(QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsProxyWidget(parent, flags)
    , m_filter(new EventFilter(this))
{
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, false);
}

GraphicsProxyWidget::~GraphicsProxyWidget() = default;

bool GraphicsProxyWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->isWidgetType() && !IsMarked(watched))
    {
        m_filter->DetachCurrentWidgets();
        m_filter->AttachWidget(static_cast<QWidget*>(watched));
    }
    return QGraphicsProxyWidget::eventFilter(watched, event);
}

QGraphicsProxyWidget* GraphicsProxyWidget::newProxyWidget(const QWidget*)
{
    return new GraphicsProxyWidget(this);
}

GraphicsProxyWidget::EventFilter::EventFilter(QObject* parent)
    : QObject(parent)
{
}

GraphicsProxyWidget::EventFilter::~EventFilter()
{
    DetachCurrentWidgets();
}

void GraphicsProxyWidget::EventFilter::AttachWidget(QWidget* widget)
{
    if (!widget || IsMarked(widget))
        return;
    widget->setProperty(MarkerProperty(), true);
    widget->installEventFilter(this);
    m_widgets.append(QPointer<QWidget>(widget));
    ClearExtendedStyleOption(widget);
    for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        AttachWidget(child);
}

void GraphicsProxyWidget::EventFilter::DetachCurrentWidgets()
{
    for (const QPointer<QWidget>& widget : m_widgets)
        if (widget)
        {
            widget->removeEventFilter(this);
            widget->setProperty(MarkerProperty(), QVariant());
        }
    m_widgets.clear();
}

bool GraphicsProxyWidget::EventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->isWidgetType())
    {
        if (event->type() == QEvent::ChildAdded)
        {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child && child->isWidgetType())
                AttachWidget(static_cast<QWidget*>(child));
        }
        else if (event->type() == QEvent::Show)
            ClearExtendedStyleOption(static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
}
}
