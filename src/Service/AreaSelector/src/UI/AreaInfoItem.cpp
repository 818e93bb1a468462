/*
 * Places an AreaInfoWidget in a graphics scene: contexts and key events go down to the widget, and
 * its requests for a new size come back up as the item's own signal.
 */
#include "AreaSelector/AreaInfoItem.h"

#include "AreaSelector/AreaInfoWidget.h"

namespace Korvel::Rv::Service::AreaSelector
{
AreaInfoItem::AreaInfoItem(QGraphicsItem* parent)
    : GraphicsProxyWidget(parent)
    , m_widget(new AreaInfoWidget)
{
    setWidget(m_widget);
    // Lets the proxy become the scene's focus item, which AreaInfoWidget's focus test relies on.
    setFlag(QGraphicsItem::ItemIsFocusable);
    connect(m_widget, &AreaInfoWidget::RequestAreaChange, this, &AreaInfoItem::RequestAreaChange);
}

void AreaInfoItem::SetSpinBoxesEditable(bool editable)
{
    m_widget->SetSpinBoxesEditable(editable);
}

AreaInfoWidget* AreaInfoItem::GetWidget() const
{
    return m_widget;
}

void AreaInfoItem::UpdatePositions(const Context& context)
{
    m_widget->UpdatePositions(context);
}

void AreaInfoItem::OnKeyPressed(QKeyEvent* event)
{
    m_widget->HandleKeyEvent(event);
}

void AreaInfoItem::OnKeyReleased(QKeyEvent* event)
{
    m_widget->HandleKeyEvent(event);
}
}
