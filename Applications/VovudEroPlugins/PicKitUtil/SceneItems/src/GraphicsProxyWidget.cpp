/*
 * Proxy widget that paints with its whole bounding rect reported as the exposed area.
 */
#include <Korvel/VovudEro/PicKitUtil/GraphicsProxyWidget.h>

namespace Korvel::VovudEro
{
GraphicsProxyWidget::GraphicsProxyWidget(QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsProxyWidget(parent, flags)
{
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, false);
}
}
