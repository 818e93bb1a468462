/*
 * Wraps the tip widget as a scene item and, on each showing, moves it to the bottom right of the
 * screen under the cursor.
 */
#include "AreaSelector/FullscreenTipItem.h"

#include "AreaSelector/FullscreenTipWidget.h"
#include "ScreenUnderPoint.h"

#include "DesktopCanvas/IDesktopView.h"

#include <QCursor>

namespace Korvel::Rv::Service::AreaSelector
{
FullscreenTipItem::FullscreenTipItem(Korvel::NotNull<std::shared_ptr<DesktopCanvas::IDesktopView>> view)
    : m_widget(new FullscreenTipWidget)
    , m_view(std::move(view))
{
    setWidget(m_widget);
}

FullscreenTipWidget* FullscreenTipItem::GetWidget() const
{
    return m_widget;
}

void FullscreenTipItem::showEvent(QShowEvent* event)
{
    const QPoint cursor = m_view->MapGlobalToScene(QCursor::pos());
    // The widget's size must be final by now. With right() at 1919, a width of 300 and an offset
    // of 20, x becomes 1599.
    if (const auto screen = FindScreenUnderPoint(m_view->GetSubViewSceneRects(), cursor))
        setPos(screen->right() - m_widget->width() - m_widget->GetTipRightOffset(),
               screen->bottom() - m_widget->height() - m_widget->GetTipBottomOffset());
    GraphicsProxyWidget::showEvent(event);
}
}
